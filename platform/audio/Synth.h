#pragma once
// A small synthesiser for the game's sounds and music: oscillators with ADSR envelopes
// and a low-pass filter, noise drums, an echo, and a step sequencer that reads melodies
// written as text. Tracks marked as loops wrap every tail around to their start, so the
// loop point is seamless.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Synth {

constexpr int kRate = 44100;

enum class Wave { Sine, Triangle, Saw, Square, Pulse, Bell, Metal, Noise };

struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;
};

struct Instrument {
  Wave wave = Wave::Square;
  Envelope envelope;
  float gain = 0.3f;
  float pan = 0;                // -1 left .. 1 right
  float detune = 0;             // cents of a second, detuned oscillator; 0 = one oscillator
  float cutoff = 18000;         // Hz, one-pole low-pass
  float filterEnvelope = 0;     // extra cutoff at the note's start, in multiples of cutoff
  float filterDecay = 0.1f;     // seconds for that extra to fall away
  float vibratoRate = 0;        // Hz
  float vibratoDepth = 0;       // semitones
  float pitchDrop = 0;          // semitones the pitch falls from at the start
  float pitchDropTime = 0.03f;  // seconds for that fall
};

enum class Drum { Kick, Snare, ClosedHat, OpenHat, Clap };

class Track {
 public:
  Track(float seconds, bool looped);

  void Note(const Instrument& instrument, double start, double hold, float frequency, float velocity = 1);
  // A tone gliding exponentially from one frequency to another over its hold time.
  void Sweep(const Instrument& instrument, double start, double hold, float from, float to, float velocity = 1);
  void Hit(Drum drum, double start, float velocity = 1);
  // A ping-pong echo; on a loop the echo of the end sounds at the start.
  void Echo(float seconds, float feedback, float mix);
  // Adds another track of the same kind, sample for sample.
  void Mix(const Track& other, float gain = 1);
  // Interleaved stereo, scaled so the loudest sample is `peak`.
  std::vector<float> Mixdown(float peak) const;

 private:
  void Tone(const Instrument& instrument, double start, double hold, float from, float to, float velocity);
  // Walks the samples from one frame on, wrapping on a loop, dropping past the ends.
  class Cursor {
   public:
    Cursor(Track& track, std::int64_t frame);
    void Add(float left, float right);

   private:
    Track& track_;
    std::int64_t frame_;
  };

  std::vector<float> left_;
  std::vector<float> right_;
  bool looped_;
};

float Frequency(int midiNote);
// "A4" = 69, "C#5", "Bb3"; -1 for anything else.
int NoteNumber(std::string_view name);

// Plays a line of space-separated steps, each `step` seconds long, from `start`: a note
// ("E5"), a chord ("C4+E4+G4"), "-" to hold the previous step's notes one step longer,
// or "." for a rest. Answers the time after the last step.
double Play(Track& track, const Instrument& instrument, std::string_view line, double start, double step,
            float velocity = 1);
// A drum line, one character per step: 'x' hit, 'g' soft ghost hit, anything else rests.
double Beat(Track& track, Drum drum, std::string_view line, double start, double step, float velocity = 1);

}  // namespace Synth
