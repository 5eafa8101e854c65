#pragma once
// A component that plays clips: one mixer channel for its clip, and one more, taken on
// first use, for one-shots, so a one-shot never cuts the clip. A streamed clip (music)
// plays on the mixer's one stream instead, which the last source to start one takes. The
// volume is the source volume times the gain of its mixer group ("Music", "SFX"; none = full).
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  // Read when the clip starts.
  bool loop = false;

  float volume() const { return volume_; }
  // Limited to 0..1; applies at once, also to what is playing.
  void SetVolume(float volume);
  const std::string& outputAudioMixerGroup() const { return group_; }
  void SetOutputAudioMixerGroup(std::string group);

  // Plays the clip from its start (an empty clip just stops); also ends a pause.
  void Play();
  // Plays `once` one time beside the clip, at volume x volumeScale. A new one-shot cuts
  // the previous one-shot of this source.
  void PlayOneShot(const std::shared_ptr<AudioClip>& once, float volumeScale = 1);
  // Stops the clip and the one-shot.
  void Stop();
  // Holds the clip and the one-shot where they are; UnPause goes on from there.
  void Pause();
  void UnPause();
  // True while the clip or a one-shot sounds, waits only on the global pause, or waits for
  // its samples to be made.
  bool isPlaying() const;

  // Re-applies volumes and pauses of every source (mixer and listener changes).
  static void RefreshAll();
  // Starts what waits on clips that have become ready since it was asked to play (the
  // maker of a clip calls this on the main thread once the samples are there).
  static void StartReadyClips();

 private:
  struct Voice {
    int channel = -1;
    int generation = 0;
    float scale = 1;
    bool looped = false;
    // Asked to play a clip still being made.
    bool waiting = false;
    std::shared_ptr<AudioClip> clip;
    _Mix_Music* music = nullptr;  // the voice's stream, for a streamed clip
  };
  void Start(Voice& voice, const std::shared_ptr<AudioClip>& what, float scale, bool looped);
  void Refresh(Voice& voice) const;
  bool HasChannel(const Voice& voice) const;
  bool OwnsStream(const Voice& voice) const;
  void StartStream(Voice& voice);
  static void FreeStream(Voice& voice);
  bool Sounding(const Voice& voice) const;
  int ChannelVolume(const Voice& voice) const;
  bool Held() const;
  void Refresh();

  Voice main_;
  Voice oneShot_;
  float volume_ = 1;
  std::string group_;
  bool paused_ = false;
};
