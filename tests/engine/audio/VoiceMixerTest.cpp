/*
 * Checks the mixer's output frame by frame, using short ramps whose sample values reveal which
 * position was read. Voices are started with a volume, a pitch and a loop flag, rendered into a
 * buffer, and then asked for their state.
 */
#include "engine/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

AudioClipPtr Ramp(size_t frames) {
  std::vector<float> samples(frames);
  for (size_t i = 0; i < frames; ++i) samples[i] = float(i) / float(frames);
  return AudioClip::Make("ramp", std::move(samples));
}

std::vector<float> Render(VoiceMixer& mixer, size_t frames) {
  // Filled with 99, a value no mix here produces, so a frame the mixer leaves unwritten shows up.
  std::vector<float> out(frames, 99.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(VoiceMixer, PitchResamplesWithLinearInterpolation) {
  VoiceMixer mixer;
  mixer.Play(Ramp(8), {1, 2, false});
  // Pitch 2 reads ramp frames 0, 2, 4 and 6, that is 0, 0.25, 0.5 and 0.75; then the clip is over.
  EXPECT_EQ(Render(mixer, 5), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 0}));

  mixer.Play(Ramp(8), {1, 0.5f, false});
  std::vector<float> slow = Render(mixer, 4);
  // At pitch 0.5 this reads position 0.5, midway between 0 and 0.125.
  EXPECT_FLOAT_EQ(slow[1], 0.0625f);
  EXPECT_FLOAT_EQ(slow[3], 0.1875f);
}

TEST(VoiceMixer, OneShotEndsAtItsLastFrameAndALoopWraps) {
  VoiceMixer mixer;
  VoiceId once = mixer.Play(Ramp(4), {1, 1, false});
  VoiceId looped = mixer.Play(Ramp(4), {0.5f, 1, true});

  std::vector<float> out = Render(mixer, 6);  // frame 3 sums to 1.125 and is clipped

  EXPECT_EQ(out, (std::vector<float>{0, 0.375f, 0.75f, 1, 0, 0.125f}));
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(looped));
  // Six frames through a clip of four leave the loop at frame 2.
  EXPECT_DOUBLE_EQ(mixer.Position(looped), 2.0 / AudioClip::kSampleRate);
}

TEST(VoiceMixer, ClipsTheSumAndSilencesWhilePaused) {
  VoiceMixer mixer;
  auto loud = AudioClip::Make("loud", std::vector<float>(100, 0.8f));
  mixer.Play(loud, {1, 1, true});
  mixer.Play(loud, {1, 1, true});
  EXPECT_EQ(Render(mixer, 2), (std::vector<float>{1, 1}));

  mixer.SetMasterVolume(0.25f);
  // The volume acts before clipping: (0.8 + 0.8) * 0.25 = 0.4, whereas clipping first would give
  // 0.25.
  EXPECT_EQ(Render(mixer, 1), (std::vector<float>{0.4f}));

  mixer.SetPaused(true);
  EXPECT_EQ(Render(mixer, 2), (std::vector<float>{0, 0}));
  mixer.Advance(1.0);
  mixer.SetPaused(false);
  // Two frames plus one were played; neither the paused render nor the paused Advance moved the
  // voice.
  EXPECT_DOUBLE_EQ(mixer.Position(1), 3.0 / AudioClip::kSampleRate);
}

TEST(VoiceMixer, AFullTableGivesUpItsOldestOneShotNotALoop) {
  VoiceMixer mixer;
  auto clip = Ramp(1000);
  VoiceId music = mixer.Play(clip, {1, 1, true});
  VoiceId oldest = mixer.Play(clip, {});
  for (size_t i = 2; i < VoiceMixer::kMaxVoices; ++i) mixer.Play(clip, {});

  VoiceId newest = mixer.Play(clip, {});

  EXPECT_EQ(mixer.VoiceCount(), VoiceMixer::kMaxVoices);
  EXPECT_TRUE(mixer.IsPlaying(music));
  EXPECT_FALSE(mixer.IsPlaying(oldest));
  EXPECT_TRUE(mixer.IsPlaying(newest));
}

}  // namespace
}  // namespace engine
