#pragma once
// The progress record as SavedGame.json holds it right now.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/SaveData.h"
#include "core/TMK_SaveLoad.h"
#include "platform/device/TextFile.h"

inline SaveData StoredRecord() {
  SaveData data;
  std::optional<std::string> text = TextFile::Read(TMK_SaveLoad::GetSavePath());
  EXPECT_TRUE(text.has_value());
  if (text) {
    EXPECT_TRUE(TMK_SaveLoad::Deserialize(*text, data));
  }
  return data;
}
