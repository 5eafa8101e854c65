/*
 * Decides whether an address may be used: https to a host, or http to this machine. libcurl splits
 * the address, and Check returns an empty string for yes or the reason for no. Check asks for the
 * library first, since Parse alone could not tell a missing library from a bad address.
 */
#include "platform/web/WebAddress.h"

#include <arpa/inet.h>

#include <cstring>
#include <memory>

#include "platform/web/Curl.h"

namespace {
struct UrlParts {
  std::string scheme, host;
  bool ok = false;
};

std::string Part(const Curl& curl, CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl.url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string out(text);
  // The text was allocated by libcurl, so it is copied and given back to libcurl's own free.
  curl.free(text);
  return out;
}

UrlParts Parse(const std::string& text) {
  UrlParts parts;
  const Curl* curl = Curl::Get();
  if (!curl) return parts;
  std::unique_ptr<CURLU, decltype(curl->url_cleanup)> url(curl->url(), curl->url_cleanup);
  // Only absolute URLs with a scheme of their own; no guessing.
  if (!url || curl->url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return parts;
  parts.scheme = Part(*curl, url.get(), CURLUPART_SCHEME);
  parts.host = Part(*curl, url.get(), CURLUPART_HOST);
  // Scheme() still returns the scheme when the host is empty and ok is false.
  parts.ok = !parts.scheme.empty() && !parts.host.empty();
  return parts;
}
}  // namespace

namespace WebAddress {

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost") return true;
  std::string bare = host;
  // inet_pton takes no brackets, so [::1] becomes ::1.
  if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
  in_addr v4{};
  if (::inet_pton(AF_INET, bare.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (::inet_pton(AF_INET6, bare.c_str(), &v6) == 1) return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
  return false;
}

std::string Scheme(const std::string& url) { return Parse(url).scheme; }

std::string Check(const std::string& url) {
  if (!Curl::Get()) return "web addresses cannot be read: " + Curl::Missing();
  UrlParts parts = Parse(url);
  if (!parts.ok) return "not an absolute http or https address: " + url;
  if (parts.scheme == "https") return {};
  if (parts.scheme == "http") {
    if (IsLoopbackHost(parts.host)) return {};
    return "plain HTTP is only allowed to a loopback address (use https): " + url;
  }
  return "unsupported scheme '" + parts.scheme + "' (http or https): " + url;
}

}  // namespace WebAddress
