#pragma once
// One check for every reply that is a wrapped list of records: any text either reads as a
// list or is refused with a reason, and a list read comes back the same once written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/device/JsonInput.h"
#include "serverconfig/JsonHelper.h"

template <class Record>
int FuzzReplyList(const std::uint8_t* data, std::size_t size) {
  std::string why;
  auto records = JsonHelper::FromJson<Record>(std::string(reinterpret_cast<const char*>(data), size), &why);
  if (!records) {
    FUZZ_CHECK(!why.empty());
    return 0;
  }
  const std::string written = JsonHelper::ToJson(*records);
  // Written out, every member takes room that "{}" did not: a list near the limit may not fit.
  if (written.size() > JsonInput::kMaxBytes) return 0;
  auto again = JsonHelper::FromJson<Record>(written);
  FUZZ_CHECK(again && *again == *records);
  return 0;
}
