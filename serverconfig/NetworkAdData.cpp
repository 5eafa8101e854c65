/*
 * Converts one network-sequence record from and to JSON under the same member names. A missing
 * member keeps its default, and neither the type's name nor the numbers are checked here; that is
 * left to the caller.
 */
#include "serverconfig/NetworkAdData.h"

#include "serverconfig/ReplyRecord.h"

NetworkAdData NetworkAdData::Read(const nlohmann::json& object) {
  NetworkAdData d;
  ReplyRecord::ReadText(object, "AdType", d.AdType);
  ReplyRecord::ReadInt(object, "AdIndex", d.AdIndex);
  ReplyRecord::ReadInt(object, "PrimaryValue", d.PrimaryValue);
  ReplyRecord::ReadInt(object, "SecondaryValue", d.SecondaryValue);
  ReplyRecord::ReadInt(object, "Alt", d.Alt);
  return d;
}

void NetworkAdData::Write(nlohmann::ordered_json& object) const {
  object["AdType"] = AdType;
  object["AdIndex"] = AdIndex;
  object["PrimaryValue"] = PrimaryValue;
  object["SecondaryValue"] = SecondaryValue;
  object["Alt"] = Alt;
}
