// What the battle asks of the scene's controller: the timed display, the damage number and the music change.
#include <gtest/gtest.h>

#include "BattleField.h"
#include "engine/audio/AudioSource.h"
#include "game/battle/Bat.h"

namespace test {
namespace {

class BattleControllerTest : public BattleField {};

TEST_F(BattleControllerTest, OneTimedDisplayRunsAtATimeAndANewOneCutsTheLastShort) {
  engine::GameObject& heal = *Game().healVolume;
  engine::GameObject& hit = *Game().HitVolume;
  Game().ActivateForSeconds(&heal, 1);
  EXPECT_TRUE(heal.activeSelf());
  Seconds(0.3);
  Game().ActivateForSeconds(&hit, 0.5f);
  EXPECT_FALSE(heal.activeSelf()) << "the heal overlay is cut short";
  EXPECT_TRUE(hit.activeSelf());
  Seconds(0.3);
  Game().ActivateForSeconds(&hit, 0.5f);
  EXPECT_TRUE(hit.activeSelf()) << "a second hit restarts the overlay";
  Seconds(0.45);
  EXPECT_TRUE(hit.activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(hit.activeSelf());
}

TEST_F(BattleControllerTest, TheMusicFadesOutSwitchesTrackAndFadesBackToTheSlidersVolume) {
  engine::AudioSource& music = *Game().bgmSource;
  Game().bgmVolumeSlider->SetValue(0.8f);
  music.SetVolume(0.8f);
  Game().BGMChange(true);
  Seconds(0.25);
  EXPECT_LT(music.volume(), 0.8f);
  EXPECT_GT(music.volume(), 0);
  Seconds(0.3);
  EXPECT_EQ(music.clip(), Game().BossBGM);
  EXPECT_TRUE(music.isPlaying());
  Game().bgmVolumeSlider->SetValue(0.3f);  // the change ends at the volume read when it began
  Seconds(1);
  EXPECT_FLOAT_EQ(music.volume(), 0.8f);

  Game().BGMChange(false);
  Seconds(0.2);
  Game().BGMChange(false);  // a change during a change replaces it
  Seconds(1.6);
  EXPECT_EQ(music.clip(), Game().stageBGM);
  EXPECT_FLOAT_EQ(music.volume(), 0.3f);
}

TEST_F(BattleControllerTest, ABatWithoutAPictureMakesNoLungeButItsBlowStillLands) {
  HoldFire();
  game::Enemy& bat = PlaceTough(game::EnemyType::SmallRange, WaveSpot({0, 0}, 5));
  bat.spriteRen = {};
  ASSERT_TRUE(StepUntil([&] { return Turret().currentHp < Turret().maxHp; }, 2));
  EXPECT_EQ(Logged(" 이(가) 공격했다!"), 0u);
  EXPECT_EQ(bat.transform().position(), WaveSpot({0, 0}, 5));
}

}  // namespace
}  // namespace test
