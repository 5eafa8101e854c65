#pragma once
// Knock-out zones (tag "Out") say by their name what they are: a hole in the table's face is
// named from kHolePocketName; every other zone lies past the table's edge.
#include <string_view>

class GameObject;

inline constexpr std::string_view kHolePocketName = "HolePocket";

// True for a hole in the table, false for a zone past its edge (or no zone at all).
bool IsHolePocket(const GameObject* zone);
