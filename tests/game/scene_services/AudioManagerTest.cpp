/*
 * Plays sounds through the audio manager in a small built scene and checks which pooled sound
 * object each one gets, its volume, place and clip, and when it goes back to the pool. The fixture
 * builds a two-copy pool, the sound table, a volume slider and an object to follow before each
 * test. Its helpers read the pool itself: active children of the holder are sounds in use, and the
 * queue shows what has come back. The last test uses the real battle scene instead and loads it
 * twice.
 */
#include "game/scene_services/AudioManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ServiceScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/scene_services/AudioObject.h"
#include "game/scene_services/HapticManager.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::GameObject;
using engine::LogLevel;
using game::AudioManager;
using game::AudioObject;

// Constant samples: the null backend only counts them.
AudioClipPtr Clip(const std::string& name, double seconds) {
  return AudioClip::Make(name, std::vector<float>(size_t(seconds * AudioClip::kSampleRate), 0.2f));
}

class AudioManagerTest : public ::testing::Test {
 protected:
  // 0.09 s: over during the sixth frame after it starts.
  const AudioClipPtr gold = Clip("gold", 0.09);
  // Shares its table name with the clip above, so comparing clips tells which of the two entries
  // the manager kept.
  const AudioClipPtr otherGold = Clip("other gold", 0.5);
  const AudioClipPtr longSound = Clip("long", 2);

  void SetUp() override {
    LoadBuiltScene(driver, [this](engine::World& world) {
      AddPoolManager(world, {{"AudioObject", 2, [](GameObject& original) {
                                original.AddComponent<engine::AudioSource>();
                                original.AddComponent<AudioObject>();
                              }}});
      auto& audio = world.CreateObject("AudioManager").AddComponent<AudioManager>();
      // Loading this table logs one warning for the repeated name, which tests counting warnings
      // must allow for.
      audio.soundDataList = {{"골드", gold}, {"골드", otherGold}, {"긴소리", longSound}};
      audio.volumeSlider = world.CreateObject("EffectVolume").AddComponent<engine::Slider>();
      world.CreateObject("Follower");
    });
  }

  static AudioManager& Audio() { return *AudioManager::instance; }
  static engine::Slider& Slider() { return *Audio().volumeSlider; }

  // The sound objects handed out and not yet back, in the order their copies were made.
  static std::vector<AudioObject*> Playing() {
    std::vector<AudioObject*> out;
    // Copies stay children of the holder while in use, and waiting ones are inactive, so the
    // active flag alone separates the two.
    GameObject& holder = *PoolNamed("AudioObject").parentObject;
    for (size_t i = 0; i < holder.childCount(); ++i)
      if (holder.child(i).activeSelf()) out.push_back(holder.child(i).GetComponent<AudioObject>());
    return out;
  }
  // Throws because gtest's ASSERT macros need a function returning void; the exception still fails
  // the test and gives the count.
  static AudioObject& OnlyPlaying() {
    std::vector<AudioObject*> playing = Playing();
    if (playing.size() != 1) throw std::runtime_error(std::to_string(playing.size()) + " sounds are playing, not 1");
    return *playing.front();
  }
  // Gives 0 while the object is out, 1 after a proper return and 2 if it was queued twice.
  static size_t TimesQueued(const GameObject& object) {
    const auto& queue = PoolNamed("AudioObject").pool;
    return size_t(std::count_if(queue.begin(), queue.end(), [&](const auto& h) { return h.get() == &object; }));
  }

  HeadlessDriver driver;
};

TEST_F(AudioManagerTest, TwoSoundsInOneFrameUseTwoSoundObjects) {
  Audio().PlaySound({0, 0, 0}, "긴소리");
  Audio().PlaySound({0, 0, 0}, "긴소리");
  std::vector<AudioObject*> playing = Playing();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_NE(playing[0], playing[1]);
  for (AudioObject* sound : playing) EXPECT_TRUE(sound->audioSource->isPlaying());
}

TEST_F(AudioManagerTest, ASoundIsPlacedAtDepthMinusFiveWhateverTheCallerGave) {
  Audio().PlaySound({1, 2, 12}, "긴소리");
  EXPECT_EQ(OnlyPlaying().transform().position(), glm::vec3(1, 2, -5));
}

// The volume is fixed when a sound starts: 0.5 * 0.3 = 0.15 for the first, 1 * 0.3 = 0.3 for the
// second.
TEST_F(AudioManagerTest, TheSliderScalesNewSoundsOnly) {
  Slider().SetValue(0.5f);
  Audio().PlaySound({0, 0, 0}, "긴소리", 1, 0.3f);
  AudioObject& first = OnlyPlaying();
  EXPECT_FLOAT_EQ(first.audioSource->volume(), 0.15f);

  Slider().SetValue(1);
  // A frame passes so that a sound rereading the slider in its step would show up.
  driver.Frames(1);
  EXPECT_FLOAT_EQ(first.audioSource->volume(), 0.15f);
  Audio().PlaySound({0, 0, 0}, "긴소리", 1, 0.3f);
  ASSERT_EQ(Playing().size(), 2u);
  EXPECT_FLOAT_EQ(Playing()[1]->audioSource->volume(), 0.3f);
}

