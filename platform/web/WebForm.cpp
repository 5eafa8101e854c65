#include "platform/web/WebForm.h"

#include <curl/curl.h>

namespace {
std::string Escape(const std::string& text) {
  // The handle argument is ignored by the libcurl versions we build against.
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (!escaped) return {};
  std::string out(escaped);
  curl_free(escaped);
  return out;
}
}  // namespace

void WebForm::AddField(std::string name, std::string value) {
  fields_.emplace_back(std::move(name), std::move(value));
}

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
