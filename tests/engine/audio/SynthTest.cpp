/*
 * Checks the sample buffers that Synth generates and shapes, by measuring them instead of
 * comparing them with stored sound. Tones and sweeps are judged by length, peak and number of sign
 * changes, and steady tones also against a formula written out here. Envelopes are applied to a
 * buffer of ones, so the result is the envelope itself. The remaining tests cover noise and the
 * ways of combining buffers.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace engine {
namespace {

using Samples = Synth::Samples;

// Counts sign changes between neighbours in [from, to). Zero counts as positive, so a wave that
// touches zero and goes negative gives one change, not two. The default end is cut to the buffer's
// size.
size_t SignChanges(const Samples& s, size_t from = 0, size_t to = SIZE_MAX) {
  size_t changes = 0;
  to = std::min(to, s.size());
  for (size_t i = from + 1; i < to; ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++changes;
  return changes;
}

Samples Flat(float seconds) { return Samples(Synth::Frames(seconds), 1.0f); }

// Uses at(), so a time past the end throws instead of reading outside the buffer.
float At(const Samples& s, float seconds) { return s.at(Synth::Frames(seconds)); }

struct WaveCase {
  Waveform wave;
  const char* name;
  friend std::ostream& operator<<(std::ostream& out, const WaveCase& c) { return out << c.name; }
};

class SynthWave : public ::testing::TestWithParam<WaveCase> {};

// Two sign changes per cycle for every shape: a wrong phase step shows as a wrong count.
TEST_P(SynthWave, HasTheLengthPeakAndFrequencyAsked) {
  Samples tone = Synth::Tone(GetParam().wave, 440, 1.0f, 0.5f);

  EXPECT_EQ(tone.size(), 44100u);
  EXPECT_NEAR(Synth::Peak(tone), 0.5f, 1e-3f);
  // 440 cycles with two changes each make 880; the tolerance of 2 allows for the buffer's ends.
  EXPECT_NEAR(double(SignChanges(tone)), 880.0, 2.0);
}

// The steady tone skips the sweep's per-sample pow(); every sample must still be the sweep formula's own.
TEST_P(SynthWave, ASteadyToneIsTheSweepFormulaSampleForSample) {
  for (float hz : {440.f, 1318.5f, 0.f}) {
    const Samples tone = Synth::Tone(GetParam().wave, hz, 0.3f, 0.7f);
    Samples reference(tone.size());
    double phase = 0;
    const double last = double(tone.size() - 1);
    for (size_t i = 0; i < reference.size(); ++i) {
      // Triangle and saw are shifted to start at zero like the sine. For the triangle, phase 0
      // gives 4 * |0.75 - 0.5| - 1 = 0, and phase 0.25 gives 4 * |0 - 0.5| - 1 = 1.
      const float value = GetParam().wave == Waveform::Sine     ? float(std::sin(2 * M_PI * phase))
                          : GetParam().wave == Waveform::Square ? (phase < 0.5 ? 1.0f : -1.0f)
                          : GetParam().wave == Waveform::Triangle
                              ? float(4 * std::abs(std::fmod(phase + 0.75, 1.0) - 0.5) - 1)
                              : float(2 * std::fmod(phase + 0.5, 1.0) - 1);
      reference[i] = 0.7f * value;
      const double from = hz, to = hz, t = double(i) / last;
      // The exponential form needs both ends above zero, since it divides by from; 0 Hz therefore
      // takes the linear branch and the phase stands still.
      phase += (from > 0 && to > 0 ? from * std::pow(to / from, t) : from + (to - from) * t) / Synth::kSampleRate;
      // Keeps the phase in [0, 1), which the square wave's test against 0.5 relies on.
      phase -= std::floor(phase);
    }
    // Exact equality with no tolerance: even a difference in rounding fails.
    ASSERT_EQ(tone, reference) << hz << " Hz";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SynthWave,
                         ::testing::Values(WaveCase{Waveform::Sine, "Sine"}, WaveCase{Waveform::Square, "Square"},
                                           WaveCase{Waveform::Triangle, "Triangle"}, WaveCase{Waveform::Saw, "Saw"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Synth, SweepGlidesExponentiallyBetweenItsEnds) {
  Samples sweep = Synth::Sweep(Waveform::Sine, 200, 800, 1.0f);
  const size_t tenMs = Synth::Frames(0.01f);

  // Cycles of 200 * 4^t over one second: 600 / ln 4 = 432.8; a linear glide would make 500.
  EXPECT_NEAR(double(SignChanges(sweep)), 2 * 432.8, 3.0);
  // Ten milliseconds near 200 Hz hold 2 cycles, so 4 changes; near 800 Hz they hold 8 cycles, so
  // 16.
  EXPECT_NEAR(double(SignChanges(sweep, 0, tenMs)), 4.0, 1.0);
  EXPECT_NEAR(double(SignChanges(sweep, sweep.size() - tenMs)), 16.0, 1.0);
}

TEST(Synth, AdsrRisesHoldsAndEndsOnSilence) {
  // Attack, decay, sustain level and release. At 0.15 s the decay is halfway from 1 to 0.5, hence
  // 0.75; the release covers 0.8 to 1.0 s, so at 0.9 s it is halfway from 0.5 to 0, hence 0.25.
  Samples env = Synth::ApplyAdsr(Flat(1.0f), {0.1f, 0.1f, 0.5f, 0.2f});

  EXPECT_FLOAT_EQ(env.front(), 0.0f);
  EXPECT_NEAR(At(env, 0.1f), 1.0f, 1e-3f);
  EXPECT_NEAR(At(env, 0.15f), 0.75f, 1e-3f);
  EXPECT_NEAR(At(env, 0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(At(env, 0.9f), 0.25f, 1e-3f);
  EXPECT_FLOAT_EQ(env.back(), 0.0f);
}

TEST(Synth, AdsrLongerThanTheSoundShrinksAndStillEndsOnSilence) {
  // The stages ask for 0.4 s and the sound has 0.05 s, yet the attack must still get near full
  // level.
  Samples env = Synth::ApplyAdsr(Flat(0.05f), {0.1f, 0.1f, 0.5f, 0.2f});

  EXPECT_EQ(env.size(), Synth::Frames(0.05f));
  EXPECT_LE(Synth::Peak(env), 1.0f);
  EXPECT_GT(Synth::Peak(env), 0.9f);
  EXPECT_FLOAT_EQ(env.back(), 0.0f);
}

TEST(Synth, DecayFallsSteadilyToExactSilence) {
  Samples env = Synth::Decay(Flat(0.5f), 6);

  EXPECT_FLOAT_EQ(env.front(), 1.0f);
  EXPECT_FLOAT_EQ(env.back(), 0.0f);
  // An exponential with rate 6 over the whole buffer stands at e^-3, about 0.05, in the middle.
  EXPECT_LT(env[env.size() / 2], 0.06f);
  for (size_t i = 1; i < env.size(); ++i) ASSERT_LE(env[i], env[i - 1]) << "at " << i;
}

TEST(Synth, NoiseIsTheSameForTheSameSeedOnly) {
  Samples a = Synth::Noise(0.1f, 7, 0.8f);

  EXPECT_EQ(a, Synth::Noise(0.1f, 7, 0.8f));
  EXPECT_NE(a, Synth::Noise(0.1f, 8, 0.8f));
  EXPECT_LE(Synth::Peak(a), 0.8f);
  EXPECT_GT(Synth::Peak(a), 0.7f);
  double sum = 0;
  for (float s : a) sum += s;
  EXPECT_NEAR(sum / double(a.size()), 0.0, 0.05);
}

TEST(Synth, MixOverlayAndConcatPlaceEveryPart) {
  Samples shortPart = Flat(0.1f);
  Samples longPart = Synth::Gain(Flat(0.2f), 0.5f);

  // The result is as long as the longest part. The sum 1 + 0.5 = 1.5 is kept, not clipped to 1.
  Samples mixed = Synth::Mix({shortPart, longPart});
  EXPECT_EQ(mixed.size(), longPart.size());
  EXPECT_FLOAT_EQ(mixed.front(), 1.5f);
  EXPECT_FLOAT_EQ(mixed.back(), 0.5f);

  Samples overlaid = Synth::Overlay(shortPart, shortPart, 0.05f, 0.25f);
  // The second part starts at 0.05 s and lasts 0.1 s, which stretches the result to 0.15 s; its
  // last stretch holds only the added 0.25.
  EXPECT_EQ(overlaid.size(), Synth::Frames(0.15f));
  EXPECT_FLOAT_EQ(At(overlaid, 0.01f), 1.0f);
  EXPECT_FLOAT_EQ(At(overlaid, 0.07f), 1.25f);
  EXPECT_FLOAT_EQ(overlaid.back(), 0.25f);

  Samples joined = Synth::Concat({shortPart, longPart});
  EXPECT_EQ(joined.size(), shortPart.size() + longPart.size());
  EXPECT_FLOAT_EQ(joined[shortPart.size() - 1], 1.0f);
  EXPECT_FLOAT_EQ(joined[shortPart.size()], 0.5f);

  EXPECT_FLOAT_EQ(Synth::Peak(Synth::Normalize(mixed, 0.9f)), 0.9f);
}

}  // namespace
}  // namespace engine
