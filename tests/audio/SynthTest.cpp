/*
 * Mixes one held note for each waveform and checks that its samples average out to almost zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/Synth.h"

namespace {

// Every wave, held, swings evenly about zero: the mix carries no constant offset.
TEST(SynthTest, HeldNotesOfEveryWaveHaveNoConstantOffset) {
  for (Synth::Wave wave :
       {Synth::Wave::Sine, Synth::Wave::Triangle, Synth::Wave::Saw, Synth::Wave::Square, Synth::Wave::Pulse}) {
    Synth::Track track(2, false);
    Synth::Instrument instrument;
    instrument.wave = wave;
    instrument.envelope = {0.001f, 0.01f, 1, 0.01f};
    track.Note(instrument, 0, 1.9, Synth::Frequency(57));
    std::vector<float> samples = track.Mixdown(0.9f);
    double sum = 0;
    for (float s : samples) sum += s;
    // Signs are kept in the sum, so equal swings cancel; the small allowance covers fades and a
    // last cycle cut short.
    EXPECT_LT(std::fabs(sum / static_cast<double>(samples.size())), 0.005) << static_cast<int>(wave);
  }
}

}  // namespace
