/*
 * Compiles a vertex and a fragment shader, links them and remembers where the program's uniforms
 * live. Build runs Compile twice, hands both shaders to the linker and wraps the linked id; a
 * failure at any step deletes the GL objects made so far and returns null, with InfoLog's text in
 * `why` when one is given. Uniform serves the Set overloads and asks GL once per name. A current
 * GL context is needed throughout, for destruction too.
 */
#include "engine/render/gl_program.h"

#include <vector>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool is_program) {
  GLint length = 0;
  if (is_program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed char, so a log length of 0 still yields a terminated, empty string.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  if (is_program) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum stage, const std::string& source, std::string* why) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  if (why) *why = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(bool gles, std::string_view defines, const ShaderSources& sources,
                                            std::string* why) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, CompleteShader(gles, defines, sources.vertex), why);
  if (!vertex) return nullptr;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, CompleteShader(gles, defines, sources.fragment), why);
  if (!fragment) {
    glDeleteShader(vertex);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders live on until the program is deleted, so these calls only hand their lifetime
  // over to it.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    if (why) *why = "link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(std::string_view(name));
  // GL answers -1 for a name the program does not use; that is cached too, and setting location -1
  // has no effect.
  if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(program_, name)).first;
  return it->second;
}

}  // namespace engine
