#pragma once
// The id of a process that started and has ended, as a run killed mid-write leaves in the
// names of its temporary files: no process runs under it now. -1 when none could be made.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

inline pid_t EndedProcessId() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  if (pid < 0 || ::waitpid(pid, nullptr, 0) != pid) return -1;
  return pid;
}
