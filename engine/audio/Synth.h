#pragma once
// Makes sounds in code, since the game ships no sound files. Every function is pure and deterministic: noise comes
// from a seed, so the same recipe gives the same clip on every machine and in every test.
//
// Recipes read as nested calls, e.g. a coin chime of two sines dying away:
//   Synth::Decay(Synth::Mix({Synth::Tone(Waveform::Sine, 1318.5f, 0.25f),
//                            Synth::Tone(Waveform::Sine, 1975.5f, 0.25f, 0.5f)}), 7)
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

// Seconds and levels of an attack-decay-sustain-release envelope. When the sound is shorter than the three timed
// stages together, they shrink in proportion so the release still ends on silence.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.6f;
  float release = 0.05f;
};

class Synth {
 public:
  using Samples = std::vector<float>;
  static constexpr int kSampleRate = AudioClip::kSampleRate;

  static size_t Frames(float seconds);
  // The frequency of a MIDI note number; 69 is A4 at 440 Hz.
  static float NoteHz(int note);

  static Samples Silence(float seconds);
  // Every waveform starts at zero phase crossing (except square), so notes join without a jump.
  static Samples Tone(Waveform wave, float hz, float seconds, float amplitude = 1);
  // Glides exponentially, so each octave of the sweep takes the same time, as the ear hears pitch.
  static Samples Sweep(Waveform wave, float fromHz, float toHz, float seconds, float amplitude = 1);
  // White noise in [-amplitude, amplitude].
  static Samples Noise(float seconds, uint64_t seed, float amplitude = 1);

  static Samples ApplyAdsr(Samples samples, const Adsr& envelope);
  // Falls exponentially from full level to exact silence at the last sample; higher sharpness dies sooner.
  static Samples Decay(Samples samples, float sharpness = 6);
  static Samples FadeOut(Samples samples, float seconds);
  static Samples Gain(Samples samples, float gain);
  // Scales so the loudest sample is `peak`; silence stays silence.
  static Samples Normalize(Samples samples, float peak = 0.9f);

  // Sums the parts from their start; the result is as long as the longest.
  static Samples Mix(const std::vector<Samples>& parts);
  // Adds `part` into `base` from `atSeconds` on, lengthening `base` when the part runs past its end.
  static Samples Overlay(Samples base, const Samples& part, float atSeconds, float gain = 1);
  static Samples Concat(const std::vector<Samples>& parts);

  static float Peak(const Samples& samples);
};

}  // namespace engine
