#pragma once
// Writes, reads and verifies SavedGame.json. The hash covers the protected form of the
// record, re-serialised by the same writer, so re-indenting the file is harmless while
// any change to a protected value resets the progress.
#include <string>

#include "core/SaveData.h"

class TMK_SaveLoad {
 public:
  // False when the progress is not on disk; SaveFailure() then says why. A file that
  // already holds the same bytes is left as it is.
  static bool SaveProgress();
  static std::string SaveObjectJSON();
  static void LoadProgress();
  static std::string HashGenerator(const std::string& saveContent);
  static void DeleteProgress();
  static std::string GetSavePath();

  // Why the last save failed, or empty when it was written. A save file that exists but
  // could not be read at start-up, or a damaged one that could not be moved aside, is never
  // written over in that run; saves fail instead.
  static const std::string& SaveFailure();
  // Where the damaged save that the last load reset was kept (its own path when it could not
  // be moved aside), or empty when the last load found no damage.
  static const std::string& DamagedSaveKeptAs();

  // The pretty-printed text of a record, byte-stable for equal records.
  static std::string Serialize(const SaveData& data);
  // Reads members over `into`; false when the text is not bounded JSON or a member has the wrong type.
  static bool Deserialize(const std::string& text, SaveData& into);
};
