// Writes, before every fixed step, what a bare Bullet world needs to step the same bodies:
// every live collider's shape, mass, material and layer when it enters, its pose and
// velocity before each step, and its leaving. bare_arena replays the file in its own
// process. Recording is for a run of its own, never a timed one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "ArenaRecord.h"
#include "platform/physics/Collider.h"

class ArenaRecorder {
 public:
  explicit ArenaRecorder(const std::filesystem::path& path);
  explicit operator bool() const { return file_ != nullptr; }

  // A fresh bare world with the physics settings as they stand; every body enters anew.
  void NewWorld();
  // Every live collider as it stands before the step; colliders that left, leave. The first
  // step, and a step after the settings changed (a scene of other layers), starts a world.
  void Step(bool measured);
  // A measured frame ended.
  void Frame();

 private:
  struct Twin {
    Ref<Collider> source;
    std::uint32_t id = 0;  // 0: not in the bare world
    bool rigid = false, kinematic = false;
    std::uint64_t seen = 0;
  };

  template <typename... T>
  void Write(arena_record::Tag tag, const T&... value) {
    std::fwrite(&tag, sizeof tag, 1, file_.get());
    (std::fwrite(&value, sizeof value, 1, file_.get()), ...);
  }

  void Enter(Twin& twin, Collider& c);
  void Follow(Collider& c);
  void Leave(Twin& twin);

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  std::unordered_map<const Collider*, Twin> twins_;
  arena_record::WorldHeader world_{};
  bool started_ = false;
  std::uint64_t stamp_ = 0;
  std::uint32_t lastId_ = 0;
};
