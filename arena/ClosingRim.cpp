/*
 * Counts endgame time, then shrinks the radius a little each frame and has Place move the pockets,
 * resize their boxes and scale the edge to match, before telling RB_AIManager.
 */
#include "arena/ClosingRim.h"

#include <algorithm>
#include <cmath>

#include "arena/RB_AIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"

void ClosingRim::Update() {
  RB_AIManager* manager = RB_AIManager::Instance();
  if (!manager || !manager->InEndgame()) return;
  endgameFor_ += Time::deltaTime();
  if (endgameFor_ < kDelay || CurrentRadius() <= kSmallest) return;
  Place(std::max(kSmallest, CurrentRadius() - kSpeed * Time::deltaTime()));
}

void ClosingRim::Place(float r) {
  current_ = r;
  const float ring = r + pocketGap;
  const float count = static_cast<float>(pockets.size());
  for (std::size_t i = 0; i < pockets.size(); ++i) {
    if (!pockets[i]) continue;
    Quaternion facing = pockets[i]->rotation();
    Vector3 centre = transform()->position();
    centre.y = pockets[i]->position().y;
    // The pocket's own rotation gives its direction from the middle, so only its distance changes.
    pockets[i]->SetPosition(centre + facing * Vector3(0, 0, ring));
    // Wide enough to overlap its neighbours, so nothing slips between two of them.
    if (auto* box = pockets[i]->gameObject()->GetComponent<BoxCollider>()) {
      Vector3 size = box->size();
      // With 20 pockets and a ring of 10, each box is 62.8 / 20 + 0.6, about 3.74 wide.
      box->SetSize({2 * Mathf::PI * ring / count + 0.6f, size.y, size.z});
    }
  }
  if (edge) edge->SetLocalScale({r / radius, 1, r / radius});
  if (RB_AIManager* manager = RB_AIManager::Instance()) manager->PocketsMoved();
}
