/*
 * Runs web transfers on one background thread and hands their replies back through the main-thread
 * queue. Submit puts a transfer in a mutex-guarded list and wakes the thread; Run takes the list
 * over, gives each transfer a libcurl handle and drives them together, then builds the reply with
 * Finish and posts it with Deliver. The active count rises in Submit and falls in Finished, which
 * is what WaitUntilIdle waits on. Shutdown has to join the thread before it frees the multi handle
 * the thread uses.
 */
#include "platform/web/WebWorker.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/ProcessReset.h"
#include "platform/web/Curl.h"
#include "platform/web/WebAddress.h"

namespace {
constexpr int kMaxRedirects = 5;

// One transfer while the worker runs it; only the worker thread touches it.
struct Running {
  std::shared_ptr<WebTransfer> transfer;
  CURL* easy = nullptr;
  std::string reply;
  bool plainHttp = false;
  bool tooLarge = false;
  bool notLoopback = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* run = static_cast<Running*>(user);
  std::size_t n = size * count;
  // CURLOPT_MAXFILESIZE_LARGE can refuse a reply by its announced length; this check also bounds
  // one that announces none. A reply of exactly maxReplyBytes still passes.
  if (run->reply.size() + n > run->transfer->limits.maxReplyBytes) {
    run->tooLarge = true;
    return 0;  // aborts the transfer
  }
  run->reply.append(data, n);
  return n;
}

bool IsLoopbackAddress(const curl_sockaddr* address) {
  if (address->family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(&address->addr);
    return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
  }
  if (address->family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address->addr);
    if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) return true;
    // An IPv4 address in IPv6 form, ::ffff:a.b.c.d, carries its first byte at index 12.
    return IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr) && in6->sin6_addr.s6_addr[12] == 127;
  }
  return false;
}

// Plain HTTP may only reach this machine, whatever a name resolves to or a redirect says.
curl_socket_t OnOpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
  auto* run = static_cast<Running*>(user);
  if (run->plainHttp && !IsLoopbackAddress(address)) {
    // libcurl reports the refused socket only as a failed connection; the flag lets Finish give
    // the real reason.
    run->notLoopback = true;
    return CURL_SOCKET_BAD;
  }
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// The handle keeps raw pointers into `run` for the error text, the reply and the socket check, so
// `run` must neither move nor die before the handle is cleaned up. Run() therefore holds each one
// in a unique_ptr.
CURL* MakeEasy(Running& run) {
  const Curl& curl = *Curl::Get();
  const WebTransfer& t = *run.transfer;
  CURL* easy = curl.easy_init();
  if (!easy) return nullptr;
  const std::string scheme = WebAddress::Scheme(t.url);
  run.plainHttp = scheme == "http";
  curl.easy_setopt(easy, CURLOPT_URL, t.url.c_str());
  curl.easy_setopt(easy, CURLOPT_PRIVATE, &run);
  // Keeps libcurl from using signals for time-outs, which would be process-wide while other
  // threads run.
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // A transfer dropped or timed out while its name is still being resolved forgets the
  // resolver thread instead of joining it, so quitting never waits on a slow DNS server.
  curl.easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, run.errorText);
  // The size has to come before the copy: libcurl then copies that many bytes instead of stopping
  // at the first zero byte.
  curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.body.size()));
  curl.easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, t.body.c_str());
  curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, t.limits.connectTimeoutMs);
  curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, t.limits.totalTimeoutMs);
  curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limits.maxReplyBytes));
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnData);
  curl.easy_setopt(easy, CURLOPT_WRITEDATA, &run);
  curl.easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, OnOpenSocket);
  curl.easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &run);
  curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects stay on the scheme the request started with.
  curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
  curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
  // Through a proxy the socket would open to the proxy, and OnOpenSocket would judge that address
  // instead of the server's.
  if (run.plainHttp) curl.easy_setopt(easy, CURLOPT_NOPROXY, "*");
  curl.easy_setopt(easy, CURLOPT_USERAGENT, "spintops/1.0");
  return easy;
}

