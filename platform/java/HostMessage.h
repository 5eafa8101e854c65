#pragma once
// Messages from the host to the game: (object name, operation, text). They may arrive on
// any thread; each is delivered on the main thread between frames to the behaviours of the
// active object with that name, through GameObject::SendMessage.
#include <string>

namespace HostMessage {
void Post(std::string objectName, std::string operation, std::string text);
}
