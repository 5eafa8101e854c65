#pragma once
// Base of everything a scene holds, and the weak handle that gameplay code keeps.
// A Ref reads as empty as soon as its target has been destroyed.
#include <cassert>
#include <memory>

class Object {
 public:
  Object() : life_(std::make_shared<Object*>(this)) {}
  virtual ~Object() { *life_ = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<Object*>& Life() const { return life_; }
  // Cuts every handle before the object is torn down.
  void Sever() { *life_ = nullptr; }

 private:
  std::shared_ptr<Object*> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : life_(target ? static_cast<const Object*>(target)->Life() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return life_ && *life_ ? static_cast<T*>(*life_) : nullptr; }
  // Reaching through an empty handle is a bug in the caller: check it first.
  T* operator->() const {
    assert(get() && "Ref used with -> after its target was destroyed (or never set)");
    return get();
  }
  T& operator*() const {
    assert(get() && "Ref dereferenced after its target was destroyed (or never set)");
    return *get();
  }
  explicit operator bool() const { return get() != nullptr; }
  // Builder code may keep a plain pointer for the moment it builds; it reads null, never
  // dangling, when the target is already gone.
  operator T*() const { return get(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  // Exact overloads, so a comparison never has to choose between converting either side.
  template <class U>
  bool operator==(U* p) const {
    return get() == p;
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { life_.reset(); }

 private:
  std::shared_ptr<Object*> life_;
};
