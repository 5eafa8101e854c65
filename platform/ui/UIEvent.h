#pragma once
// A list of listeners a control calls: a button's click, a slider's new value. Listeners
// added or removed while it runs take effect from the next call.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns a key for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.emplace_back(++lastKey_, std::move(listener));
    return lastKey_;
  }
  void RemoveListener(int key) {
    std::erase_if(listeners_, [key](const auto& l) { return l.first == key; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (const auto& [key, listener] : snapshot) listener(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastKey_ = 0;
};
