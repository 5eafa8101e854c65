/*
 * Bounds JSON text before a document is built from it. Check tests the size first, then runs a
 * streaming pass whose handler counts open objects and arrays and stops the parser when they go
 * too deep. ReadText applies the same byte limit to a file and translates its status, but does not
 * look at whether the text is JSON.
 */
#include "platform/device/JsonInput.h"

#include "platform/device/TextFile.h"

namespace JsonInput {
namespace {

// Walks the text without building anything, and stops at the first level too deep.
class DepthLimit : public nlohmann::json_sax<nlohmann::json> {
 public:
  // Tells a stop for depth from a syntax error, since sax_parse answers false for both.
  bool tooDeep = false;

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
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  int depth_ = 0;
  bool Enter() {
    // With a limit of 32, the 32nd open level passes and the 33rd returns false, which ends the
    // parse at once, so no later call sets the flag back.
    tooDeep = ++depth_ > kMaxDepth;
    return !tooDeep;
  }
  bool Leave() {
    --depth_;
    return true;
  }
};

}  // namespace

// On Ok the reason is left untouched; a null reason is allowed.
Status Check(std::string_view text, std::string* reason) {
  auto say = [reason](std::string why) {
    if (reason) *reason = std::move(why);
  };
  if (text.size() > kMaxBytes) {
    say("larger than " + std::to_string(kMaxBytes) + " bytes");
    return Status::TooLarge;
  }
  DepthLimit walk;
  if (nlohmann::json::sax_parse(text, &walk)) return Status::Ok;
  if (walk.tooDeep) {
    say("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return Status::TooDeep;
  }
  say("not valid JSON");
  return Status::NotJson;
}

Parsed<std::string> ReadText(const std::string& path) {
  TextFile::ReadResult file = TextFile::ReadAtMost(path, kMaxBytes);
  Parsed<std::string> out;
  // Moved over whatever the status, while value stays empty unless the read succeeded.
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
