#pragma once
// Names the cases of a parameterised suite. Each case struct carries its `name` in words and
// prints as that name (a friend PrintTo), and the suite is instantiated with CaseName(): a
// test binary then lists the same names on every run. Left to itself, gtest numbers the
// cases and prints each one's raw bytes, padding and pointers included, which change from
// run to run.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

// "hash upper-cased" -> "HashUpperCased"
inline std::string IdentifierOf(std::string_view words) {
  std::string name;
  bool capital = true;
  for (char ch : words) {
    const auto c = static_cast<unsigned char>(ch);
    if (!std::isalnum(c)) {
      capital = true;
      continue;
    }
    name.push_back(static_cast<char>(capital ? std::toupper(c) : c));
    capital = false;
  }
  return name;
}

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return IdentifierOf(info.param.name);
  }
};
