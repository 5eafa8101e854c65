/*
 * Checks that a registry follows object lifetime: instances enter its list when constructed and
 * leave when destroyed, whoever owns them.
 */
#include "platform/render/Registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

// Listed from a base that is built before the component itself, as the renderer's kinds are.
class Listed : public Component, public Registry<Listed> {
 public:
  explicit Listed(int value) : id(value) {}
  int id;
};

std::vector<int> Ids() {
  std::vector<int> ids;
  for (Listed* l : Listed::All()) ids.push_back(l->id);
  return ids;
}

class RegistryTest : public TestWorld {};

TEST_F(RegistryTest, ListsLiveInstancesInCreationOrderAndForgetsDestroyedOnes) {
  EXPECT_TRUE(Listed::All().empty());
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Listed>(1);
  GameObject::Create("B")->AddComponent<Listed>(2);
  // Never attached to a GameObject, yet still listed, so construction alone must register it.
  auto loose = std::make_unique<Listed>(3);
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3}));

  DestroyImmediate(a);
  loose.reset();
  // The first and last entries went, by different routes; the middle one must survive.
  EXPECT_EQ(Ids(), (std::vector<int>{2}));
}

}  // namespace
