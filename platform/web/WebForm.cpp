/*
 * Turns the collected fields into one URL-encoded body, escaping each name and value separately so
 * that a '&' or '=' inside them cannot pass for a separator.
 */
#include "platform/web/WebForm.h"

namespace {
// Every byte but letters, digits and "-._~" as %XX, as curl_easy_escape writes it.
std::string Escape(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Unsigned, so bytes from 0x80 up stay positive and both shifts index kHex within range: 0xE9
    // becomes %E9.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' ||
        byte == '.' || byte == '_' || byte == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  return out;
}
}  // namespace

void WebForm::AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

std::string WebForm::Encode() const {
  std::string out;
  for (const auto& [name, value] : fields_) {
    if (!out.empty()) out += '&';
    out += Escape(name);
    out += '=';
    out += Escape(value);
  }
  return out;
}
