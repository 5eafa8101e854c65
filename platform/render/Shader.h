#pragma once
// A GLSL ES 3.00 program. Compile or link errors are logged with the program's name and
// leave it unusable (nothing is drawn with it) instead of stopping the game.
#include <string>

class Shader {
 public:
  Shader(const std::string& name, const char* vertexSource, const char* fragmentSource);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  bool ok() const { return program_ != 0; }
  void Use() const;
  int Uniform(const char* name) const;

 private:
  unsigned program_ = 0;
};
