// The network-sequence reply: a wrapped list of sequence records. Any text either reads as a list or is
// refused with a reason, and a list read comes back the same once written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/device/JsonInput.h"
#include "platform/engine/Log.h"
#include "serverconfig/JsonHelper.h"
#include "serverconfig/NetworkAdData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetQuiet(true);  // wrong-typed members warn, millions of times here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  auto records = JsonHelper::FromJson<NetworkAdData>(std::string(reinterpret_cast<const char*>(data), size), &why);
  if (!records) {
    FUZZ_CHECK(!why.empty());
    return 0;
  }
  const std::string written = JsonHelper::ToJson(*records);
  // Written out, every member takes room that "{}" did not: a list near the limit may not fit.
  if (written.size() > JsonInput::kMaxBytes) return 0;
  auto again = JsonHelper::FromJson<NetworkAdData>(written);
  FUZZ_CHECK(again && *again == *records);
  return 0;
}
