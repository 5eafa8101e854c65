// A development stand-in for the advert-configuration server: answers the game's three
// endpoints on 127.0.0.1 with the JSON files of a folder, read again on every request so an
// edit shows on the next launch of the game. With --silent it takes every request and never
// answers, as a server that hangs does.
#include <httplib.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Pairs a request path with the name of its reply file inside the chosen folder. Both pointers
// refer to string literals, so copying a Route is enough to keep it usable for the whole run.
struct Route {
  const char* path;
  const char* file;
};
constexpr Route kRoutes[] = {
    {"/products/promoloft/files/gameAdVarStatus.php", "gameAdVarStatus.json"},
    {"/products/promoloft/files/fetchSelectiveSequenceAdStatus.php", "fetchSelectiveSequenceAdStatus.json"},
    {"/products/promoloft/files/getNetworkData.php", "getNetworkData.json"},
};

struct Settings {
  int port = 8080;
  std::string dir = SPINTOPS_ADCONFIG_SAMPLE;
  std::string signature;  // when set, other signatures are answered "Invalid signature"
  bool silent = false;
};

const char* kUsage =
    "usage: adconfig_server [--port N] [--dir DIR] [--signature TEXT] [--silent]\n"
    "  Answers the advert-configuration endpoints on 127.0.0.1 with files of DIR:\n"
    "    gameAdVarStatus.json, fetchSelectiveSequenceAdStatus.json, getNetworkData.json\n"
    "  --port N          port (default 8080; 0 picks a free one)\n"
    "  --dir DIR         folder of reply files (default: the sample folder tools/adconfig)\n"
    "  --signature TEXT  answer \"Invalid signature\" to any other posted signature\n"
    "  --silent          take every request and never answer it\n";

// Applies the flags from left to right, so a repeated flag keeps its last value. On failure it
// returns false with a message in error, and flags before the bad one have already changed s. Help
// ends the process here, before any port is opened.
bool ParseArgs(int argc, char** argv, Settings& s, std::string& error) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--help" || flag == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    if (flag == "--silent") {
      s.silent = true;
      continue;
    }
    if (flag != "--port" && flag != "--dir" && flag != "--signature") {
      error = "unknown flag: " + flag;
      return false;
    }
    // The next argument is taken as the value whatever it looks like: "--dir --silent" names a
    // folder "--silent" and does not switch silence on.
    if (i + 1 >= args.size()) {
      error = "missing value for " + flag;
      return false;
    }
    const std::string& value = args[++i];
    if (flag == "--port") {
      // from_chars stops at the first character that is not part of the number, so the end check
      // is what refuses "80x". An empty value or one too large for an int comes back in ec.
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), s.port);
      if (ec != std::errc() || end != value.data() + value.size() || s.port < 0 || s.port > 65535) {
        error = "bad value for --port: '" + value + "' (0..65535)";
        return false;
      }
    } else if (flag == "--dir") {
      s.dir = value;
    } else {
      s.signature = value;
    }
  }
  return true;
}

// Binary mode passes the bytes on as they are on disk. An empty file still counts as read and
// gives empty text; only a file that cannot be opened returns false, with text left alone.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  std::string error;
  if (!ParseArgs(argc, argv, settings, error)) {
    std::fprintf(stderr, "adconfig_server: %s (see --help)\n", error.c_str());
    // Bad arguments end with 2, a port that cannot be used with 1, so a script can tell them
    // apart.
    return 2;
  }
  httplib::Server server;
  for (const Route& route : kRoutes) {
    // The handler outlives this loop, so it keeps its own copy of route. It holds settings by
    // reference, which works because main stays inside listen_after_bind while requests are
    // served.
    server.Post(route.path, [&settings, route](const httplib::Request& req, httplib::Response& res) {
      const std::string signature = req.get_param_value("signature");
      // The signature is an account token: say how long it is, never what it is.
      std::printf("POST %s bundleId=%s platform=%s signature=(%zu characters)\n", route.path,
                  req.get_param_value("bundleId").c_str(), req.get_param_value("platform").c_str(), signature.size());
      // Piped output is buffered, so without the flush the line would not show while a silent
      // request hangs.
      std::fflush(stdout);
      // Holds the connection open until the server is ended.
      while (settings.silent) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (!settings.signature.empty() && signature != settings.signature) {
        res.set_content("Invalid signature", "text/plain");
        return;
      }
      std::string text;
      const std::string path = settings.dir + "/" + route.file;
      if (!ReadFile(path, text)) {
        res.status = 404;
        res.set_content("no reply file " + path, "text/plain");
        return;
      }
      res.set_content(text, "application/json");
    });
  }
  int port = settings.port;
  // Both ways of binding report failure as a port that is not positive, so one check below covers
  // them. The message there prints the requested port because port no longer holds it.
  if (port == 0) {
    port = server.bind_to_any_port("127.0.0.1");
  } else if (!server.bind_to_port("127.0.0.1", port)) {
    port = -1;
  }
  if (port <= 0) {
    std::fprintf(stderr, "adconfig_server: cannot listen on 127.0.0.1:%d\n", settings.port);
    return 1;
  }
  std::printf("adconfig_server: serving %s on http://127.0.0.1:%d\n", settings.dir.c_str(), port);
  std::fflush(stdout);
  // Blocks while the server runs. Binding came first so that the line above could print the real
  // port, which matters when 0 was asked for.
  return server.listen_after_bind() ? 0 : 1;
}
