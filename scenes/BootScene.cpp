#include "scenes/BootScene.h"

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"

namespace {
// Starts the session on the first frame, as the splash screen will.
class SessionStarter : public Behaviour {
 public:
  void Start() override { GameManager::Instance().InitializeGame(); }
};
}  // namespace

void BuildBootScene() { GameObject::Create("Session")->AddComponent<SessionStarter>(); }
