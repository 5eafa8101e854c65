// The bare reference for a save: the same number of bytes written to a temporary file,
// fsync'ed, renamed over the target and the folder fsync'ed, with POSIX calls only.
//
//   bare_save SAVES FOLDER BYTES
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const long saves = std::atol(argv[1]);
  const std::string folder = argv[2];
  const std::string text(static_cast<std::size_t>(std::atol(argv[3])), 'x');
  const std::string target = folder + "/SavedGame.json", temporary = target + ".tmp";
  for (long i = 0; i < saves; ++i) {
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || fsync(fd) != 0) return 1;
    close(fd);
    if (rename(temporary.c_str(), target.c_str()) != 0) return 1;
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0 || fsync(dir) != 0) return 1;
    close(dir);
  }
  std::printf("bytes %zu\n", text.size());
  return 0;
}
