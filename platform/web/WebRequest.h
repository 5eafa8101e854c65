#pragma once
// A form POST that runs on the web worker thread. Its answer (error text, or reply text and
// HTTP status) arrives on the main thread between frames; a routine waits for it with
// `co_await request`. Dropping the last copy of a request that is still running aborts it.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/engine/Coroutine.h"
#include "platform/web/WebForm.h"

struct WebRequestLimits {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  std::size_t maxReplyBytes = std::size_t{1} << 20;
};

struct WebReply {
  std::string error;  // empty when the transfer succeeded with a status below 400
  std::string text;
  long responseCode = 0;
};

class WebRequest {
 public:
  struct State;

  // Starts at once; an address that may not be used completes at once with an error.
  static WebRequest Post(const std::string& url, const WebForm& form, const WebRequestLimits& limits = {});

  bool isDone() const;
  const std::string& error() const;
  const std::string& text() const;
  long responseCode() const;

  bool await_ready() const { return isDone(); }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};
