/*
 * Builds the game's sounds in code from Synth instruments and tracks, and lists the builders by
 * name in one table. SoundBank calls a builder on a worker thread when the cache holds no good
 * copy, so builders can run side by side; they work on local tracks and share only constants. The
 * two music loops go through Compose, which turns a Song and a Groove into bars, while the effects
 * place notes, sweeps and hits at times in seconds. The voice functions return Instruments by
 * value, so a recipe can adjust its own copy.
 */
#include "sounds/SoundRecipes.h"

#include <string>

#include "platform/audio/Synth.h"

using namespace Synth;

namespace {

// Uses the MIDI numbering where C4 is 60: 60 % 12 picks "C" and 60 / 12 - 1 gives 4. The number
// must not be negative, or the remainder could index before the table.
std::string NoteName(int midi) {
  static const char* kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  return std::string(kNames[midi % 12]) + std::to_string(midi / 12 - 1);
}

// A bar of bass from a chord root: '1' root, '5' fifth, '8' octave, '-' hold, '.' rest.
std::string BassBar(std::string_view root, std::string_view pattern) {
  // Spaces only make the pattern readable; each other character becomes one step. With A2 as MIDI
  // 45, "1 5 8" gives 45, 52 and 57, written "A2 E3 A3".
  const int r = NoteNumber(root);
  std::string out;
  for (char c : pattern) {
    if (c == ' ') continue;
    if (!out.empty()) out += ' ';
    switch (c) {
      case '1':
        out += NoteName(r);
        break;
      case '5':
        out += NoteName(r + 7);
        break;
      case '8':
        out += NoteName(r + 12);
        break;
      case '-':
        out += '-';
        break;
      default:
        out += '.';
        break;
    }
  }
  return out;
}

// Sixteen sixteenths rising and falling through a chord's notes ("A3+C4+E4").
std::string ArpeggioBar(std::string_view chord) {
  std::vector<int> notes;
  std::size_t p = 0;
  while (p < chord.size()) {
    const std::size_t q = std::min(chord.find('+', p), chord.size());
    notes.push_back(NoteNumber(chord.substr(p, q - p)) + 12);
    p = q + 1;
  }
  // The first note an octave up becomes a fourth step, so "A3+C4+E4" gives a bar that begins A4 C5
  // E5 A5 E5 C5. The chord must not be empty, since front() needs a note.
  notes.push_back(notes.front() + 12);
  static constexpr int kOrder[] = {0, 1, 2, 3, 2, 1, 0, 1, 0, 1, 2, 3, 2, 1, 2, 1};
  std::string out;
  for (int i : kOrder) {
    if (!out.empty()) out += ' ';
    out += NoteName(notes[static_cast<std::size_t>(i) % notes.size()]);
  }
  return out;
}

// Bar b is entry b of all three lists. Compose takes the bar count from chords and indexes the
// others unchecked, so they must be at least as long.
struct Song {
  double bpm;
  std::vector<std::string> chords;  // one per bar
  std::vector<std::string> roots;   // bass root per bar
  std::vector<std::string> melody;  // eight eighths per bar
};

// LevelComplete and LevelFailed start from this voice as well, so a change here alters them along
// with both songs.
Instrument Lead(Wave wave, float cutoff, float pan) {
  Instrument i;
  i.wave = wave;
  i.envelope = {0.01f, 0.18f, 0.6f, 0.12f};
  i.gain = 0.2f;
  i.pan = pan;
  i.cutoff = cutoff;
  i.filterEnvelope = 1.5f;
  i.filterDecay = 0.15f;
  i.vibratoRate = 5.5f;
  i.vibratoDepth = 0.12f;
  return i;
}

Instrument Bass() {
  Instrument i;
  i.wave = Wave::Saw;
  i.envelope = {0.004f, 0.18f, 0.55f, 0.06f};
  i.gain = 0.4f;
  i.cutoff = 380;
  i.filterEnvelope = 4;
  i.filterDecay = 0.1f;
  return i;
}

Instrument Pad() {
  Instrument i;
  i.wave = Wave::Saw;
  i.envelope = {0.25f, 0.6f, 0.75f, 0.5f};
  i.gain = 0.06f;
  i.detune = 14;
  i.cutoff = 1400;
  return i;
}

Instrument Pluck(Wave wave, float gain, float pan) {
  Instrument i;
  i.wave = wave;
  i.envelope = {0.003f, 0.12f, 0.0f, 0.05f};
  i.gain = gain;
  i.pan = pan;
  return i;
}

// Drum lines are sixteen sixteenths per bar, the bass line eight eighths (see BassBar);
// the last bar of every eight plays the fills.
struct Groove {
  std::string bass, kick, snare, closedHat, openHat, clap, fillSnare;
};

std::vector<float> Compose(const Song& song, const Groove& groove, const Instrument& lead, bool arpeggiateB) {
  // At 120 bpm a beat lasts 0.5 s and a bar 2 s, so sixteen bars make 32 s; at 140 bpm they make
  // about 27.4 s.
  const double beat = 60.0 / song.bpm;
  const double bar = 4 * beat;
  const auto bars = static_cast<int>(song.chords.size());
  Track mix(static_cast<float>(bar * bars), true);
  Track melody(static_cast<float>(bar * bars), true);
  const Instrument bass = Bass(), pad = Pad(), arp = Pluck(Wave::Triangle, 0.09f, -0.45f);
  const Instrument bell = Pluck(Wave::Bell, 0.07f, 0.5f);
  for (int b = 0; b < bars; ++b) {
    const double t = b * bar;
    const auto i = static_cast<std::size_t>(b);
    Play(mix, pad, song.chords[i] + " - - - - - - -", t, beat / 2);
    Play(mix, bass, BassBar(song.roots[i], b % 8 == 7 ? "1 . 1 5 8 5 1 ." : groove.bass), t, beat / 2);
    Play(melody, lead, song.melody[i], t, beat / 2);
    // With sixteen bars the second half begins at bar index 8. From there either the arpeggio
    // joins in each bar, or the bell in bars 8, 10, 12 and 14.
    const bool secondHalf = b >= bars / 2;
    if (arpeggiateB && secondHalf) Play(mix, arp, ArpeggioBar(song.chords[i]), t, beat / 4);
    if (!arpeggiateB && secondHalf && b % 2 == 0) Play(mix, bell, ArpeggioBar(song.chords[i]), t, beat / 4, 0.8f);
    const bool fill = b % 8 == 7;
    Beat(mix, Drum::Kick, groove.kick, t, beat / 4, 0.9f);
    Beat(mix, Drum::Snare, fill ? groove.fillSnare : groove.snare, t, beat / 4, 0.7f);
    Beat(mix, Drum::ClosedHat, groove.closedHat, t, beat / 4, 0.8f);
    Beat(mix, Drum::OpenHat, groove.openHat, t, beat / 4, 0.6f);
    Beat(mix, Drum::Clap, groove.clap, t, beat / 4, 0.5f);
  }
  // A dotted-eighth echo on the tune only, so the drums stay tight.
  melody.Echo(static_cast<float>(beat * 0.75), 0.3f, 0.35f);
  mix.Mix(melody);
  return mix.Mixdown(0.72f);
}

std::vector<float> MenusMusic() {
  // C major, bright and bouncy, 32 s.
  const std::string C = "C4+E4+G4", G = "B3+D4+G4", Am = "A3+C4+E4", F = "A3+C4+F4", Dm = "A3+D4+F4";
  // The closing G chord is the dominant of the opening C, so the end of the loop leads back into
  // its start.
  Song song{120,
            {C, G, Am, F, C, G, F, G, Am, F, C, G, Am, F, Dm, G},
            {"C2", "G2", "A2", "F2", "C2", "G2", "F2", "G2", "A2", "F2", "C2", "G2", "A2", "F2", "D2", "G2"},
            {"E5 - G5 - C6 - B5 A5", "G5 - - - D5 - G5 .", "A5 - C6 - E5 - A5 G5", "F5 - - - A5 - G5 F5",
             "E5 - G5 - C6 - D6 -", "B5 - - - G5 - D5 -", "A5 - F5 - C6 - A5 -", "G5 - - - - - . .",
             "C6 - B5 A5 E5 - A5 -", "A5 - G5 F5 C5 - F5 -", "G5 - E5 C5 G5 - C6 -", "B5 - A5 G5 D5 - G5 -",
             "E5 A5 C6 E6 D6 - C6 -", "A5 - C6 - F6 - E6 D6", "D6 - C6 - A5 - F5 -", "G5 - B5 - D6 - - ."}};
  // The strings fill Groove in field order, so two swapped ones still compile. Each drum character
  // is a sixteenth: the snare's marks at positions 4 and 12, counted from 0, are beats two and
  // four.
  Groove groove{"1 . 1 8 . 1 5 8", "x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "..............x.", "",
                "....x...x.xgxxxx"};
  return Compose(song, groove, Lead(Wave::Pulse, 4200, 0.1f), true);
}

std::vector<float> GamePlayMusic() {
  // A minor, driving, 27 s.
  const std::string Am = "A3+C4+E4", F = "A3+C4+F4", C = "G3+C4+E4", G = "G3+B3+D4", E = "G#3+B3+E4", Dm = "A3+D4+F4";
  // Ends on E, the dominant of the opening A minor, so the loop turns back into its first bar.
  Song song{140,
            {Am, F, C, G, Am, F, G, E, Dm, Am, F, G, Dm, Am, E, E},
            {"A2", "F2", "C3", "G2", "A2", "F2", "G2", "E2", "D2", "A2", "F2", "G2", "D2", "A2", "E2", "E2"},
            {"A4 - C5 - E5 - A5 G5", "F5 - E5 - C5 - A4 -", "G4 - C5 - E5 - G5 -", "D5 - - - B4 - G4 -",
             "A4 - C5 E5 A5 - B5 C6", "C6 - B5 A5 F5 - A5 -", "G5 - F5 - D5 - B4 -", "E5 - - - G#5 - B5 -",
             "D6 - C6 - A5 - F5 -", "E5 - A5 - C6 - B5 A5", "F5 - A5 - C6 - A5 F5", "G5 - - - D5 - G5 B5",
             "D6 - F6 - E6 D6 C6 -", "C6 - B5 - A5 - E5 -", "G#5 - B5 - E6 - D6 B5", "E5 - - - - - . ."}};
  Groove groove{"1 1 8 1 1 8 5 1",  "x...x...x...x...", "....x.......x...", "xgx.xgx.xgx.xgx.",
                "..x...x...x...x.", "....x.......x...", "....x...x.xgxxxx"};
  return Compose(song, groove, Lead(Wave::Square, 3200, -0.1f), false);
}

std::vector<float> GameSplash() {
  Track t(2.2f, false);
  const Instrument bell = Pluck(Wave::Bell, 0.3f, 0);
  const char* notes[] = {"C5", "E5", "G5", "C6", "E6"};
  for (int i = 0; i < 5; ++i) {
    Instrument b = bell;
    b.pan = -0.4f + 0.2f * static_cast<float>(i);
    b.envelope = {0.002f, 0.5f, 0.3f, 0.6f};
    // The bells start 0.08 s apart and shorten from 0.6 s to 0.4 s, so the last one starts at 0.32
    // s, while the first is still held.
    t.Note(b, 0.08 * i, 0.6 - 0.05 * i, Frequency(NoteNumber(notes[i])));
  }
  Instrument pad = Pad();
  pad.gain = 0.12f;
  pad.envelope = {0.15f, 0.4f, 0.7f, 0.7f};
  Play(t, pad, "C4+G4+E5 - - -", 0.3, 0.2);
  Instrument shimmer = Pluck(Wave::Sine, 0.08f, 0.3f);
  shimmer.envelope = {0.3f, 0.3f, 0.5f, 0.4f};
  t.Sweep(shimmer, 0.1, 0.8, 1046.5f, 2093.0f);
  t.Echo(0.18f, 0.35f, 0.4f);
  return t.Mixdown(0.85f);
}

std::vector<float> LevelComplete() {
  Track t(2.4f, false);
  Instrument brass = Lead(Wave::Saw, 2600, 0);
  brass.gain = 0.25f;
  brass.vibratoDepth = 0.1f;
  Instrument square = Lead(Wave::Square, 3000, 0.3f);
  square.gain = 0.12f;
  // The step both fanfare lines share. The literal 0.66 below is six of these steps, where the
  // second E5, the chord, the open hat and a kick meet, so it has to change along with this value.
  const double s = 0.11;
  Play(t, brass, "G4 C5 E5 G5 - - E5 G5 - - - - - - -", 0, s);
  Play(t, square, "G5 C6 E6 G6 - - E6 G6 - - - - - - -", 0, s, 0.7f);
  Play(t, Pad(), "C4+E4+G4+C5 - - - - - - - - - -", 0.66, s, 2.0f);
  Play(t, Bass(), "C3 . . C3 . . G2 C3 - - - - - -", 0, s);
  Beat(t, Drum::Snare, "gggg..g.x", 0, s / 2, 0.7f);
  Beat(t, Drum::Kick, "x.....x.", 0, s, 0.9f);
  t.Hit(Drum::OpenHat, 0.66, 0.9f);
  t.Echo(0.16f, 0.3f, 0.25f);
  return t.Mixdown(0.85f);
}

std::vector<float> LevelFailed() {
  Track t(2.3f, false);
  Instrument horn = Lead(Wave::Square, 1500, 0);
  horn.gain = 0.22f;
  horn.vibratoRate = 6;
  horn.vibratoDepth = 0.25f;
  Play(t, horn, "G4 - F#4 - F4 - -", 0, 0.18);
  // The tune's seven steps of 0.18 s end at 1.26 s, where the slide from E4 to C4 takes over; the
  // bass reaches A2 and the kick falls at the same moment.
  t.Sweep(horn, 1.26, 0.6, Frequency(NoteNumber("E4")), Frequency(NoteNumber("C4")));
  Play(t, Bass(), "C3 - B2 - Bb2 - - A2 - - -", 0, 0.18);
  Instrument pad = Pad();
  pad.gain = 0.08f;
  Play(t, pad, "Eb4+G4+C5 - - - - - - - - -", 0, 0.18);
  t.Hit(Drum::Kick, 1.26, 0.8f);
  t.Echo(0.21f, 0.25f, 0.3f);
  return t.Mixdown(0.8f);
}

std::vector<float> ButtonPress() {
  Track t(0.14f, false);
  Instrument blip = Pluck(Wave::Triangle, 0.5f, 0);
  blip.envelope = {0.001f, 0.05f, 0.0f, 0.03f};
  t.Sweep(blip, 0, 0.04, 1250, 1850);
  Instrument body = Pluck(Wave::Sine, 0.3f, 0);
  body.envelope = {0.001f, 0.03f, 0.0f, 0.02f};
  t.Note(body, 0, 0.02, 620);
  return t.Mixdown(0.7f);
}

std::vector<float> CountDown() {
  Track t(0.4f, false);
  Instrument beep = Pluck(Wave::Square, 0.3f, 0);
  beep.envelope = {0.002f, 0.08f, 0.4f, 0.12f};
  beep.cutoff = 3500;
  t.Note(beep, 0, 0.16, 880);
  // Twice the beep's 880 Hz, so the bell doubles it an octave higher.
  t.Note(Pluck(Wave::Bell, 0.2f, 0), 0, 0.2, 1760);
  return t.Mixdown(0.75f);
}

std::vector<float> VirtualItemPurchase() {
  Track t(0.9f, false);
  Instrument coin = Pluck(Wave::Pulse, 0.28f, 0);
  coin.envelope = {0.001f, 0.2f, 0.35f, 0.25f};
  coin.cutoff = 6000;
  t.Note(coin, 0, 0.07, Frequency(NoteNumber("B5")));
  t.Note(coin, 0.07, 0.35, Frequency(NoteNumber("E6")));
  Instrument sparkle = Pluck(Wave::Bell, 0.12f, 0.4f);
  Play(t, sparkle, "E7 B6 G#6 E7", 0.1, 0.05);
  t.Echo(0.09f, 0.3f, 0.3f);
  return t.Mixdown(0.8f);
}

// One recipe serves three table entries, at 520, 610 and 715 Hz. The pitch sets only the metal
// note; the knock is the same in all of them.
std::vector<float> TopHit(float pitch) {
  Track t(0.45f, false);
  Instrument metal = Pluck(Wave::Metal, 0.5f, 0);
  metal.envelope = {0.0005f, 0.35f, 0.0f, 0.05f};
  metal.pitchDrop = 1.5f;
  metal.pitchDropTime = 0.02f;
  t.Note(metal, 0, 0.35, pitch);
  Instrument knock = Pluck(Wave::Noise, 0.35f, 0);
  knock.envelope = {0.0005f, 0.025f, 0.0f, 0.01f};
  knock.cutoff = 3000;
  t.Note(knock, 0, 0.02, 100);
  return t.Mixdown(0.85f);
}

std::vector<float> PocketFall() {
  Track t(1.0f, false);
  Instrument whistle = Pluck(Wave::Triangle, 0.35f, 0);
  whistle.envelope = {0.01f, 0.1f, 0.8f, 0.1f};
  whistle.vibratoRate = 9;
  whistle.vibratoDepth = 0.6f;
  t.Sweep(whistle, 0, 0.55, 950, 130);
  // The whistle ends at 0.55 s, and the kick and the rattle both come at 0.58 s, so these times
  // have to move together.
  t.Hit(Drum::Kick, 0.58, 1.0f);
  Instrument rattle = Pluck(Wave::Noise, 0.15f, 0);
  rattle.envelope = {0.002f, 0.2f, 0.0f, 0.1f};
  rattle.cutoff = 900;
  t.Note(rattle, 0.58, 0.2, 100);
  return t.Mixdown(0.85f);
}

std::vector<float> Blast() {
  Track t(1.6f, false);
  Instrument roar = Pluck(Wave::Noise, 0.9f, 0);
  roar.envelope = {0.001f, 1.1f, 0.0f, 0.3f};
  roar.cutoff = 260;
  roar.filterEnvelope = 18;
  roar.filterDecay = 0.12f;
  t.Note(roar, 0, 1.1, 100);
  Instrument boom = Pluck(Wave::Sine, 0.8f, 0);
  boom.envelope = {0.001f, 0.6f, 0.0f, 0.2f};
  t.Sweep(boom, 0, 0.6, 110, 32);
  Instrument crackle = Pluck(Wave::Noise, 0.12f, 0.3f);
  crackle.envelope = {0.001f, 0.04f, 0.0f, 0.02f};
  crackle.cutoff = 5000;
  // The i % 3 term makes the spacing uneven: the crackles start at 0.12, 0.223, 0.326, 0.39, 0.493
  // and 0.596 s. The last argument falls from 1 to 0.4.
  for (int i = 0; i < 6; ++i) t.Note(crackle, 0.12 + 0.09 * i + 0.013 * (i % 3), 0.03, 100, 1.0f - 0.12f * i);
  return t.Mixdown(0.9f);
}

}  // namespace

