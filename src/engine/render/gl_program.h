/*
 * Owns one linked GL program and sets its uniforms by name. Build is the way to get one, since the
 * constructor taking an id is private; the destructor deletes the program, and copying is off so
 * that two objects cannot delete the same id. Use must come before Set, because the glUniform
 * calls write to whichever program is current.
 */
#pragma once
// A linked GLSL program and its uniform locations.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

#include "engine/render/gl_shaders.h"
#include "platform/math.h"

namespace engine {

class GlProgram {
 public:
  // Null, with the compiler's words in `why`, when the program does not build.
  static std::unique_ptr<GlProgram> Build(bool gles, std::string_view defines, const ShaderSources& sources,
                                          std::string* why);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name);
  void Set(const char* name, const Matrix4x4& m) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, m.m); }
  void Set(const char* name, Vector3 v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
  // Alpha is left out, so the uniform must be a vec3.
  void Set(const char* name, Color c) { glUniform3f(Uniform(name), c.r, c.g, c.b); }
  void Set(const char* name, float x, float y) { glUniform2f(Uniform(name), x, y); }
  void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
  void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }

 private:
  explicit GlProgram(GLuint program) : program_(program) {}
  GLuint program_;
  std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace engine
