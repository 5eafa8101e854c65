/*
 * Synthesises music and effects by adding notes and drum hits into a stereo float buffer. Play and
 * Beat read lines of text and call Note and Hit for each event; these write through a Cursor,
 * which on a looped track carries tails past the end back to the start. Levels may pass 1 while
 * sounds pile up, since Mixdown scales the whole track to a peak at the end. Order matters for
 * Echo: it repeats only what is in the track when it is called, and later additions stay dry.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Synth {
namespace {
constexpr float kTwoPi = 6.28318530718f;
// Pitch, filter and timbre move at this control rate (under a millisecond), samples at
// the full rate.
constexpr int kControlFrames = 32;

// Deterministic white noise, so every run sounds the same.
class Noise {
 public:
  // Xorshift never leaves a state of zero; the added 1 gives seed 0, a sound on the very first
  // frame, a state of 1.
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state onto -1..1; a state of 2147483648 gives 0.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// Softens the step of a saw or square at its wrap, which keeps high notes free of
// aliasing whistles.
float Blep(float t, float dt) {
  // Just after the wrap the correction runs from -1 back to 0, and just before it from 0 up to 1.
  // With dt 0.01, a saw at phase 0.995 is 0.99 - 0.25 = 0.74 and at 0.005 it is -0.99 + 0.25 =
  // -0.74, in place of a full jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Slowly changing colour of the struck waves, updated at the control rate.
struct Timbre {
  float bellIndex = 0;
  float metal[3] = {0, 0, 0};
  // Takes the age in seconds; bellIndex falls from 2.2 at the strike to about 0.81 after 0.2 s.
  void At(float age) {
    bellIndex = 2.2f * std::exp(-age * 5.0f);
    metal[0] = 0.3f * std::exp(-age * 9.0f);
    metal[1] = 0.22f * std::exp(-age * 16.0f);
    metal[2] = 0.14f * std::exp(-age * 26.0f);
  }
};

// The phase counts cycles from 0 to 1 and dt is its step per sample, which sets how wide the
// softened edges are.
float Oscillate(Wave wave, float phase, float dt, const Timbre& timbre, Noise& noise) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Wave::Saw:
      return 2.0f * phase - 1.0f - Blep(phase, dt);
    case Wave::Square:
    case Wave::Pulse: {
      const float duty = wave == Wave::Square ? 0.5f : 0.25f;
      float s = phase < duty ? 1.0f : -1.0f;
      s += Blep(phase, dt);
      // Shifts the phase so that the falling edge at `duty` lands on a wrap, where Blep can soften
      // it: with a duty of 0.25, phase 0.25 becomes 1.0 and then 0.
      float shifted = phase + (1.0f - duty);
      if (shifted >= 1.0f) shifted -= 1.0f;
      // A narrow pulse sits mostly low: take its mean off, or the mix carries a constant offset.
      return s - Blep(shifted, dt) - (2.0f * duty - 1.0f);
    }
    case Wave::Bell:
      // Two-operator FM whose brightness dies away like a struck bell.
      return std::sin(kTwoPi * phase + timbre.bellIndex * std::sin(kTwoPi * 3.5f * phase));
    case Wave::Metal: {
      // Inharmonic partials of a struck metal body; the high ones die first.
      const float p = kTwoPi * phase;
      return 0.5f * std::sin(p) + timbre.metal[0] * std::sin(2.76f * p) + timbre.metal[1] * std::sin(5.40f * p) +
             timbre.metal[2] * std::sin(8.93f * p);
    }
    case Wave::Noise:
      return noise.Next();
  }
  return 0.0f;
}

// The release starts from whatever level the note had reached at `hold`, so a note let go during
// its attack does not jump. It falls as a square: halfway through the release a quarter of that
// level is left. A zero attack or decay is passed over without dividing by it.
float EnvelopeLevel(const Envelope& e, float age, float hold) {
  auto attackDecay = [&e](float t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return 1.0f - (1.0f - e.sustain) * (t / e.decay);
    return e.sustain;
  };
  if (age < hold) return attackDecay(age);
  const float r = (age - hold) / std::max(e.release, 0.001f);
  if (r >= 1.0f) return 0.0f;
  const float fall = 1.0f - r;
  return attackDecay(hold) * fall * fall;
}
}  // namespace

// A track keeps at least a hundredth of a second, because a looped Cursor takes remainders by its
// length. right_ is sized from left_, so left_ must be declared first in the class.
Track::Track(float seconds, bool looped)
    : left_(static_cast<std::size_t>(std::max(seconds, 0.01f) * kRate), 0.0f),
      right_(left_.size(), 0.0f),
      looped_(looped) {}

// On a loop any start is brought into range: with 1000 frames, -10 becomes 990 and 2300 becomes
// 300. Otherwise the start is kept as it is.
Track::Cursor::Cursor(Track& track, std::int64_t frame) : track_(track) {
  const auto n = static_cast<std::int64_t>(track.left_.size());
  if (track.looped_) {
    frame %= n;
    if (frame < 0) frame += n;
  }
  frame_ = frame;
}

// Frames outside an unlooped track are dropped but still counted, so a sound that starts before 0
// is heard from partway in.
void Track::Cursor::Add(float left, float right) {
  const auto n = static_cast<std::int64_t>(track_.left_.size());
  if (frame_ >= 0 && frame_ < n) {
    track_.left_[static_cast<std::size_t>(frame_)] += left;
    track_.right_[static_cast<std::size_t>(frame_)] += right;
  }
  if (++frame_ == n && track_.looped_) frame_ = 0;
}

// Equal ends make the glide log(1) = 0, a steady pitch.
void Track::Note(const Instrument& instrument, double start, double hold, float frequency, float velocity) {
  Tone(instrument, start, hold, frequency, frequency, velocity);
}

void Track::Sweep(const Instrument& instrument, double start, double hold, float from, float to, float velocity) {
  Tone(instrument, start, hold, from, to, velocity);
}

// Each sample goes from the oscillator through a one-pole low-pass and the envelope to both sides.
// Pitch, cutoff and timbre are refreshed every kControlFrames samples, the first time at i = 0,
// before dt and a are used.
void Track::Tone(const Instrument& in, double start, double hold, float from, float to, float velocity) {
  const float holdSeconds = static_cast<float>(std::max(hold, 0.0));
  const auto frames = static_cast<std::int64_t>((holdSeconds + in.envelope.release) * kRate);
  const auto first = static_cast<std::int64_t>(std::llround(start * kRate));
  // Constant-power panning: -1..1 becomes a quarter turn, so the centre gives each side about
  // 0.707 and the power stays the same across the field.
  const float angle = (std::clamp(in.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
  const float gainL = std::cos(angle) * in.gain * velocity;
  const float gainR = std::sin(angle) * in.gain * velocity;
  // Detune is in cents: 1200 would double the pitch.
  const float detuneRatio = std::pow(2.0f, in.detune / 1200.0f);
  // A floor of 1 Hz keeps the logarithm below finite.
  from = std::max(from, 1.0f);
  to = std::max(to, 1.0f);
  // The glide covers equal ratios in equal times: from 200 to 50 Hz it passes 100 Hz halfway.
  // Without a hold the pitch stays at `from`.
  const float glide = holdSeconds > 0 ? std::log(to / from) / holdSeconds : 0.0f;
  // Seeded by the start frame, so noise notes at different times differ yet repeat from run to
  // run.
  Noise noise(static_cast<std::uint32_t>(first));
  float phaseA = 0, phaseB = 0.37f, filtered = 0, dt = 0, a = 1;
  Timbre timbre;
  Cursor out(*this, first);
  const float dtSample = 1.0f / kRate;
  for (std::int64_t i = 0; i < frames; ++i) {
    const float age = static_cast<float>(i) * dtSample;
    if (i % kControlFrames == 0) {
      // The age is capped at the hold, so the release keeps the final pitch.
      float freq = from * std::exp(glide * std::min(age, holdSeconds));
      // The drop is in semitones above the note: 12 starts an octave up and sinks towards the
      // written pitch.
      if (in.pitchDrop != 0) freq *= std::exp2(in.pitchDrop * std::exp(-age / in.pitchDropTime) / 12.0f);
      if (in.vibratoDepth > 0 && age > 0.12f) {
        freq *= std::exp2(in.vibratoDepth * std::sin(kTwoPi * in.vibratoRate * age) / 12.0f);
      }
      dt = freq * dtSample;
      // The filter starts open and closes: a cutoff of 1000 with an envelope of 2 begins at 3000
      // and settles at 1000.
      const float cutoff = in.cutoff * (1.0f + in.filterEnvelope * std::exp(-age / in.filterDecay));
      a = 1.0f - std::exp(-kTwoPi * std::min(cutoff, 20000.0f) * dtSample);
      timbre.At(age);
    }
    float s = Oscillate(in.wave, phaseA, dt, timbre, noise);
    phaseA += dt;
    // Taking off a single cycle is enough while the frequency stays below the sample rate.
    if (phaseA >= 1.0f) phaseA -= 1.0f;
    if (in.detune != 0) {
      s = 0.5f * (s + Oscillate(in.wave, phaseB, dt * detuneRatio, timbre, noise));
      phaseB += dt * detuneRatio;
      if (phaseB >= 1.0f) phaseB -= 1.0f;
    }
    filtered += a * (s - filtered);
    const float level = EnvelopeLevel(in.envelope, age, holdSeconds) * filtered;
    out.Add(level * gainL, level * gainR);
  }
}

// Each drum has a fixed length and its own decay rates; `velocity` only scales the level.
void Track::Hit(Drum drum, double start, float velocity) {
  const auto first = static_cast<std::int64_t>(std::llround(start * kRate));
  // Mixing in the drum gives two drums struck on the same frame different noise.
  Noise noise(static_cast<std::uint32_t>(first) ^ static_cast<std::uint32_t>(drum));
  const float dtSample = 1.0f / kRate;
  // Exponential decays run as products: `fall(rate)` is the per-sample factor.
  auto fall = [dtSample](float rate) { return std::exp(-rate * dtSample); };
  float phase = 0, previous = 0, band = 0;
  float slow = 1, fast = 1, sweep = 1;
  float seconds = 0.3f, slowRate = 1, fastRate = 1, pan = 0;
  switch (drum) {
    case Drum::Kick:
      seconds = 0.4f, slowRate = 7, fastRate = 400;
      break;
    case Drum::Snare:
      seconds = 0.25f, slowRate = 16, fastRate = 30, pan = 0.1f;
      break;
    case Drum::ClosedHat:
      seconds = 0.07f, slowRate = 70, pan = -0.3f;
      break;
    case Drum::OpenHat:
      seconds = 0.35f, slowRate = 11, pan = -0.3f;
      break;
    case Drum::Clap:
      seconds = 0.3f, slowRate = 14, pan = 0.15f;
      break;
  }
  const float slowStep = fall(slowRate), fastStep = fall(fastRate), sweepStep = fall(28);
  const auto frames = static_cast<std::int64_t>(seconds * kRate);
  const float left = (1.0f - pan) * 0.7f * velocity, right = (1.0f + pan) * 0.7f * velocity;
  Cursor out(*this, first);
  for (std::int64_t i = 0; i < frames; ++i) {
    const float n = noise.Next();
    const float bright = n - previous;  // a first difference leaves the hiss
    previous = n;
    float s = 0;
    switch (drum) {
      case Drum::Kick:
        // A sine that drops from a punchy 160 Hz to a 48 Hz boom, with a short click.
        phase += (48.0f + 112.0f * sweep) * dtSample;
        s = 0.95f * std::sin(kTwoPi * phase) * slow + 0.25f * n * fast;
        break;
      case Drum::Snare:
        phase += 185.0f * dtSample;
        s = 0.45f * bright * slow + 0.35f * std::sin(kTwoPi * phase) * fast;
        break;
      case Drum::ClosedHat:
      case Drum::OpenHat:
        // The running average holds the lower part of the hiss; taking it off leaves the thin top
        // for the hats.
        band += 0.6f * (bright - band);
        s = 0.22f * (bright - band) * slow;
        break;
      case Drum::Clap: {
        // Three quick bursts, then the tail.
        const float t = static_cast<float>(i) * dtSample;
        // The clap keeps the average itself, a duller noise than the hats.
        band += 0.35f * (bright - band);
        // The bursts last 4 ms each and start at 0, 11 and 22 ms with silence between. At 33 ms
        // `slow` is about 0.63, so the factor 1.6 starts the tail near the bursts' level.
        const bool burst = t < 0.033f && std::fmod(t, 0.011f) < 0.004f;
        s = 0.5f * band * (burst ? 1.0f : t >= 0.033f ? slow * 1.6f : 0.0f);
        break;
      }
    }
    slow *= slowStep;
    fast *= fastStep;
    sweep *= sweepStep;
    out.Add(s * left, s * right);
  }
}

void Track::Echo(float seconds, float feedback, float mix) {
  const auto delay = static_cast<std::size_t>(std::max(seconds, 0.001f) * kRate);
  // An echo at least as long as the track leaves it unchanged.
  if (delay >= left_.size()) return;
  std::vector<float> ringL(delay, 0.0f), ringR(delay, 0.0f);
  // The echo is fed from copies, because the output overwrites the track and a loop is read twice.
  const std::vector<float> dryL = left_, dryR = right_;
  std::size_t pos = 0;
  // On a loop the first pass only fills the echo with the loop's end.
  for (int pass = looped_ ? 0 : 1; pass < 2; ++pass) {
    for (std::size_t i = 0; i < dryL.size(); ++i) {
      // Read before the slot is overwritten: it holds what went in `delay` frames earlier.
      const float wetL = ringL[pos], wetR = ringR[pos];
      // Ping-pong: each side's echo feeds the other side.
      ringL[pos] = dryR[i] * 0.5f + wetR * feedback;
      // With a feedback of 0.4, a click of 1 on the left returns as 0.5 on the right, then 0.2 on
      // the left, each times `mix`. Feedback has to stay below 1 for the echo to die away.
      ringR[pos] = dryL[i] * 0.5f + wetL * feedback;
      if (++pos == delay) pos = 0;
      if (pass == 1) {
        left_[i] = dryL[i] + mix * wetL;
        right_[i] = dryR[i] + mix * wetR;
      }
    }
  }
}

// Adds from the first frame; what the other track has beyond this one's end is dropped, even on a
// loop.
void Track::Mix(const Track& other, float gain) {
  const std::size_t n = std::min(left_.size(), other.left_.size());
  for (std::size_t i = 0; i < n; ++i) {
    left_[i] += other.left_[i] * gain;
    right_[i] += other.right_[i] * gain;
  }
}

std::vector<float> Track::Mixdown(float peak) const {
  float loudest = 0;
  for (std::size_t i = 0; i < left_.size(); ++i)
    loudest = std::max({loudest, std::fabs(left_[i]), std::fabs(right_[i])});
  // One factor for both sides keeps their balance, and it raises quiet tracks too: a loudest value
  // of 0.2 with a peak of 0.8 gives 4. A silent track stays silent instead of dividing by zero.
  const float scale = loudest > 0 ? peak / loudest : 0.0f;
  std::vector<float> out(left_.size() * 2);
  for (std::size_t i = 0; i < left_.size(); ++i) {
    out[2 * i] = left_[i] * scale;
    out[2 * i + 1] = right_[i] * scale;
  }
  return out;
}

// Note 69 is 440 Hz and each 12 notes double it, so 81 is 880 Hz.
float Frequency(int midiNote) { return 440.0f * std::exp2((static_cast<float>(midiNote) - 69.0f) / 12.0f); }

// Reads a capital letter, an optional # or b and one octave digit: "A4" is 9 + 12 * 5 = 69.
// Anything else gives -1.
int NoteNumber(std::string_view name) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int note = kSemitone[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++note;
    ++i;
  } else if (name[i] == 'b') {
    --note;
    ++i;
  }
  // The length is checked first, so "C#" is refused before a digit past its end is read.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
  return note + 12 * (name[i] - '0' + 1);
}

// Each token takes one step: notes joined by '+' form a chord, "-" holds it and "." rests. With a
// step of 0.5, "C4+E4 - . G4" sounds the chord for 0.92 s, rests at 1.0 and plays G4 at 1.5. The
// returned time is where a following line can start.
double Play(Track& track, const Instrument& instrument, std::string_view line, double start, double step,
            float velocity) {
  std::vector<int> notes;
  double noteStart = start;
  int held = 0;
  // Notes are written only once their full hold is known. The factor 0.92 releases them slightly
  // early, so repeated notes are heard apart.
  auto flush = [&] {
    for (int n : notes) track.Note(instrument, noteStart, held * step * 0.92, Frequency(n), velocity);
    notes.clear();
    held = 0;
  };
  double t = start;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t end = std::min(line.find(' ', pos), line.size());
    const std::string_view token = line.substr(pos, end - pos);
    pos = end + 1;
    // Extra spaces take no time.
    if (token.empty()) continue;
    if (token == "-") {
      if (!notes.empty()) ++held;
    } else {
      flush();
      if (token != ".") {
        std::size_t p = 0;
        while (p < token.size()) {
          const std::size_t q = std::min(token.find('+', p), token.size());
          const int n = NoteNumber(token.substr(p, q - p));
          // An unreadable name is left out of the chord, but its token still takes its step.
          if (n >= 0) notes.push_back(n);
          p = q + 1;
        }
        noteStart = t;
        held = 1;
      }
    }
    t += step;
  }
  // The last notes have no later token to write them.
  flush();
  return t;
}

// Here each character is a step: 'x' is a full hit, 'g' one at 0.4 of the velocity, and others are
// silent. Spaces take no time and can group the beats.
double Beat(Track& track, Drum drum, std::string_view line, double start, double step, float velocity) {
  double t = start;
  for (char c : line) {
    if (c == ' ') continue;
    if (c == 'x') track.Hit(drum, t, velocity);
    if (c == 'g') track.Hit(drum, t, velocity * 0.4f);
    t += step;
  }
  return t;
}

}  // namespace Synth
