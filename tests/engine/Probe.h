#pragma once
// A behaviour that notes every hook it receives, with the frame it came in, in a shared
// journal: "A.Start@2". Tests compare whole journals, so order and counts are exact.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Time.h"

using Journal = std::vector<std::string>;

inline int CountOf(const Journal& journal, const std::string& entry) {
  return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

class Probe : public Behaviour {
 public:
  Probe(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  bool noteFixedUpdate = false;
  // Runs at the end of Update, so a test can act from inside a frame.
  std::function<void(Probe&)> onUpdate;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (noteFixedUpdate) Note("FixedUpdate");
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal_.push_back(label_ + "." + hook + "@" + std::to_string(Time::frameCount())); }
  Journal& journal_;
  std::string label_;
};
