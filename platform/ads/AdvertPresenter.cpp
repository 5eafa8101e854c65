/*
 * Holds the one installed presenter and hands out shared ownership of it, or null before any
 * install.
 */
#include "platform/ads/AdvertPresenter.h"

namespace {
std::shared_ptr<AdvertPresenter> g_presenter;
}

void AdvertPresenter::Install(std::shared_ptr<AdvertPresenter> presenter) { g_presenter = std::move(presenter); }
std::shared_ptr<AdvertPresenter> AdvertPresenter::Get() { return g_presenter; }
