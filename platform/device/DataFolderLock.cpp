/*
 * Opens the lock file and tries to lock it without waiting. On success the descriptor passes to
 * the returned object, whose destructor closes it and so gives the lock up; the file itself stays
 * in the folder.
 */
#include "platform/device/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataFolderLock::Attempt DataFolderLock::Acquire(const std::string& folder) {
  Attempt attempt;
  const std::string path = folder + "/" + kFileName;
  // A read-only lock file still takes a lock, so a folder we cannot write is shared safely.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    attempt.error = "cannot open " + path + ": " + std::strerror(errno);
    return attempt;
  }
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK; a call interrupted by a signal is
  // tried again.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // errno is read before close, which may change it.
    attempt.heldByAnother = errno == EWOULDBLOCK;
    attempt.error = attempt.heldByAnother ? "another copy of the game is already running on " + folder
                                          : "cannot lock " + path + ": " + std::strerror(errno);
    ::close(fd);
    return attempt;
  }
  attempt.lock.reset(new DataFolderLock(fd));
  return attempt;
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }
