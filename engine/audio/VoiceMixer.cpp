/*
 * Keeps a list of playing voices, each with a position in clip frames, and sums them into one
 * float per output frame. Mix produces sound and moves the voices as it goes, while Advance moves
 * them by elapsed time without sound; both go through Move, so a clip ends by the same rule either
 * way. Callers hold ids rather than pointers, and a call with the id of a finished voice does
 * nothing.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Frame steps add up in floating point (a 1/50 s frame is a hair under 882 frames); without slack a clip would
// sometimes end one game frame late.
constexpr double kEndSlack = 1e-2;

// NaN would pass through clamp and spoil the whole mix, so any non-finite volume becomes silence.
float SaneVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

// The lower bound keeps pitch above zero, so a playing voice always moves forward.
float SanePitch(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, 1.0f / 16, 16.0f) : 1.0f; }

}  // namespace

VoiceId VoiceMixer::Play(AudioClipPtr clip, const VoiceSettings& settings) {
  // MixVoice reads a sample before it checks for the end, and Move divides by the length, so an
  // empty clip must never become a voice.
  if (!clip || clip->frames() == 0) return 0;
  if (voices_.size() >= kMaxVoices) {
    // The list is in start order, so the first one-shot found is the oldest. Loops are never
    // pushed out.
    auto oneShot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    if (oneShot == voices_.end()) {
      log::Warning("Sound '{}' not played: all {} voices loop", clip->name(), kMaxVoices);
      return 0;
    }
    voices_.erase(oneShot);
  }
  VoiceId id = nextId_++;
  // Id 0 means "no voice", so the counter skips it when it wraps.
  if (nextId_ == 0) nextId_ = 1;
  voices_.push_back({id, std::move(clip), 0.0, SaneVolume(settings.volume), SanePitch(settings.pitch), settings.loop});
  return id;
}

void VoiceMixer::Stop(VoiceId voice) {
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void VoiceMixer::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = SaneVolume(volume);
}

void VoiceMixer::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Find(voice)) v->pitch = SanePitch(pitch);
}

void VoiceMixer::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

double VoiceMixer::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->position / AudioClip::kSampleRate : 0.0;
}

void VoiceMixer::SetMasterVolume(float volume) { master_ = SaneVolume(volume); }

void VoiceMixer::Mix(float* out, size_t frames) {
  std::fill(out, out + frames, 0.0f);
  // The buffer is already zeroed, so a pause gives silence and each voice keeps its place.
  if (paused_) return;
  std::erase_if(voices_, [&](Voice& v) { return !MixVoice(v, v.volume * master_, out, frames); });
  // Clipping waits until all voices are in: 0.8 + 0.7 - 0.9 gives 0.6, which clipping along the
  // way would change.
  for (size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void VoiceMixer::Advance(double seconds) {
  if (paused_ || !(seconds > 0)) return;
  std::erase_if(voices_, [&](Voice& v) { return !Move(v, seconds * AudioClip::kSampleRate * v.pitch); });
}

// The pointer is good only until voices_ next changes, since adding or erasing can move the
// elements.
VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) {
  if (voice == 0) return nullptr;
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) const { return const_cast<VoiceMixer*>(this)->Find(voice); }

bool VoiceMixer::Move(Voice& voice, double frames) {
  const double length = double(voice.clip->frames());
  voice.position += frames;
  if (voice.position + kEndSlack < length) return true;
  if (!voice.loop) return false;
  // Keeps the overshoot so the loop stays in time: position 103.5 in a 100-frame clip becomes 3.5.
  voice.position = std::fmod(voice.position, length);
  // A remainder within the slack of the end counts as a full turn. Every true return thus leaves
  // the position inside the clip, which MixVoice needs for its index.
  if (voice.position + kEndSlack >= length) voice.position = 0;
  return true;
}

bool VoiceMixer::MixVoice(Voice& voice, float gain, float* out, size_t frames) {
  const std::vector<float>& samples = voice.clip->samples();
  const size_t length = samples.size();
  for (size_t f = 0; f < frames; ++f) {
    // Position 2.25 takes sample 2 and a quarter of the step to sample 3: 0.4 and 0.8 give 0.5.
    size_t at = size_t(voice.position);
    float frac = float(voice.position - double(at));
    float here = samples[at];
    // A looping voice blends its last sample into its first; a one-shot fades into the silence after it.
    float next = at + 1 < length ? samples[at + 1] : (voice.loop ? samples[0] : 0.0f);
    out[f] += gain * (here + frac * (next - here));
    if (!Move(voice, voice.pitch)) return false;
  }
  return true;
}

}  // namespace engine
