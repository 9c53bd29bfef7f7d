#pragma once
// Where the cameras draw when the output will not do: a framebuffer at the
// render scale, multisampled at the quality level's samples, then resolved
// and stretched onto the output.
#include <epoxy/gl.h>

namespace engine {

class GlSceneTarget {
 public:
  GlSceneTarget() = default;
  ~GlSceneTarget();
  GlSceneTarget(const GlSceneTarget&) = delete;
  GlSceneTarget& operator=(const GlSceneTarget&) = delete;

  // Rebuilds the buffers when the size or the samples change, and binds them.
  void Bind(int width, int height, int samples);
  // Copies the finished scene onto `framebuffer` of the given size.
  void Present(GLuint framebuffer, int width, int height);

 private:
  void Release();

  int width_ = 0;
  int height_ = 0;
  int samples_ = -1;
  GLuint scene_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  GLuint resolve_ = 0;  // single-sampled copy, with multisampling only
  GLuint resolve_color_ = 0;
};

}  // namespace engine
