#pragma once
// libcurl, opened the first time a web address is read or a transfer is made. Most starts
// do neither, and a libcurl linked in at start-up brings some thirty libraries with it:
// loading them, and having them searched for every symbol the graphics driver looks up
// while the window opens, cost about 6 ms before the first frame.
#include <curl/curl.h>

#include <string>

struct Curl {
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_wakeup) multi_wakeup;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_url) url;
  decltype(&curl_url_set) url_set;
  decltype(&curl_url_get) url_get;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_free) free;

  // The library, opened and started (curl_global_init) on the first call; nullptr when it
  // cannot be, and then Missing() says why.
  static const Curl* Get();
  static std::string Missing();
};
