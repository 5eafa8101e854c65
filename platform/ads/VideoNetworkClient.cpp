/*
 * Owns the current network client and each client's event subscribers. A client reports through
 * the two Post methods, which queue a task holding only a weak reference to the handler lists; the
 * task later calls the subscribers in the order they were added. A process reset drops the client.
 */
#include "platform/ads/VideoNetworkClient.h"

#include <algorithm>

#include "platform/ads/DesktopVideoNetworkClient.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/ProcessReset.h"

namespace {
std::unique_ptr<VideoNetworkClient> g_client;
}

VideoNetworkClient& VideoNetworkClient::Get() {
  if (!g_client) g_client = std::make_unique<DesktopVideoNetworkClient>();
  return *g_client;
}

// Subscriptions live in the client, so those made on the previous one do not carry over.
void VideoNetworkClient::Install(std::unique_ptr<VideoNetworkClient> client) { g_client = std::move(client); }
VideoNetworkClient* VideoNetworkClient::Existing() { return g_client.get(); }

VideoNetworkClient::HandlerId VideoNetworkClient::AddInitialized(InitializedHandler handler) {
  // Both lists draw ids from one counter, so Remove can search both without hitting an unrelated
  // handler.
  const HandlerId id = handlers_->next++;
  handlers_->initialized.emplace_back(id, std::move(handler));
  return id;
}

VideoNetworkClient::HandlerId VideoNetworkClient::AddAdFinished(AdFinishedHandler handler) {
  const HandlerId id = handlers_->next++;
  handlers_->finished.emplace_back(id, std::move(handler));
  return id;
}

void VideoNetworkClient::Remove(HandlerId id) {
  std::erase_if(handlers_->initialized, [id](const auto& h) { return h.first == id; });
  std::erase_if(handlers_->finished, [id](const auto& h) { return h.first == id; });
}

// Handlers run from a copy of the list: one may add or remove others.
void VideoNetworkClient::PostInitialized() {
  std::weak_ptr<Handlers> weak = handlers_;
  MainThreadQueue::Get().Post([weak] {
    auto h = weak.lock();
    if (!h) return;
    for (const auto& [id, run] : std::vector(h->initialized)) run();
  });
}

void VideoNetworkClient::PostAdFinished(const std::string& placementId, AdFinished data) {
  std::weak_ptr<Handlers> weak = handlers_;
  MainThreadQueue::Get().Post([weak, placementId, data] {
    // The locked pointer keeps the lists alive while handlers run, even if one of them replaces
    // the client.
    auto h = weak.lock();
    if (!h) return;
    for (const auto& [id, run] : std::vector(h->finished)) run(placementId, data);
  });
}

namespace {
const ProcessReset resetClient([] { g_client.reset(); });
}  // namespace
