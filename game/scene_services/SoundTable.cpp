/*
 * Turns recipes in a JSON file into finished audio clips. Load collects one job per sound plus the
 * two music tracks, and Synthesize renders each job, through Music when the recipe has notes and
 * through Layer otherwise. The jobs run in parallel and share only the parsed document, which they
 * read. Errors carry the path of the entry at fault, passed down as 'where'.
 */
#include "game/scene_services/SoundTable.h"

#include <cstdint>
#include <exception>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/Synth.h"
#include "engine/core/InParallel.h"
#include "engine/core/LoadError.h"
#include "engine/storage/Json.h"

namespace game {

namespace {

using engine::Json;
using engine::Synth;
using nlohmann::json;

engine::Waveform WaveOf(const std::string& text, const std::string& where) {
  if (text == "sine") return engine::Waveform::Sine;
  if (text == "square") return engine::Waveform::Square;
  if (text == "triangle") return engine::Waveform::Triangle;
  if (text == "saw") return engine::Waveform::Saw;
  throw engine::LoadError(where + ": key 'wave': unknown wave '" + text + "' (sine, square, triangle, saw, noise)");
}

// The negated test also refuses NaN, which a plain 'v <= 0' would let through.
float Positive(const json& obj, const char* key, const std::string& where) {
  const float v = Json::RequireFloat(obj, key, where);
  if (!(v > 0)) throw engine::LoadError(where + ": key '" + key + "': must be above 0");
  return v;
}

// Every clip is synthesized whole at start, so an absurd length or tempo would exhaust memory there.
constexpr float kMaxSoundSeconds = 10;
constexpr float kMaxMusicSeconds = 300;
constexpr float kMinBpm = 20;
constexpr float kMaxBpm = 400;

// Both ends are allowed. Layer and Music call Positive first where zero must be refused with its
// own message.
float Within(float value, const char* key, float least, float most, const std::string& where) {
  if (!(value >= least && value <= most))
    throw engine::LoadError(fmt::format("{}: key '{}': {} is out of range ({} to {})", where, key, value, least, most));
  return value;
}

// Checked at 64 bits before narrowing: 4294967356 would otherwise wrap to 60 and pass as a valid
// note.
int Note(const json& value, const std::string& where) {
  if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 127)
    throw engine::LoadError(where + ": expected a note number from 0 to 127, got " + value.dump());
  return int(value.get<int64_t>());
}

// One layer: a tone (optionally sweeping) or noise, shaped by an envelope, placed at an offset.
Synth::Samples Layer(const json& layer, const std::string& where, uint64_t seed) {
  const std::string wave = Json::RequireString(layer, "wave", where);
  const float seconds = Within(Positive(layer, "seconds", where), "seconds", 0, kMaxSoundSeconds, where);
  const float gain = Json::GetFloat(layer, "gain", 1);
  Synth::Samples samples;
  if (wave == "noise") {
    // The caller's seed differs for each layer and is the same on every run, so noise layers
    // differ from each other yet sound alike at each start. A 'seed' key overrides it.
    samples = Synth::Noise(seconds, uint64_t(Json::GetInt(layer, "seed", int(seed))), gain);
  } else {
    const float hz = Positive(layer, "hz", where);
    // Defaults to hz, so a layer without 'toHz' takes the plain tone branch below.
    const float toHz = Json::GetFloat(layer, "toHz", hz);
    if (!(toHz > 0)) throw engine::LoadError(where + ": key 'toHz': must be above 0");
    samples = toHz != hz ? Synth::Sweep(WaveOf(wave, where), hz, toHz, seconds, gain)
                         : Synth::Tone(WaveOf(wave, where), hz, seconds, gain);
  }
  const std::string envelope = Json::GetString(layer, "envelope", "decay");
  if (envelope == "decay") {
    samples = Synth::Decay(std::move(samples), Json::GetFloat(layer, "sharpness", 6));
  } else if (envelope == "adsr") {
    engine::Adsr adsr;
    // Each envelope value left out of the recipe keeps the default from engine::Adsr.
    adsr.attack = Json::GetFloat(layer, "attack", adsr.attack);
    adsr.decay = Json::GetFloat(layer, "decay", adsr.decay);
    adsr.sustain = Json::GetFloat(layer, "sustain", adsr.sustain);
    adsr.release = Json::GetFloat(layer, "release", adsr.release);
    samples = Synth::ApplyAdsr(std::move(samples), adsr);
  } else if (envelope != "none") {
    throw engine::LoadError(where + ": key 'envelope': unknown envelope '" + envelope + "' (decay, adsr, none)");
  }
  return samples;
}

// A loop of notes (MIDI numbers, 0 = rest) at a tempo, with an optional bass line of one note per bar.
Synth::Samples Music(const json& recipe, const std::string& where) {
  const float bpm = Within(Positive(recipe, "bpm", where), "bpm", kMinBpm, kMaxBpm, where);
  // Seconds per beat: 0.5 at 120 bpm.
  const float beat = 60.f / bpm;
  const engine::Waveform lead = WaveOf(Json::GetString(recipe, "wave", "triangle"), where);
  const json& notes = Json::RequireArray(recipe, "notes", where);
  if (notes.empty()) throw engine::LoadError(where + ": key 'notes': must hold at least one note");
  const float noteBeats = Json::GetFloat(recipe, "noteBeats", 0.5f);
  const float leadGain = Json::GetFloat(recipe, "gain", 0.35f);
  // Sixteen notes of half a beat at 120 bpm give 16 * 0.5 * 0.5 = 4 seconds.
  const float length = float(notes.size()) * noteBeats * beat;
  // Must come before Silence, which allocates the whole track. A negative noteBeats would give a
  // negative length that passes the upper limit, so its sign is tested separately.
  if (!(noteBeats > 0) || !(length <= kMaxMusicSeconds))
    throw engine::LoadError(fmt::format("{}: key 'noteBeats': {} notes of {} beats at {} bpm last {} s, beyond {} s",
                                        where, notes.size(), noteBeats, bpm, length, kMaxMusicSeconds));
  Synth::Samples track = Synth::Silence(length);
  for (size_t i = 0; i < notes.size(); ++i) {
    const int note = Note(notes[i], where + ": notes[" + std::to_string(i) + "]");
    // A rest adds no tone but still takes up its time, because each start is worked out from the
    // index.
    if (note <= 0) continue;
    engine::Adsr adsr{0.01f, 0.08f, 0.5f, 0.06f};
    // The tone fills 95% of its slot, leaving a short gap before the next: 0.2375 of 0.25 seconds
    // for half a beat at 120 bpm.
    auto tone = Synth::ApplyAdsr(Synth::Tone(lead, Synth::NoteHz(note), noteBeats * beat * 0.95f, leadGain), adsr);
    track = Synth::Overlay(std::move(track), tone, float(i) * noteBeats * beat);
  }
  const json& bass = Json::GetArray(recipe, "bass");
  const float barBeats = Json::GetFloat(recipe, "bassBeats", 4);
  // The range applies to seconds per bar, not beats. The lower bound keeps the start times moving
  // forward, which the stop at the track's end relies on.
  if (!bass.empty()) Within(barBeats * beat, "bassBeats", 0.001f, kMaxMusicSeconds, where);
  for (size_t i = 0; i < bass.size(); ++i) {
    const int bassNote = Note(bass[i], where + ": bass[" + std::to_string(i) + "]");
    const float at = float(i) * barBeats * beat;
    // Bars starting at or after the end of the lead are dropped: with 2 second bars on a 4 second
    // track, notes at 0 and 2 play and the one at 4 does not.
    if (at >= length) break;
    engine::Adsr adsr{0.02f, 0.2f, 0.6f, 0.1f};
    auto tone = Synth::ApplyAdsr(
        Synth::Tone(engine::Waveform::Sine, Synth::NoteHz(bassNote), barBeats * beat * 0.9f, 0.4f), adsr);
    track = Synth::Overlay(std::move(track), tone, at);
  }
  return Synth::Normalize(std::move(track), 0.6f);
}

}  // namespace

// The 'notes' key decides the kind; when it is present, any 'layers' are ignored. Called from
// several threads at once by Load, so it must not touch shared state.
engine::AudioClipPtr SoundTable::Synthesize(const std::string& name, const json& recipe, const std::string& where) {
  if (recipe.contains("notes")) return engine::AudioClip::Make(name, Music(recipe, where));
  const json& layers = Json::RequireArray(recipe, "layers", where);
  if (layers.empty()) throw engine::LoadError(where + ": key 'layers': must hold at least one layer");
  Synth::Samples clip;
  for (size_t i = 0; i < layers.size(); ++i) {
    const std::string at = where + ": layers[" + std::to_string(i) + "]";
    if (!layers[i].is_object()) throw engine::LoadError(at + ": expected an object");
    auto layer = Layer(layers[i], at, 0x50c1a1 + i);
    // Layers may overlap or leave gaps, since each is placed from the start of the clip and not
    // after the one before.
    const float offset = Within(Json::GetFloat(layers[i], "at", 0), "at", 0, kMaxSoundSeconds, at);
    clip = Synth::Overlay(std::move(clip), layer, offset);
  }
  // Layers are summed, so the level is set once on the finished mix.
  return engine::AudioClip::Make(name, Synth::Normalize(std::move(clip), Json::GetFloat(recipe, "peak", 0.8f)));
}

