#pragma once
// One copy of the game per data folder: an advisory lock on a file in the folder, held for
// the life of the process and released by the kernel however the process ends.
#include <memory>
#include <string>

class DataFolderLock {
 public:
  struct Attempt {
    std::unique_ptr<DataFolderLock> lock;  // empty when not taken
    bool heldByAnother = false;            // another process has the folder
    std::string error;                     // one line, when not taken
  };
  // A folder where no lock file can be made (read-only) is not taken and not held by another.
  static Attempt Acquire(const std::string& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  static constexpr const char* kFileName = ".lock";

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};
