/*
 * Turns a form post into a transfer for the worker and keeps its outcome in a State shared by the
 * copies of the request. The reply callback fills in that State, which the accessors and the
 * coroutine wait then read. When the last owner lets go early, the State's destructor cancels the
 * transfer.
 */
#include "platform/web/WebRequest.h"

#include "platform/web/WebAddress.h"
#include "platform/web/WebWorker.h"

struct WebRequest::State {
  WebReply reply;
  bool done = false;
  std::shared_ptr<WebTransfer> transfer;

  ~State() {
    // Nobody waits for the answer any more: stop the transfer instead of finishing it.
    if (transfer && !done) {
      transfer->cancelled = true;
      WebWorker::Get().Wake();
    }
  }
};

WebRequest WebRequest::Post(const std::string& url, const WebForm& form, const WebRequestLimits& limits) {
  auto state = std::make_shared<State>();
  if (std::string problem = WebAddress::Check(url); !problem.empty()) {
    state->reply.error = std::move(problem);
    state->done = true;
    return WebRequest(state);
  }
  auto transfer = std::make_shared<WebTransfer>();
  transfer->url = url;
  transfer->body = form.Encode();
  transfer->limits = limits;
  // The transfer holds this callback and the State holds the transfer, so a strong pointer here
  // would make a cycle and ~State couldn't run.
  std::weak_ptr<State> weak = state;
  transfer->onReply = [weak](WebReply reply) {
    if (auto s = weak.lock()) {
      s->reply = std::move(reply);
      s->done = true;
      s->transfer.reset();
    }
  };
  state->transfer = transfer;
  WebWorker::Get().Submit(std::move(transfer));
  return WebRequest(state);
}

bool WebRequest::isDone() const { return state_->done; }
const std::string& WebRequest::error() const { return state_->reply.error; }
const std::string& WebRequest::text() const { return state_->reply.text; }
long WebRequest::responseCode() const { return state_->reply.responseCode; }

void WebRequest::await_suspend(Coroutine::Handle h) const {
  // The wait predicate co-owns the State, so the transfer isn't cancelled while a routine waits,
  // even if the request object is gone.
  std::shared_ptr<State> state = state_;
  h.promise().wait = WaitState{WaitKind::Until, 0, [state] { return state->done; }, {}};
}
