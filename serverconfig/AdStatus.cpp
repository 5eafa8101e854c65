/*
 * Turns the status reply into three switches and back: FromReply parses the text and passes the
 * object to Read, which starts from zeros, so a missing member means off; Write uses the same
 * names.
 */
#include "serverconfig/AdStatus.h"

#include "serverconfig/ReplyRecord.h"

AdStatus AdStatus::Read(const nlohmann::json& object) {
  AdStatus s;
  ReplyRecord::ReadInt(object, "showAds", s.showAds);
  ReplyRecord::ReadInt(object, "showCrossPromoAds", s.showCrossPromoAds);
  ReplyRecord::ReadInt(object, "testAds", s.testAds);
  return s;
}

void AdStatus::Write(nlohmann::ordered_json& object) const {
  object["showAds"] = showAds;
  object["showCrossPromoAds"] = showCrossPromoAds;
  object["testAds"] = testAds;
}

std::optional<AdStatus> AdStatus::FromReply(const std::string& text, std::string* error) {
  auto object = ReplyRecord::ParseObject(text, error);
  if (!object) return std::nullopt;
  return Read(*object);
}