SoundTable SoundTable::Load(const std::filesystem::path& file) {
  const json doc = Json::ParseFile(file);
  const std::string fileName = file.filename().string();
  // The entries are checked in order here and synthesized side by side after; an error reads as it would if each
  // were synthesized as soon as it was checked.
  struct Job {
    std::string name;
    // Points into the parsed document, which must stay alive and unchanged until the jobs are
    // done.
    const json* recipe;
    std::string where;
  };
  std::vector<Job> jobs;
  std::exception_ptr broken;
  try {
    const json& sounds = Json::RequireArray(doc, "sounds", fileName);
    for (size_t i = 0; i < sounds.size(); ++i) {
      const std::string where = fileName + ": sounds[" + std::to_string(i) + "]";
      if (!sounds[i].is_object()) throw engine::LoadError(where + ": expected an object");
      const std::string name = Json::RequireString(sounds[i], "name", where);
      jobs.push_back({name, &sounds[i], where + " '" + name + "'"});
    }
    const json& music = Json::RequireObject(doc, "music", fileName);
    // The music jobs go last, stage before boss; the end of Load finds them by that position.
    jobs.push_back({"stage", &Json::RequireObject(music, "stage", fileName + ": music"), fileName + ": music.stage"});
    jobs.push_back({"boss", &Json::RequireObject(music, "boss", fileName + ": music"), fileName + ": music.boss"});
  } catch (const engine::LoadError&) {
    // Held back so the entries before it are still synthesized: if sounds[0] has an unknown wave
    // and sounds[2] has no name, the wave is reported.
    broken = std::current_exception();
  }
  // Sized in advance so each job writes only its own element, with no lock and no reallocation.
  std::vector<engine::AudioClipPtr> clips(jobs.size());
  engine::InParallel(jobs.size(), [&](size_t i) { clips[i] = Synthesize(jobs[i].name, *jobs[i].recipe, jobs[i].where); });
  // Past this point both music jobs exist, so subtracting 2 from the size below cannot wrap.
  if (broken) std::rethrow_exception(broken);

  SoundTable table;
  // Repeated names are kept: the sound manager warns about them and keeps the first.
  for (size_t i = 0; i + 2 < jobs.size(); ++i) table.sounds.push_back({jobs[i].name, clips[i]});
  // With 5 jobs, 0 to 2 are sounds, 3 is the stage track and 4 the boss track.
  table.stageMusic = clips[clips.size() - 2];
  table.bossMusic = clips.back();
  return table;
}

}  // namespace game
