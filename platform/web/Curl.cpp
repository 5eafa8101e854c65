/*
 * Loads libcurl at run time and fills a table of its functions, once per process. Library keeps
 * the outcome of Open in a static, so a failure is remembered and not retried, and Get hands out
 * the table only when the library opened, had each symbol and started. The library handle is never
 * closed, so the function pointers stay valid.
 */
#include "platform/web/Curl.h"

#include <dlfcn.h>

#include <initializer_list>
#include <type_traits>

namespace {
struct Loaded {
  Curl functions{};
  bool ok = false;
  std::string missing;
};

Loaded Open() {
  Loaded loaded;
  void* library = nullptr;
  // Local: its own dependencies stay out of the symbol search of everything else.
  for (const char* name : {"libcurl.so.4", "libcurl.so"}) {
    if ((library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
  }
  if (!library) {
    // dlerror gives the latest failure, that of the second name.
    const char* why = ::dlerror();
    loaded.missing = std::string("libcurl could not be loaded: ") + (why ? why : "not found");
    return loaded;
  }
  Curl& c = loaded.functions;
  auto find = [&](const char* name, auto& function) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
    // Only the first absent symbol is reported; the search goes on regardless.
    if (!function && loaded.missing.empty()) loaded.missing = std::string("libcurl has no ") + name;
  };
  find("curl_global_init", c.global_init);
  find("curl_easy_init", c.easy_init);
  find("curl_easy_setopt", c.easy_setopt);
  find("curl_easy_getinfo", c.easy_getinfo);
  find("curl_easy_strerror", c.easy_strerror);
  find("curl_easy_cleanup", c.easy_cleanup);
  find("curl_multi_init", c.multi_init);
  find("curl_multi_add_handle", c.multi_add_handle);
  find("curl_multi_remove_handle", c.multi_remove_handle);
  find("curl_multi_perform", c.multi_perform);
  find("curl_multi_info_read", c.multi_info_read);
  find("curl_multi_poll", c.multi_poll);
  find("curl_multi_wakeup", c.multi_wakeup);
  find("curl_multi_cleanup", c.multi_cleanup);
  find("curl_url", c.url);
  find("curl_url_set", c.url_set);
  find("curl_url_get", c.url_get);
  find("curl_url_cleanup", c.url_cleanup);
  find("curl_free", c.free);
  // Checked before the first call, since global_init itself may be null.
  if (!loaded.missing.empty()) return loaded;
  if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    loaded.missing = "libcurl could not be started";
    return loaded;
  }
  loaded.ok = true;
  return loaded;
}

const Loaded& Library() {
  // Initialised once even when threads race to be first.
  static const Loaded loaded = Open();
  return loaded;
}
}  // namespace

const Curl* Curl::Get() { return Library().ok ? &Library().functions : nullptr; }

std::string Curl::Missing() { return Library().missing; }
