#pragma once
// The save and preferences an earlier build left in its data folder (tests/data/older_build,
// whose README says what was played), put in place as that build would have left them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/device/Preferences.h"

inline void PlaceOlderBuildFiles(const std::string& dataDir) {
  const std::filesystem::path from = std::filesystem::path(SPINTOPS_TEST_DATA) / "older_build";
  for (const char* name : {"SavedGame.json", "preferences.json"}) {
    std::error_code ec;
    std::filesystem::copy_file(from / name, std::filesystem::path(dataDir) / name,
                               std::filesystem::copy_options::overwrite_existing, ec);
    ASSERT_FALSE(ec) << name << ": " << ec.message();
  }
  Preferences::Reload();
}
