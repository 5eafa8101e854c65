#pragma once
// Outside input (files in the data folder, assets, server replies) as JSON, bounded before
// it is parsed: at most kMaxBytes of text and kMaxDepth levels of nesting. Without the
// bounds a file of a few megabytes of '[' takes gigabytes to parse.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace JsonInput {

inline constexpr std::size_t kMaxBytes = 1024 * 1024;
inline constexpr int kMaxDepth = 32;

enum class Status {
  Ok,
  Missing,     // no such file
  Unreadable,  // exists but could not be read (permission, I/O)
  TooLarge,
  TooDeep,
  NotJson,
};

template <class Json>
struct Parsed {  // NOLINT(bugprone-exception-escape): moving a json value and a string never throws
  Status status = Status::Missing;
  Json value;
  std::string reason;  // for the log when not Ok
  explicit operator bool() const { return status == Status::Ok; }
};

// The text's problem (TooLarge, TooDeep, NotJson, with a reason), or Ok.
Status Check(std::string_view text, std::string* reason = nullptr);

// Where the text first breaks the nesting bound or the grammar, whatever its size: TooDeep or
// NotJson, the byte it broke at (NotJson only) and the parser's account; Ok when it reads.
struct Fault {
  Status status = Status::Ok;
  std::size_t at = 0;
  std::string account;
};
Fault FindFault(std::string_view text);

template <class Json = nlohmann::json>
Parsed<Json> Parse(std::string_view text) {
  Parsed<Json> out;
  out.status = Check(text, &out.reason);
  if (out.status == Status::Ok) out.value = Json::parse(text, nullptr, false);
  return out;
}

// Missing and Unreadable come from the file; the rest as for Parse.
Parsed<std::string> ReadText(const std::string& path);

template <class Json = nlohmann::json>
Parsed<Json> ReadFile(const std::string& path) {
  Parsed<std::string> text = ReadText(path);
  if (!text) return {text.status, Json(), std::move(text.reason)};
  return Parse<Json>(text.value);
}

}  // namespace JsonInput