TEST_F(AudioManagerTest, AFollowingSoundTracksItsTargetAndGoesBackOnceWhenTheTargetIsGone) {
  GameObject& follower = driver.Get("Follower");
  Audio().PlaySound({0, 0, 0}, "긴소리", 1, 1, &follower);
  AudioObject& sound = OnlyPlaying();
  follower.transform().SetPosition({7, 8, 9});
  driver.Frames(1);
  // x and y come from the target, while its depth of 9 is ignored and the sound stays at -5.
  EXPECT_EQ(sound.transform().position(), glm::vec3(7, 8, -5));

  driver.world().Destroy(follower);
  driver.Frames(2);  // gone at the end of the first, noticed in the second
  EXPECT_FALSE(sound.gameObject().activeSelf());
  EXPECT_FALSE(sound.audioSource->isPlaying());
  EXPECT_EQ(TimesQueued(sound.gameObject()), 1u);
  // The clip lasts 2 s, so a return tied to its end would have come by now and queued the object a
  // second time.
  driver.Seconds(2.5);  // past the clip's own end
  EXPECT_EQ(TimesQueued(sound.gameObject()), 1u);
  EXPECT_EQ(CountLines(driver.log(), LogLevel::Warning), 1u) << "only the table's repeated name";
}

TEST_F(AudioManagerTest, ARepeatedNameInTheTableKeepsTheFirstAndWarnsOnce) {
  EXPECT_EQ(CountLines(driver.log(), LogLevel::Warning, "중복된 사운드 이름: 골드"), 1u);
  Audio().PlaySound({0, 0, 0}, "골드");
  EXPECT_EQ(OnlyPlaying().audioSource->clip(), gold);
}

TEST_F(AudioManagerTest, AnUnknownNameIsAWarningAndTakesNoSoundObject) {
  Audio().PlaySound({0, 0, 0}, "없는소리");
  EXPECT_EQ(CountLines(driver.log(), LogLevel::Warning, "사운드 '없는소리' 없음!"), 1u);
  EXPECT_TRUE(Playing().empty());
  EXPECT_EQ(PoolNamed("AudioObject").poolLength(), 2u);
}

// Five frames are 0.083 s, short of the clip's 0.09 s; the sixth reaches 0.1 s.
TEST_F(AudioManagerTest, ASoundObjectGoesBackTheFirstFrameItsClipIsOver) {
  Audio().PlaySound({0, 0, 0}, "골드");
  AudioObject& sound = OnlyPlaying();
  driver.Frames(5);
  EXPECT_TRUE(sound.gameObject().activeSelf());
  driver.Frames(1);
  EXPECT_FALSE(sound.gameObject().activeSelf());
  EXPECT_EQ(TimesQueued(sound.gameObject()), 1u);
  EXPECT_EQ(sound.gameObject().parent(), PoolNamed("AudioObject").parentObject.get());
}

// The managers of the real battle scene, loaded twice as a second visit to the scene would.
TEST(SceneManagers, SurviveASceneLoadAndALaterCopyNeverTakesOver) {
  HeadlessDriver driver;
  game::RegisterGameScenes(driver.world());
  driver.LoadScene(game::kBattleSceneName);
  driver.Frames(1);
  // Handles can be asked whether their object is still alive after the second load, which a plain
  // reference could not.
  engine::Handle<AudioManager> audio = AudioManager::instance;
  engine::Handle<game::HapticManager> haptic = game::HapticManager::instance;
  ASSERT_TRUE(audio && haptic);

  driver.LoadScene(game::kBattleSceneName);
  driver.Frames(1);
  EXPECT_TRUE(audio.alive());
  EXPECT_TRUE(haptic.alive());
  EXPECT_EQ(AudioManager::instance, audio);
  EXPECT_EQ(game::HapticManager::instance, haptic);
  EXPECT_EQ(driver.world().FindObjectsOfType<AudioManager>(true).size(), 1u);
  EXPECT_EQ(driver.world().FindObjectsOfType<game::HapticManager>(true).size(), 1u);
  // The kept manager plays on the new scene's sound objects.
  audio->PlaySound({0, 0, 0}, "골드");
  // One copy is out playing, so the waiting ones plus one make up all the holder's children.
  EXPECT_EQ(PoolNamed("AudioObject").poolLength() + 1, size_t(PoolNamed("AudioObject").parentObject->childCount()));
}

}  // namespace
}  // namespace test
