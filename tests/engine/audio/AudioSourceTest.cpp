/*
 * Checks how an audio source starts, times and stops its voices, with no sound device behind it.
 * The fixture builds a world holding one AudioSystem and one source on an object named "Speaker",
 * and each test then drives that source by stepping the world in sixtieths of a second. Because
 * clip lengths are known, expected results are plain frame counts. Two views are compared: what
 * the source reports about itself, and how many voices the system's backend still holds.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

// The references are bound in the constructor, which works because capture and world are declared,
// and so built, before audio and source. Moving world below them would make AddSystem run on an
// object that does not exist yet. With capture first, lines logged while the world is built or
// torn down still find it alive.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest()
      : audio(world.AddSystem<AudioSystem>()), source(world.CreateObject("Speaker").AddComponent<AudioSource>()) {}

  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // How many frames pass before the source stops playing.
  int FramesUntilSilent(int limit = 1000) {
    // The limit keeps a source that never stops, such as a looping one, from hanging the test: the
    // count then comes back as 1000 and the comparison fails.
    int frames = 0;
    while (source.isPlaying() && frames < limit) {
      world.Step(kFrame);
      ++frames;
    }
    return frames;
  }

  log::Capture capture;
  World world;
  AudioSystem& audio;
  AudioSource& source;
  AudioClipPtr halfSecond = AudioClip::Make("blip", Synth::Tone(Waveform::Sine, 440, 0.5f));
};

// Pitch divides the playing time: 0.5 s is 30 frames at pitch 1, 15 at pitch 2 and 60 at pitch
// 0.5.
struct PitchCase {
  float pitch;
  int frames;
};

class AudioSourcePitch : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase> {};

// The null backend has no device clock: only the frame time tells it when a half-second clip is over.
TEST_P(AudioSourcePitch, PlaysExactlyAsLongAsTheClipLastsAtItsPitch) {
  source.SetClip(halfSecond);
  source.SetPitch(GetParam().pitch);
  source.Play();
  ASSERT_TRUE(source.isPlaying());

  EXPECT_EQ(FramesUntilSilent(), GetParam().frames);
  // A source that ran out reports zero, not the clip's length.
  EXPECT_EQ(source.playbackTime(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioSourcePitch,
                         ::testing::Values(PitchCase{1, 30}, PitchCase{2, 15}, PitchCase{0.5f, 60}));

TEST_F(AudioSourceTest, PlaybackTimeFollowsRealTimeNotTheGameTimeScale) {
  source.SetClip(halfSecond);
  source.Play();
  world.time.scale = 0;  // a paused menu must not freeze its click sounds
  Steps(12);

  // 12 frames of 1/60 s make 0.2 s, although a time scale of 0 holds game time still.
  EXPECT_NEAR(source.playbackTime(), 0.2, 1e-6);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysOnAndWraps) {
  source.SetClip(halfSecond);
  source.SetLoop(true);
  source.Play();
  // 75 frames are 1.25 s: two full turns of the half-second clip and 0.25 s into the third.
  Steps(75);

  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.playbackTime(), 0.25, 1e-6);

  source.SetLoop(false);
  // Ending the loop lets the current turn finish instead of cutting it: 0.25 s is left, which is
  // 15 frames.
  EXPECT_EQ(FramesUntilSilent(), 15);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStartAndANewClipStopsTheOld) {
  source.SetClip(halfSecond);
  source.Play();
  Steps(20);
  source.Play();
  // A full 30 frames, where a Play that merely carried on would leave 10.
  EXPECT_EQ(FramesUntilSilent(), 30);

  source.Play();
  source.SetClip(AudioClip::Make("other", Synth::Silence(1)));
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.backend().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndThePlayedClip) {
  source.SetClip(halfSecond);
  source.Play();
  source.PlayOneShot(halfSecond);
  Steps(10);
  source.PlayOneShot(halfSecond, 0.5f);

  // The played clip and two one-shots. The first two voices began together and end at frame 30;
  // the third began at frame 10 and ends at frame 40.
  EXPECT_EQ(source.voiceCount(), 3u);
  Steps(20);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.voiceCount(), 1u);  // the later one-shot has a third of a second left
  Steps(10);
  EXPECT_EQ(source.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotsAloneDoNotCountAsPlaying) {
  source.PlayOneShot(halfSecond);

  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.voiceCount(), 1u);
}

struct SilencingCase {
  const char* name;
  void (*silence)(World&, AudioSource&);
};

class AudioSourceSilenced : public AudioSourceTest, public ::testing::WithParamInterface<SilencingCase> {};

TEST_P(AudioSourceSilenced, StopsEveryVoiceOfTheSource) {
  source.SetClip(halfSecond);
  source.SetLoop(true);
  source.Play();
  source.PlayOneShot(halfSecond);
  // One looping voice and one one-shot with 30 frames to go. Neither could end by itself within
  // the single step below, so a count of zero must come from the silencing call.
  ASSERT_EQ(audio.backend().VoiceCount(), 2u);

  GetParam().silence(world, source);
  world.Step(kFrame);

  EXPECT_EQ(audio.backend().VoiceCount(), 0u);
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// SilencingCase; whatever they need has to arrive through the two parameters.
INSTANTIATE_TEST_SUITE_P(
    Ways, AudioSourceSilenced,
    ::testing::Values(SilencingCase{"Stop", [](World&, AudioSource& s) { s.Stop(); }},
                      SilencingCase{"Disable", [](World&, AudioSource& s) { s.SetEnabled(false); }},
                      SilencingCase{"Deactivate", [](World&, AudioSource& s) { s.gameObject().SetActive(false); }},
                      SilencingCase{"DestroyObject", [](World& w, AudioSource& s) { w.Destroy(s.gameObject()); }},
                      SilencingCase{"DestroySource", [](World& w, AudioSource& s) { w.Destroy(s); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, ADisabledSourceWarnsAndStaysSilent) {
  source.SetClip(halfSecond);
  source.SetEnabled(false);
  source.Play();

  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.backend().VoiceCount(), 0u);
  EXPECT_TRUE(capture.Contains("AudioSource on 'Speaker' cannot play 'blip': the source is disabled"));
}

TEST_F(AudioSourceTest, AppPauseHoldsEverySound) {
  source.SetClip(halfSecond);
  source.Play();
  Steps(6);
  world.SetAppPaused(true);
  Steps(100);

  // Only the 6 frames before the pause count, giving 0.1 s. The 100 paused frames use up none of
  // the clip, so 30 - 6 = 24 remain after resuming.
  EXPECT_NEAR(source.playbackTime(), 0.1, 1e-6);
  world.SetAppPaused(false);
  EXPECT_EQ(FramesUntilSilent(), 24);
}

TEST(AudioSystem, WithoutADeviceTheGameRunsOnAndSaysSoOnce) {
  log::Capture capture;
  World world;
  AudioSystem& audio = world.AddSystem<AudioSystem>(nullptr, "ALSA could not open the device");
  AudioSource& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
  source.SetClip(AudioClip::Make("blip", Synth::Silence(0.1f)));
  source.Play();
  for (int i = 0; i < 3; ++i) world.Step(kFrame);

  EXPECT_FALSE(audio.audible());
  EXPECT_EQ(capture.Count("Sound is off"), 1u);
  // The lines are kept in a local so that begin, end and the iterator found all belong to one
  // container that outlives the checks.
  auto lines = capture.Lines();
  auto line =
      std::find_if(lines.begin(), lines.end(), [](const LogLine& l) { return l.text.starts_with("Sound is off"); });
  ASSERT_NE(line, lines.end());
  EXPECT_EQ(line->text, "Sound is off: ALSA could not open the device");
  EXPECT_EQ(line->level, LogLevel::Warning);
  // The clip lasts 0.1 s, or 6 frames, so after 3 it must still be running even though nobody can
  // hear it.
  EXPECT_TRUE(source.isPlaying());
}

// A scene's music source starts by itself: at its creation step, which for an object authored inactive is its
// first activation.
TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipAtTheCreationStepAndAPlainSourceStaysSilent) {
  GameObject& object = world.CreateObject("Music");
  // Deactivated before the component is added, so the creation step has not run when the clip and
  // playOnAwake are set.
  object.SetActive(false);
  auto& music = object.AddComponent<AudioSource>();
  music.SetClip(halfSecond);
  music.SetLoop(true);
  music.playOnAwake = true;
  auto& plain = object.AddComponent<AudioSource>();
  plain.SetClip(halfSecond);
  EXPECT_FALSE(music.isPlaying());
  object.SetActive(true);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(plain.isPlaying());
  // Twice the clip's length, so a source that ignored the loop flag would have fallen silent.
  Steps(60);
  EXPECT_TRUE(music.isPlaying()) << "it loops";
}

}  // namespace
}  // namespace engine
