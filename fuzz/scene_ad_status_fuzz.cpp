// The per-scene reply of the advert-configuration server.
#include <cstddef>
#include <cstdint>

#include "fuzz/ReplyListFuzz.h"
#include "platform/engine/Log.h"
#include "serverconfig/SelectiveAdSequenceClass.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetQuiet(true);  // wrong-typed members warn, millions of times here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzReplyList<SelectiveAdSequenceClass>(data, size);
}
