#pragma once
// The one thread that runs every web transfer (libcurl's multi interface). Transfers are
// handed in from the main thread; each finished one posts its reply to the main-thread queue.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/WebRequest.h"

struct WebTransfer {
  std::string url;
  std::string body;
  WebRequestLimits limits;
  // Called on the main thread with the reply, unless the transfer was cancelled first.
  std::function<void(WebReply)> onReply;
  std::atomic<bool> cancelled{false};
};

class WebWorker {
 public:
  static WebWorker& Get();
  ~WebWorker();

  // Starts the thread on first use (again after a Shutdown).
  void Submit(std::shared_ptr<WebTransfer> transfer);
  // Wakes the thread so it notices a cancelled transfer at once.
  void Wake();
  // Aborts every running transfer and joins the thread; nothing is delivered afterwards.
  void Shutdown();
  // Transfers handed in and not yet finished or dropped.
  std::size_t ActiveCount() const { return active_.load(); }
  // Blocks until every transfer handed in has finished (its reply is then queued for the
  // main thread) or `limit` has passed. Only for headless runs: see app/Game.cpp.
  bool WaitUntilIdle(std::chrono::milliseconds limit);
  // Every transfer handed in from now on gives up after `limit`, to connect and to finish,
  // whatever its own limits; zero lifts it. Headless runs, which wait for their transfers
  // every frame, set it so that a silent server holds a frame no longer than that.
  void LimitTransfers(std::chrono::milliseconds limit);

 private:
  WebWorker() = default;
  void Run();
  void Finished(std::size_t count = 1);

  std::mutex mutex_;
  std::condition_variable idle_;
  std::vector<std::shared_ptr<WebTransfer>> incoming_;
  std::thread thread_;
  void* multi_ = nullptr;  // CURLM*, owned by the thread's lifetime
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> active_{0};
  std::chrono::milliseconds transferLimit_{0};  // under mutex_
};
