// The status reply of the advert-configuration server: any text either reads as one record
// or is refused with a reason, and a record read comes back the same once written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/Log.h"
#include "serverconfig/AdStatus.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetQuiet(true);  // wrong-typed members warn, millions of times here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  auto status = AdStatus::FromReply(std::string(reinterpret_cast<const char*>(data), size), &why);
  if (!status) {
    FUZZ_CHECK(!why.empty());
    return 0;
  }
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  status->Write(object);
  auto again = AdStatus::FromReply(object.dump());
  FUZZ_CHECK(again && *again == *status);
  return 0;
}
