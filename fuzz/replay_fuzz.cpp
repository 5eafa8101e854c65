// The replay reader: whatever the file holds, it is read or refused with a line, never a
// crash; what it reads is written back to a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/device/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReplayFile::ReadResult r = ReplayFile::Parse(text, "1.0.0");
  if (r.status != ReplayFile::ReadResult::Status::Ok) {
    FUZZ_CHECK(!r.error.empty() && r.error.find('\n') == std::string::npos);
    return 0;
  }
  std::string again = ReplayFile::HeaderLine(r.replay.header);
  for (const ReplayFile::Line& line : r.replay.lines) again += ReplayFile::HappeningLine(line.frame, line.what);
  if (r.replay.frames) again += ReplayFile::EndLine(*r.replay.frames);
  ReplayFile::ReadResult back = ReplayFile::Parse(again, "1.0.0");
  FUZZ_CHECK(back.status == ReplayFile::ReadResult::Status::Ok);
  FUZZ_CHECK(back.replay.lines.size() == r.replay.lines.size());
  FUZZ_CHECK(back.replay.frames == r.replay.frames);
  FUZZ_CHECK(back.replay.header.options == r.replay.header.options);
  FUZZ_CHECK(back.replay.header.save == r.replay.header.save);
  return 0;
}
