#pragma once
// Keeps a list of every live instance of T in creation order, so the renderer finds its
// cameras, lights and renderers without walking the whole scene each frame.
#include <algorithm>
#include <vector>

template <class T>
class Registry {
 public:
  static const std::vector<T*>& All() { return List(); }

 protected:
  Registry() { List().push_back(static_cast<T*>(this)); }
  ~Registry() { std::erase(List(), static_cast<T*>(this)); }
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

 private:
  static std::vector<T*>& List() {
    static std::vector<T*> list;
    return list;
  }
};
