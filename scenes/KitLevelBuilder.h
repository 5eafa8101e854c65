#pragma once
// Builds a kit level from its record in the level book: its own table with the level's holes
// and skin under the level object, the primary spawn under a holder of its own, the item
// spots, and one marker per objective carrying that objective's component and pieces.
#include "kit/TMK_GameController.h"
#include "trials/KitLevelBook.h"

class GameTutorial;

struct KitLevelBuild {
  TMK_GameController::LevelData data;
  Ref<GameTutorial> tutorial;  // the level's tutorial, when it has one
};

// `name` names the level object ("Level3", "Survival").
KitLevelBuild BuildKitLevel(const KitLevelBook::Level& level, const std::string& name, bool survival);
