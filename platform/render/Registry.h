#pragma once
// Keeps a list of every live instance of T in creation order, so the renderer finds its
// cameras, lights and renderers without walking the whole scene each frame.
#include <algorithm>
#include <vector>

template <class T>
class Registry {
 public:
  // The live instances, as a copy. The list keeps base pointers: while the base is being
  // built or torn down the object is not yet (or no longer) a T, so the cast waits until
  // the list is read.
  static std::vector<T*> All() {
    std::vector<T*> all;
    all.reserve(List().size());
    for (Registry* entry : List()) all.push_back(static_cast<T*>(entry));
    return all;
  }

 protected:
  Registry() { List().push_back(this); }
  ~Registry() { std::erase(List(), this); }
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

 private:
  static std::vector<Registry*>& List() {
    static std::vector<Registry*> list;
    return list;
  }
};
