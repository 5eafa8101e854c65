#pragma once
// A FIFO where a file should be. A reader that waits on it would hang the test for good, so
// after a few seconds a writer opens and closes the other end, which frees any reader
// waiting in an open or a read; WasWaitedOn() then says that someone waited.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class Fifo {
 public:
  explicit Fifo(std::string path, std::chrono::seconds patience = std::chrono::seconds(5))
      : path_(std::move(path)), made_(::mkfifo(path_.c_str(), 0644) == 0) {
    watch_ = std::thread([this, patience] {
      const auto deadline = std::chrono::steady_clock::now() + patience;
      while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (std::chrono::steady_clock::now() < deadline) continue;
        // Succeeds only while a reader has the FIFO open or is waiting to.
        int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
          waitedOn_ = true;
          ::close(fd);
        }
      }
    });
  }
  ~Fifo() {
    stop_ = true;
    watch_.join();
  }
  Fifo(const Fifo&) = delete;
  Fifo& operator=(const Fifo&) = delete;

  bool Made() const { return made_; }
  bool WasWaitedOn() const { return waitedOn_; }
  // Still the FIFO, not replaced by a file.
  bool StillThere() const {
    struct stat info {};
    return ::lstat(path_.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
  }

 private:
  std::string path_;
  bool made_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> waitedOn_{false};
  std::thread watch_;
};
