#pragma once
// An instance of a Java class living in the host, reached by method name. On a phone it is a
// real Java object; on the desktop it comes from whichever host --host selected.
#include <memory>
#include <string>

class JavaObject {
 public:
  virtual ~JavaObject() = default;

  // A new instance of the class (fully qualified, dotted) built with its no-argument
  // constructor by the selected host. Null, with the reason logged, when there is no host,
  // no such class or no such constructor.
  static std::unique_ptr<JavaObject> New(const std::string& className);

  // Calls a void method that takes one string. Java exceptions are logged, never thrown.
  virtual void Call(const std::string& method, const std::string& text) = 0;
};
