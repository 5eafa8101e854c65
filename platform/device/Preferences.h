#pragma once
// Small key-value store of integers, kept as a JSON file in the data folder.
#include <string>

class Preferences {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Forget the in-memory copy (the data folder changed, tests).
  static void Reload();
};
