#include "game/scenes/StageHudBuilder.h"

#include <string>

#include "engine/core/LoadError.h"
#include "engine/ui/CanvasGroup.h"
#include "game/battle/EnemyTable.h"
#include "game/game_flow/PanelShowAnimation.h"
#include "game/game_flow/StageManager.h"
#include "game/scenes/Art.h"
#include "game/scenes/BattleArt.h"
#include "game/scenes/BoardArt.h"
#include "game/scenes/BoardLayout.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;

// Over the battle field, between the gold counter and the speed button, above the fever bar.
constexpr glm::vec4 kChapterText{300, 22, 480, 64};
constexpr glm::vec4 kRoundSlider{330, 94, 400, 20};
constexpr glm::vec4 kBossIcon{742, 70, 68, 68};
constexpr glm::vec4 kWarningPanel{0, 330, 1080, 190};
constexpr glm::vec4 kClearPanel{140, 360, 800, 220};
constexpr glm::vec4 kNextPanel{240, 400, 600, 150};
constexpr glm::vec4 kFailPanel{240, 156, 600, 100};
constexpr glm::vec4 kRetryPanel{340, 548, 400, 130};

glm::vec2 SizeOf(glm::vec4 box) { return {box.z, box.w}; }

// A panel that the flow shows and hides, with its entrance.
GameObject& StagePanel(World& world, const char* name, GameObject& parent, glm::vec4 box, Color top, Color bottom,
                       const char* title, const char* subtitle, float showSeconds, bool pulse = false) {
  engine::Image& banner =
      ui::Panel(world, name, parent, box, Color::White(), board_art::Banner(world, SizeOf(box), top, bottom));
  banner.raycastTarget = false;
  GameObject& panel = banner.gameObject();
  const float titleHeight = subtitle ? box.w * 0.58f : box.w;
  ui::Label(world, "Title", panel, {0, 0, box.z, titleHeight}, title, titleHeight * 0.55f, Color::White(),
            engine::HAlign::Center, true);
  if (subtitle)
    ui::Label(world, "Subtitle", panel, {0, titleHeight - 8, box.z, box.w - titleHeight}, subtitle,
              (box.w - titleHeight) * 0.5f, Color::Rgb(0xf2f6ff));
  panel.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  auto& show = panel.AddComponent<PanelShowAnimation>();
  show.showSeconds = showSeconds;
  show.pulse = pulse;
  return Hidden(panel);
}

GameObject& SlotBarOf(GameObject& board) {
  GameObject* bar = board.FindChild("SlotBar");
  if (!bar) throw engine::LoadError("the stage slots need the board's slot bar 'SlotBar'");
  return *bar;
}

void RequireAutoMergeButton(GameObject& board) {
  if (!board.FindChild("AutoMergeButton"))
    throw engine::LoadError("the auto-merge lock needs the board's 'AutoMergeButton'");
}

}  // namespace

void BuildStageHud(BattleSceneParts& parts) {
  World& world = parts.world;
  StageManager* stage = world.FindObjectOfType<StageManager>(true);
  if (!stage) throw engine::LoadError("the stage HUD needs the scene's StageManager");
  GameObject& hud = parts.hud;

  stage->currentStageText = ui::Label(world, "CurrentStageText", hud, kChapterText, "CHAPTER 1-1", 46,
                                      Color::White(), engine::HAlign::Center, true);
  engine::Slider& slider =
      ui::Bar(world, "StageProgressSlider", hud, kRoundSlider, Color::Rgb(0x1b2536), Color::Rgb(0x7dff9a));
  slider.SetMinValue(0);
  slider.SetMaxValue(1);
  slider.SetValue(0);
  stage->stageProgressSlider = slider;
  // The boss waits at the slider's end: the demon on every fifth stage, a lesser one on the others.
  stage->bossIconSprite = battle_art::Enemy(EnemyLook::Demon, Color::Rgb(0xd6304a), 1);
  stage->mediumBossIconSprite = battle_art::Enemy(EnemyLook::Eye, Color::Rgb(0x9b59ff), 1);
  engine::Image& icon = ui::Panel(world, "BossIcon", hud, kBossIcon, Color::White(), stage->mediumBossIconSprite);
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  stage->bossIcon = icon;

  stage->warningPanel = StagePanel(world, "WarningPanel", hud, kWarningPanel, Color::Rgb(0xff3b3b),
                                   Color::Rgb(0x8a0f1c), "WARNING", "강력한 보스가 다가옵니다!", 2.2f, true);
  stage->clearPanel = StagePanel(world, "ClearPanel", hud, kClearPanel, Color::Rgb(0xffd54a), Color::Rgb(0xf08c00),
                                 "STAGE CLEAR!", "다음 스테이지로 이동합니다", 0);
  stage->nextPanel = StagePanel(world, "NextPanel", hud, kNextPanel, Color::Rgb(0x4fd1ff), Color::Rgb(0x1f6fc0),
                                "ROUND CLEAR", nullptr, 1.2f);
  stage->failPanel = StagePanel(world, "FailPanel", hud, kFailPanel, Color::Rgb(0x8a8fa3), Color::Rgb(0x3a3f52),
                                "라운드 실패", "이전 라운드를 반복합니다", 0);

  engine::Image& retryBack = ui::Panel(world, "RetryButtonPanel", hud, kRetryPanel, Color::Rgb(0x0b1320).WithAlpha(0.8f),
                                       art::Tile());
  GameObject& retryPanel = retryBack.gameObject();
  retryPanel.AddComponent<PanelShowAnimation>();
  const glm::vec4 buttonBox{20, 20, kRetryPanel.z - 40, kRetryPanel.w - 40};
  engine::Button& retry = ui::Button(world, "RetryButton", retryPanel, buttonBox, Color::White(),
                                     board_art::Button(world, SizeOf(buttonBox), Color::Rgb(0x7dff9a), Color::Rgb(0x1e9e50)));
  ui::Caption(world, retry.gameObject(), "다시 도전", 52, Color::Rgb(0x0c2a16));
  stage->retryButton = retry;
  // Hidden by the stage manager's first frame; authored visible so a scene without one still shows the button.
  stage->retryButtonPanel = retryPanel;

  // Slots 3 to 6 wait hidden in the slot bar until their stage comes.
  GameObject& slotBar = SlotBarOf(parts.board);
  engine::Handle<GameObject>* gated[] = {&stage->skillSlot3, &stage->skillSlot4, &stage->skillSlot5,
                                         &stage->skillSlot6};
  for (int i = 0; i < 4; ++i) {
    const std::string name = "SkillSlot" + std::to_string(i + 3);
    GameObject* slot = slotBar.FindChild(name);
    if (!slot) throw engine::LoadError("the stage-gated slots need the slot bar's '" + name + "'");
    *gated[i] = slot->handle();
  }

  // The lock lies over the auto-merge button and takes its presses until stage 11.
  RequireAutoMergeButton(parts.board);
  const glm::vec4 lockBox = board_layout::kAutoMergeButton;
  engine::Image& lock = ui::Panel(world, "AutoLock", parts.board, lockBox, Color::Rgb(0x0a1222),
                                  art::Tile());
  ui::Label(world, "Label", lock.gameObject(), {0, 30, lockBox.z, 60}, "잠김", 44, Color::Rgb(0xc9d4e8),
            engine::HAlign::Center, true);
  ui::Label(world, "Unlock", lock.gameObject(), {0, 92, lockBox.z, 44}, "11-1", 34, Color::Rgb(0xffd54a));
  stage->autoLock = lock.gameObject();
}

}  // namespace game
