/*
 * Builds a GL program from two sources and owns it until destruction. The constructor compiles
 * both stages and links them, and any failure is logged and leaves the program name at 0, which
 * ok() reports. It needs a current GL context, as do the other methods.
 */
#include "platform/render/Shader.h"

#include <GLES3/gl3.h>

#include "platform/engine/Log.h"

namespace {
GLuint Compile(const std::string& name, GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetShaderInfoLog(s, sizeof(text), nullptr, text);
    Log::Error("Shader " + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + text);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

Shader::Shader(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this test, so one run logs the errors of both.
  if (vs && fs) {
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char text[1024] = {};
      glGetProgramInfoLog(program_, sizeof(text), nullptr, text);
      Log::Error("Shader " + name + " does not link: " + text);
      glDeleteProgram(program_);
      program_ = 0;
    }
  }
  // A linked program keeps its attached shaders alive, so these deletions take effect only when
  // the program goes.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

Shader::~Shader() {
  if (program_) glDeleteProgram(program_);
}

void Shader::Use() const { glUseProgram(program_); }

// GL answers -1 for a name that is missing or optimised out, and setting a uniform at -1 is
// silently ignored.
int Shader::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