WebReply Finish(Running& run, CURLcode result) {
  const Curl& curl = *Curl::Get();
  WebReply reply;
  curl.easy_getinfo(run.easy, CURLINFO_RESPONSE_CODE, &reply.responseCode);
  // The callbacks' own refusals are tested first, because libcurl's result for them is a general
  // write or connect error that would hide the cause.
  if (run.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    reply.error = "reply larger than " + std::to_string(run.transfer->limits.maxReplyBytes) + " bytes";
  } else if (run.notLoopback) {
    reply.error = "plain HTTP is only allowed to a loopback address";
  } else if (result == CURLE_UNSUPPORTED_PROTOCOL) {
    // Refused redirects and servers that speak no HTTP both end here: the address the
    // transfer ended on tells them apart.
    char* last = nullptr;
    curl.easy_getinfo(run.easy, CURLINFO_EFFECTIVE_URL, &last);
    const bool redirected = last && WebAddress::Scheme(last) != WebAddress::Scheme(run.transfer->url);
    reply.error = std::string(redirected ? "redirect to another scheme refused (" : "unsupported protocol (") +
                  run.errorText + ")";
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    // In the limits' own figures: libcurl's text carries the milliseconds it measured, which
    // differ from run to run.
    const WebRequestLimits& limits = run.transfer->limits;
    // The port stays 0 while no connection has been made, which tells a slow answer from a server
    // never reached. In the second case the smaller limit ran out first: with 10000 to connect and
    // 30000 in total, the message says 10000 ms.
    long localPort = 0;
    curl.easy_getinfo(run.easy, CURLINFO_LOCAL_PORT, &localPort);
    reply.error = localPort != 0
                      ? "timed out: no complete answer within " + std::to_string(limits.totalTimeoutMs) + " ms"
                      : "timed out: no connection within " +
                            std::to_string(std::min(limits.connectTimeoutMs, limits.totalTimeoutMs)) + " ms";
  } else if (result != CURLE_OK) {
    reply.error = run.errorText[0] ? run.errorText : curl.easy_strerror(result);
  } else if (reply.responseCode >= 400) {
    reply.error = "HTTP error " + std::to_string(reply.responseCode);
  }
  // Handed over even beside an error, so the body of a 404 answer still reaches the caller.
  reply.text = std::move(run.reply);
  return reply;
}
// The reply reaches its request on the main thread, unless the request was dropped meanwhile.
void Deliver(std::shared_ptr<WebTransfer> transfer, WebReply reply) {
  MainThreadQueue::Get().Post([t = std::move(transfer), reply = std::move(reply)]() mutable {
    // Read when the queue runs, not when the reply is posted, so a request dropped in between gets
    // no call. The captured pointer keeps the transfer alive until then.
    if (!t->cancelled) t->onReply(std::move(reply));
  });
}

// A fresh start stops every transfer, so no answer from before it arrives after it.
const ProcessReset resetWorker([] {
  WebWorker::Get().Shutdown();
  WebWorker::Get().LimitTransfers({});
});
}  // namespace

WebWorker& WebWorker::Get() {
  // The queue answers are posted to must outlive the worker.
  MainThreadQueue::Get();
  static WebWorker worker;
  return worker;
}

WebWorker::~WebWorker() { Shutdown(); }

void WebWorker::Submit(std::shared_ptr<WebTransfer> transfer) {
  const Curl* curl = Curl::Get();
  if (!curl) {
    // This transfer was never added to active_, so no Finished() goes with it.
    Deliver(std::move(transfer), WebReply{"web requests cannot be made: " + Curl::Missing(), {}, 0});
    return;
  }
  std::lock_guard lock(mutex_);
  // The cap only lowers limits: at 2000 ms, a 10000 ms limit becomes 2000 while one of 500 stays.
  if (transferLimit_.count() > 0) {
    WebRequestLimits& limits = transfer->limits;
    limits.connectTimeoutMs = std::min<long>(limits.connectTimeoutMs, transferLimit_.count());
    limits.totalTimeoutMs = std::min<long>(limits.totalTimeoutMs, transferLimit_.count());
  }
  // Counted under the lock, before the thread can take the transfer, so Finished() cannot subtract
  // it first.
  ++active_;
  incoming_.push_back(std::move(transfer));
  // Not joinable means never started or already joined by Shutdown. multi_ and stop_ are set
  // before the thread starts because Run reads them without the lock.
  if (!thread_.joinable()) {
    multi_ = curl->multi_init();
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
  }
  // A wake-up sent while the thread is not polling is kept for its next poll, so the new transfer
  // does not sit out the full wait.
  curl->multi_wakeup(static_cast<CURLM*>(multi_));
}

