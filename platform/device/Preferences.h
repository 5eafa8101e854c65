#pragma once
// Small key-value store of integers, kept as a JSON file in the data folder.
#include <string>
#include <vector>

class Preferences {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static bool HasKey(const std::string& key);
  // Every key stored, in no particular order.
  static std::vector<std::string> Keys();
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Forget the in-memory copy (the data folder changed, tests).
  static void Reload();
  // The file in the data folder; empty when there is no folder.
  static std::string FilePath();
};
