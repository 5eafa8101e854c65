#pragma once
// The playable tops of the menu: their unlock list, their buttons, the one shown, and
// putting it into the match when the start button is pressed.
#include <vector>

#include "arena/TableProperties.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/pool/Pool.h"

#include "arena/Table.h"

class PlayerSelector : public Behaviour {
 public:
  static constexpr float kShowStoredTopDelay = 1.5f;

  std::vector<Ref<GameObject>> PlayerPrefabs;
  Pool::Template TopPrefab;
  Ref<Transform> TopParent;
  std::vector<Ref<Table>> TopButtons;
  std::vector<TableProperties> Tops;
  Ref<GameObject> CurrentPlayer;

  void Start() override;
  void Update() override;

  void InitializePlayer();
  void SetPlayerTop(int index);
  void ResetHighlightTop();

 private:
  Coroutine ShowStoredTop();
  int StoredIndex() const;

  RowState shown_;
};