// A worker runs, and so multi_ is set, only once libcurl is loaded.
void WebWorker::Wake() {
  std::lock_guard lock(mutex_);
  if (multi_) Curl::Get()->multi_wakeup(static_cast<CURLM*>(multi_));
}

void WebWorker::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) return;
    stop_ = true;
    Curl::Get()->multi_wakeup(static_cast<CURLM*>(multi_));
  }
  // Joined without the lock, since Run needs mutex_ to take the list and to finish transfers;
  // holding it here would deadlock.
  thread_.join();
  std::size_t dropped = 0;
  {
    std::lock_guard lock(mutex_);
    Curl::Get()->multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = nullptr;
    // Transfers the thread never picked up still count as active. Finished() locks the same mutex,
    // so it is called after this block.
    dropped = incoming_.size();
    incoming_.clear();
  }
  Finished(dropped);
}

void WebWorker::Finished(std::size_t count) {
  if (count == 0) return;
  // The count is atomic, yet it changes under the lock so that a waiter between testing it and
  // falling asleep cannot miss the notification.
  std::lock_guard lock(mutex_);
  active_ -= count;
  if (active_ == 0) idle_.notify_all();
}

void WebWorker::LimitTransfers(std::chrono::milliseconds limit) {
  std::lock_guard lock(mutex_);
  transferLimit_ = limit;
}

bool WebWorker::WaitUntilIdle(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, limit, [this] { return active_ == 0; });
}

void WebWorker::Run() {
  const Curl& curl = *Curl::Get();
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::vector<std::unique_ptr<Running>> running;
  // The order matters: the handle leaves the multi handle, is cleaned up, and only then does the
  // Running it points into go. The slot is left null for a later erase, so loops over `running`
  // can call this.
  auto drop = [&](std::unique_ptr<Running>& run) {
    curl.multi_remove_handle(multi, run->easy);
    curl.easy_cleanup(run->easy);
    run.reset();
    Finished();
  };
  while (!stop_) {
    std::vector<std::shared_ptr<WebTransfer>> fresh;
    {
      std::lock_guard lock(mutex_);
      fresh.swap(incoming_);
    }
    for (auto& t : fresh) {
      auto run = std::make_unique<Running>();
      run->transfer = std::move(t);
      run->easy = MakeEasy(*run);
      if (!run->easy) {
        Deliver(run->transfer, WebReply{"could not start a web transfer", {}, 0});
        Finished();
        continue;
      }
      curl.multi_add_handle(multi, run->easy);
      running.push_back(std::move(run));
    }
    for (auto& run : running) {
      if (run->transfer->cancelled) drop(run);
    }
    std::erase(running, nullptr);

    int stillRunning = 0;
    curl.multi_perform(multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* msg = curl.multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // Slots emptied earlier in this loop are still null, hence the test of `r`.
      auto it = std::find_if(running.begin(), running.end(),
                             [&](const std::unique_ptr<Running>& r) { return r && r->easy == msg->easy_handle; });
      if (it == running.end()) continue;
      // Finish still needs the easy handle, and `msg` is invalid once that is removed, so both are
      // used before the drop. Posting first also means the reply is queued by the time the active
      // count falls.
      Deliver((*it)->transfer, Finish(**it, msg->data.result));
      drop(*it);
    }
    std::erase(running, nullptr);
    curl.multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Empties the multi handle before Shutdown frees it, and lowers the active count without
  // delivering a reply.
  for (auto& run : running) drop(run);
}
