/*
 * Converts one per-scene record from and to JSON under the same member names; adType passes
 * through as a plain number, whose range the caller must check.
 */
#include "serverconfig/SelectiveAdSequenceClass.h"

#include "serverconfig/ReplyRecord.h"

SelectiveAdSequenceClass SelectiveAdSequenceClass::Read(const nlohmann::json& object) {
  SelectiveAdSequenceClass s;
  ReplyRecord::ReadInt(object, "useIt", s.useIt);
  ReplyRecord::ReadText(object, "sceneName", s.sceneName);
  ReplyRecord::ReadInt(object, "adType", s.adType);
  return s;
}

void SelectiveAdSequenceClass::Write(nlohmann::ordered_json& object) const {
  object["useIt"] = useIt;
  object["sceneName"] = sceneName;
  object["adType"] = adType;
}
