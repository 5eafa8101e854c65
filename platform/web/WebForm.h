#pragma once
// The fields of a form POST, sent URL-encoded in the order they were added.
#include <string>
#include <utility>
#include <vector>

class WebForm {
 public:
  void AddField(std::string name, std::string value);
  const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }
  // "name=value&name=value" with both sides percent-encoded.
  std::string Encode() const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};
