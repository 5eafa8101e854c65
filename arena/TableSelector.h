#pragma once
// The table skins of the menu: their unlock list, their buttons and the skin on the table.
#include <memory>
#include <vector>

#include "arena/Table.h"
#include "arena/TableProperties.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/pool/Pool.h"

struct Material;

class TableSelector : public Behaviour {
 public:
  std::vector<TableProperties> Tables;
  Pool::Template TablePrefab;
  Ref<Transform> TableParent;
  std::shared_ptr<Material> TableMaterial;
  std::vector<Ref<Table>> TableButtons;

  void Start() override;
  void Update() override;

  void InitializeTable();
  void SetPlayerTable(int index);
  void ResetHighlight();

 private:
  RowState shown_;
};
