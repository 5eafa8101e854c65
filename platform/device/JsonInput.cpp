/*
 * Measures JSON text against the size and nesting bounds before a document is built from it, and
 * reads files under the same size limit. FindFault runs a Walk through the library's event parser,
 * keeping no more than a depth and the fault that stopped it; Check puts the size test in front
 * and shortens the account of a grammar error. ReadText only loads the text and translates the
 * file's status, so its Ok says nothing about the JSON inside.
 */
#include "platform/device/JsonInput.h"

#include "platform/device/TextFile.h"

namespace JsonInput {
namespace {

// Walks the text without building anything, and stops at the first level too deep or the
// first byte the grammar does not allow.
class Walk : public nlohmann::json_sax<nlohmann::json> {
 public:
  Fault fault;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    // The parser's account without its own place: callers say the place in their own terms.
    const std::string account = e.what();
    // The library's message gives its place first, then a colon and the cause, so the part after
    // the first colon and space is kept; without one the whole message stays. The position counts
    // from 1, the fault's byte from 0.
    const std::size_t colon = account.find(": ");
    fault = {Status::NotJson, position > 0 ? position - 1 : 0,
             colon == std::string::npos ? account : account.substr(colon + 2)};
    return false;
  }

 private:
  int depth_ = 0;
  // Level 32 passes and the 33rd is refused; returning false stops the parser there, so the rest
  // is not read.
  bool Enter() {
    if (++depth_ <= kMaxDepth) return true;
    fault = {Status::TooDeep, 0, "nested deeper than " + std::to_string(kMaxDepth) + " levels"};
    return false;
  }
  bool Leave() {
    --depth_;
    return true;
  }
};

}  // namespace

Status Check(std::string_view text, std::string* reason) {
  auto say = [reason](std::string why) {
    if (reason) *reason = std::move(why);
  };
  // Size goes first, so an oversized text is refused without being walked.
  if (text.size() > kMaxBytes) {
    say("larger than " + std::to_string(kMaxBytes) + " bytes");
    return Status::TooLarge;
  }
  Fault fault = FindFault(text);
  if (fault.status == Status::Ok) return Status::Ok;
  say(fault.status == Status::NotJson ? "not valid JSON" : std::move(fault.account));
  return fault.status;
}

Fault FindFault(std::string_view text) {
  Walk walk;
  // Only Enter and parse_error return false, and both fill the fault first, so a failed walk has
  // one to give.
  if (nlohmann::json::sax_parse(text, &walk)) return {};
  return walk.fault;
}

Parsed<std::string> ReadText(const std::string& path) {
  TextFile::ReadResult file = TextFile::ReadAtMost(path, kMaxBytes);
  Parsed<std::string> out;
  out.reason = std::move(file.reason);
  switch (file.status) {
    case TextFile::ReadResult::Status::Ok:
      out.status = Status::Ok;
      out.value = std::move(file.text);
      break;
    case TextFile::ReadResult::Status::Missing:
      out.status = Status::Missing;
      break;
    case TextFile::ReadResult::Status::Failed:
      out.status = Status::Unreadable;
      break;
    case TextFile::ReadResult::Status::TooLarge:
      out.status = Status::TooLarge;
      break;
  }
  return out;
}

}  // namespace JsonInput
