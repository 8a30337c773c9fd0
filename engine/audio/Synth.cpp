/*
 * Builds clips as vectors of float samples at one sample rate. Sources create a buffer sized by
 * Frames, with Tone being a Sweep whose two ends are equal, and the shaping calls take a buffer by
 * value, change it and return it, so recipes can nest and moved buffers are reused. Mix sums its
 * parts through Overlay, and Normalize takes its factor from Peak and applies it through Gain. No
 * state outlives a call.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace engine {

namespace {

// `phase` counts cycles, not radians, and Sweep keeps it to the fractional part. The offsets in
// triangle and saw move their zero crossing to phase 0: triangle gives 4 * |0.75 - 0.5| - 1 = 0
// there and peaks at phase 0.25.
float Wave(Waveform wave, double phase) {
  switch (wave) {
    case Waveform::Sine:
      return float(std::sin(2 * std::numbers::pi * phase));
    case Waveform::Square:
      return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle:
      return float(4 * std::abs(std::fmod(phase + 0.75, 1.0) - 0.5) - 1);
    case Waveform::Saw:
      return float(2 * std::fmod(phase + 0.5, 1.0) - 1);
  }
  return 0;
}

// The frequency at `t` of [0, 1] through a sweep: exponential between positive ends, linear otherwise.
double SweepHz(double from, double to, double t) {
  // A ratio needs both ends above zero. From 220 to 880 Hz, t = 0.5 gives 220 * 4^0.5 = 440, one
  // octave up.
  if (from > 0 && to > 0) return from * std::pow(to / from, t);
  return from + (to - from) * t;
}

}  // namespace

size_t Synth::Frames(float seconds) {
  // Written as a negated test so NaN also gives zero frames, along with zero and negative times.
  if (!(seconds > 0)) return 0;
  return size_t(std::lround(double(seconds) * kSampleRate));
}

float Synth::NoteHz(int note) { return float(440.0 * std::pow(2.0, (note - 69) / 12.0)); }

Synth::Samples Synth::Silence(float seconds) { return Samples(Frames(seconds), 0.0f); }

Synth::Samples Synth::Tone(Waveform wave, float hz, float seconds, float amplitude) {
  return Sweep(wave, hz, hz, seconds, amplitude);
}

Synth::Samples Synth::Sweep(Waveform wave, float fromHz, float toHz, float seconds, float amplitude) {
  Samples out(Frames(seconds));
  double phase = 0;
  // Puts t = 1 on the last sample; the 1.0 avoids dividing by zero for a single sample.
  double last = out.size() > 1 ? double(out.size() - 1) : 1.0;
  // At a steady pitch the sweep's frequency is exactly fromHz at every sample (pow(1, t) is 1), so the step is
  // worked out once instead of a pow() per sample; the samples are the same.
  const bool steady = fromHz == toHz;
  const double steadyStep = double(fromHz) / kSampleRate;
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = amplitude * Wave(wave, phase);
    phase += steady ? steadyStep : SweepHz(fromHz, toHz, double(i) / last) / kSampleRate;
    // Dropping whole cycles keeps Wave in its range and stops precision fading as a long clip runs
    // on.
    phase -= std::floor(phase);
  }
  return out;
}

Synth::Samples Synth::Noise(float seconds, uint64_t seed, float amplitude) {
  Samples out(Frames(seconds));
  Random random(seed);
  for (float& s : out) s = amplitude * random.Range(-1.0f, 1.0f);
  return out;
}

Synth::Samples Synth::ApplyAdsr(Samples samples, const Adsr& envelope) {
  const double n = double(samples.size());
  if (n == 0) return samples;
  double attack = std::max(0.0, double(envelope.attack) * kSampleRate);
  double decay = std::max(0.0, double(envelope.decay) * kSampleRate);
  double release = std::max(0.0, double(envelope.release) * kSampleRate);
  double timed = attack + decay + release;
  if (timed > n) {
    // With 1000 samples and stages of 500, 1000 and 500 frames, shrink is 0.5 and they become 250,
    // 500 and 250.
    double shrink = n / timed;
    attack *= shrink;
    decay *= shrink;
    release *= shrink;
  }
  const double sustain = std::clamp(double(envelope.sustain), 0.0, 1.0);
  auto held = [&](double i) {
    // A zero-length attack or decay never passes its test, so neither division can be by zero.
    if (i < attack) return i / attack;
    if (i < attack + decay) return 1 - (1 - sustain) * (i - attack) / decay;
    return sustain;
  };
  const double releaseStart = n - release;
  // The release falls from whatever level the envelope has at that point, so there is no jump
  // where it begins.
  const double releaseFrom = held(releaseStart);
  for (size_t i = 0; i < samples.size(); ++i) {
    double level;
    if (release > 0 && double(i) >= releaseStart) {
      // Reaches zero on the last sample itself, so the clip never ends on a click.
      double span = std::max(1.0, n - 1 - releaseStart);
      level = releaseFrom * std::max(0.0, (n - 1 - double(i)) / span);
    } else {
      level = held(double(i));
    }
    samples[i] = float(samples[i] * level);
  }
  return samples;
}

Synth::Samples Synth::Decay(Samples samples, float sharpness) {
  if (samples.empty()) return samples;
  const double k = sharpness;
  const double last = samples.size() > 1 ? double(samples.size() - 1) : 1.0;
  // For k = 6 this is about 0.0025, the residue that is subtracted below. A sharpness of zero or
  // less takes the straight line instead.
  const double floor = k > 0 ? std::exp(-k) : 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    double x = double(i) / last;
    // Shifted and rescaled so the curve meets exact silence at the end instead of a small residue.
    double level = k > 0 ? (std::exp(-k * x) - floor) / (1 - floor) : 1 - x;
    samples[i] = float(samples[i] * level);
  }
  return samples;
}

Synth::Samples Synth::FadeOut(Samples samples, float seconds) {
  // A fade longer than the clip covers the whole clip. Five faded samples get gains 1, 0.75, 0.5,
  // 0.25 and 0.
  size_t fade = std::min(Frames(seconds), samples.size());
  if (fade == 0) return samples;
  size_t start = samples.size() - fade;
  double span = fade > 1 ? double(fade - 1) : 1.0;
  for (size_t i = start; i < samples.size(); ++i) samples[i] = float(samples[i] * (1 - double(i - start) / span));
  return samples;
}

Synth::Samples Synth::Gain(Samples samples, float gain) {
  for (float& s : samples) s *= gain;
  return samples;
}

Synth::Samples Synth::Normalize(Samples samples, float peak) {
  float loudest = Peak(samples);
  // Silent and empty clips both have a peak of 0, which must not become a divisor.
  if (loudest <= 0) return samples;
  return Gain(std::move(samples), peak / loudest);
}

Synth::Samples Synth::Mix(const std::vector<Samples>& parts) {
  Samples out;
  // Sums are not clipped here, so parts at full level can exceed 1 until Normalize or Gain brings
  // them down.
  for (const Samples& part : parts) out = Overlay(std::move(out), part, 0);
  return out;
}

Synth::Samples Synth::Overlay(Samples base, const Samples& part, float atSeconds, float gain) {
  size_t at = Frames(atSeconds);
  // A part of 50 samples placed at frame 80 of a 100-sample base grows it to 130, with silence
  // filling any gap.
  if (base.size() < at + part.size()) base.resize(at + part.size(), 0.0f);
  for (size_t i = 0; i < part.size(); ++i) base[at + i] += gain * part[i];
  return base;
}

Synth::Samples Synth::Concat(const std::vector<Samples>& parts) {
  Samples out;
  size_t total = 0;
  for (const Samples& part : parts) total += part.size();
  out.reserve(total);
  for (const Samples& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

float Synth::Peak(const Samples& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

}  // namespace engine
