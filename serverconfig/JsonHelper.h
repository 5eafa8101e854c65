#pragma once
// Lists in server replies are wrapped in an object with one member, "AdsData", holding the
// array of records. Records provide static Read(object) and Write(object).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "serverconfig/ReplyRecord.h"

namespace JsonHelper {

inline constexpr const char* kWrapperMember = "AdsData";

// The records of a wrapped list; nullopt (and why, in `error`) when the text is not one.
template <class T>
std::optional<std::vector<T>> FromJson(const std::string& text, std::string* error = nullptr) {
  auto fail = [error](const char* why) -> std::optional<std::vector<T>> {
    if (error) *error = why;
    return std::nullopt;
  };
  auto wrapper = ReplyRecord::ParseObject(text, error);
  if (!wrapper) return std::nullopt;
  auto list = wrapper->find(kWrapperMember);
  if (list == wrapper->end() || !list->is_array()) return fail("no \"AdsData\" array");
  std::vector<T> records;
  for (const nlohmann::json& item : *list) {
    if (!item.is_object()) return fail("an \"AdsData\" item is not an object");
    records.push_back(T::Read(item));
  }
  return records;
}

template <class T>
std::string ToJson(const std::vector<T>& records, bool prettyPrint = false) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const T& record : records) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    record.Write(object);
    list.push_back(std::move(object));
  }
  nlohmann::ordered_json wrapper;
  wrapper[kWrapperMember] = std::move(list);
  // Texts that are not UTF-8 are written with replacement characters instead of failing.
  return wrapper.dump(prettyPrint ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace JsonHelper
