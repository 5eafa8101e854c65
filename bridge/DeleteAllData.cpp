/*
 * Start clears the stored preferences if isDeleteData is set by then.
 */
#include "bridge/DeleteAllData.h"

#include "platform/device/Preferences.h"

void DeleteAllData::Start() {
  if (isDeleteData) Preferences::DeleteAll();
}
