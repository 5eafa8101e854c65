/*
 * Queues a host message for the main thread, where the named object is looked up and sent the
 * operation with its text. Failures end as log lines; the poster is not told.
 */
#include "platform/java/HostMessage.h"

#include <exception>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"

namespace {
void Deliver(const std::string& objectName, const std::string& operation, const std::string& text) {
  // Looked up at delivery rather than in Post, so an object created in between can still receive
  // it.
  GameObject* target = GameObject::Find(objectName);
  if (!target) {
    Log::Warning("Host message " + operation + " dropped: no object named \"" + objectName + "\"");
    return;
  }
  // A failing receiver must not take the game down with it.
  try {
    if (!target->SendMessage(operation, text)) {
      Log::Warning("Host message " + operation + " has no receiver on \"" + objectName + "\"");
    }
  } catch (const std::exception& e) {
    Log::Error("Host message " + operation + " on \"" + objectName + "\" failed: " + e.what());
  } catch (...) {
    Log::Error("Host message " + operation + " on \"" + objectName + "\" failed");
  }
}
}  // namespace

void HostMessage::Post(std::string objectName, std::string operation, std::string text) {
  // The closure owns its strings, as it outlives the call to Post.
  MainThreadQueue::Get().Post([objectName = std::move(objectName), operation = std::move(operation),
                               text = std::move(text)] { Deliver(objectName, operation, text); });
}
