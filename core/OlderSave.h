#pragma once
// A save written before the kit characters and the bought store items were members of the
// record. On its first load the characters start as a copy of the table skins' list they
// used to share, so nothing owned is lost, and the items the store kept in the preferences
// move into the record; once the record is stored they leave the preferences, so they move
// only once and the preferences never grant items again.
#include "core/SaveData.h"

namespace OlderSave {
void Upgrade(SaveData& record);
}  // namespace OlderSave
