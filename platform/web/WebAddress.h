#pragma once
// Which addresses the game may post to: HTTPS anywhere, plain HTTP only to this machine,
// so nothing readable leaves the device.
#include <string>

namespace WebAddress {
// Empty when the address may be used; otherwise why not, in one line.
std::string Check(const std::string& url);
// "localhost", an IPv4 address in 127.0.0.0/8 or ::1 (with or without brackets).
bool IsLoopbackHost(const std::string& host);
// The URL's scheme in lower case ("https"), empty when it does not parse.
std::string Scheme(const std::string& url);
}  // namespace WebAddress
