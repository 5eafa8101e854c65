// Paints the application's icon for the desktop at build time:
//   spintops_icons FOLDER NAME SIZE...  writes FOLDER/SIZExSIZE/apps/NAME.png for each size.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "scenes/UiArt.h"

// Works through the sizes in order and stops at the first failure, so icons already written stay.
// Returns 2 for bad arguments and 1 when a PNG cannot be written.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: spintops_icons FOLDER NAME SIZE...\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::string name = argv[2];
  for (int i = 3; i < argc; ++i) {
    int size = 0;
    const char* end = argv[i] + std::strlen(argv[i]);
    auto [at, problem] = std::from_chars(argv[i], end, size);
    // The whole argument must be a number: "64x" stops at the x, so `at` differs from `end`.
    if (problem != std::errc() || at != end || size < 16 || size > 1024) {
      std::fprintf(stderr, "spintops_icons: bad size '%s' (16..1024)\n", argv[i]);
      return 2;
    }
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path apps = folder / square / "apps";
    std::error_code error;
    // The error_code overload reports a failure through `error` instead of throwing.
    std::filesystem::create_directories(apps, error);
    if (!UiArt::AppIcon(size).WritePng((apps / (name + ".png")).string())) return 1;
  }
  return 0;
}