// Built on first use and constant afterwards, so workers may read it together. SoundBank takes its
// names from here. The digest is the key its cache file is checked with: a recipe that changes,
// directly or through a shared function such as Compose or Pad, needs a new one, or the old cached
// copy goes on being played.
const std::map<std::string, SoundRecipes::Recipe, std::less<>>& SoundRecipes::All() {
  static const std::map<std::string, Recipe, std::less<>> recipes{
      {"GameSplash", {GameSplash, 0x7bb35c11}},
      {"MenusMusic", {MenusMusic, 0xbdc1fb72}},
      {"GamePlayMusic", {GamePlayMusic, 0xa5e48ea8}},
      {"LevelComplete", {LevelComplete, 0xdadd5d43}},
      {"LevelFailed", {LevelFailed, 0x801db28e}},
      {"ButtonPress", {ButtonPress, 0xc5796e94}},
      {"CountDown", {CountDown, 0xba40a2be}},
      {"VirtualItemPurchase", {VirtualItemPurchase, 0x46bb5ed0}},
      {"TopHit1", {[] { return TopHit(520); }, 0xa7a88181}},
      {"TopHit2", {[] { return TopHit(610); }, 0x4de1470e}},
      {"TopHit3", {[] { return TopHit(715); }, 0x6dc1de6e}},
      {"PocketFall", {PocketFall, 0x589af82d}},
      {"Blast", {Blast, 0xdfe53a6c}},
  };
  return recipes;
}
