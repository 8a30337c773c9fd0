/*
 * Builds the stage part of the battle HUD and hands its pieces to the scene's StageManager, which
 * must already exist. The chapter text, round slider, banners and retry button go on the HUD
 * object, and the item chance panel on the canvas. The skill slots that open later are looked up
 * in the board, and a lock is laid over its auto-merge button. Nearly every builder stores what it
 * makes or finds in the manager's fields, so the manager can change it during play. A missing
 * manager, slot bar, slot or auto-merge button stops the build with a LoadError.
 */
#include "game/scenes/StageHudBuilder.h"

#include <string>

#include "engine/core/LoadError.h"
#include "engine/ui/CanvasGroup.h"
#include "game/battle/EnemyTable.h"
#include "game/game_flow/PanelShowAnimation.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/MergeItemManager.h"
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
// Boxes are left, top, width and height. The slider ends at 330 + 400 = 730 and the boss icon
// starts at 742, and both are centred at height 104 (94 + 10 and 70 + 34), so moving one means
// moving the other.
constexpr glm::vec4 kRoundSlider{330, 94, 400, 20};
constexpr glm::vec4 kBossIcon{742, 70, 68, 68};
// The warning, clear and next-round boxes overlap (330 to 520, 360 to 580, 400 to 550), so two of
// them up at once would cover each other. The fail banner ends at 256, above them all.
constexpr glm::vec4 kWarningPanel{0, 330, 1080, 190};
constexpr glm::vec4 kClearPanel{140, 360, 800, 220};
constexpr glm::vec4 kNextPanel{240, 400, 600, 150};
constexpr glm::vec4 kFailPanel{240, 156, 600, 100};
// Under the column of speed, max-level and settings buttons, right of the lane: clear of the enemies, of those
// buttons and of the retry help panel that opens at the first fall, so the button is seen when it appears 3 s after
// the fall.
constexpr glm::vec4 kRetryPanel{800, 344, 260, 112};
// The fail banner tells of the fall and the replay to come, then leaves the spawn line clear for the replayed round.
constexpr float kFailBannerSeconds = 2.5f;

// In these boxes z is the width and w the height. The painted banners and buttons take their size
// from here, so that the picture matches the box it fills.
glm::vec2 SizeOf(glm::vec4 box) { return {box.z, box.w}; }

// A panel that the flow shows and hides, with its entrance.
GameObject& StagePanel(World& world, const char* name, GameObject& parent, glm::vec4 box, Color top, Color bottom,
                       const char* title, const char* subtitle, float showSeconds, bool pulse = false) {
  // The banner picture is painted for this exact box and tinted white, which leaves its two
  // colours as they are.
  engine::Image& banner =
      ui::Panel(world, name, parent, box, Color::White(), board_art::Banner(world, SizeOf(box), top, bottom));
  banner.raycastTarget = false;
  GameObject& panel = banner.gameObject();
  // With a subtitle the title takes 58% of the height, otherwise all of it, and the font follows.
  // The warning, 190 high, gets a title box of 110.2 with a font of about 60.6, and a subtitle box
  // of 79.8 with a font of about 39.9. The next-round banner has no subtitle: its 150 give a font
  // of 82.5.
  const float titleHeight = subtitle ? box.w * 0.58f : box.w;
  ui::Label(world, "Title", panel, {0, 0, box.z, titleHeight}, title, titleHeight * 0.55f, Color::White(),
            engine::HAlign::Center, true);
  // The subtitle starts 8 units up inside the title's box, which draws the two lines closer
  // together.
  if (subtitle)
    ui::Label(world, "Subtitle", panel, {0, titleHeight - 8, box.z, box.w - titleHeight}, subtitle,
              (box.w - titleHeight) * 0.5f, Color::Rgb(0xf2f6ff));
  // Keeps the whole banner, labels included, from taking presses meant for what lies under it.
  panel.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  auto& show = panel.AddComponent<PanelShowAnimation>();
  show.showSeconds = showSeconds;
  show.pulse = pulse;
  return Hidden(panel);
}

// The button under the speed button that opens the item chance panel; it shows the current level cap.
constexpr glm::vec4 kChanceButton{930, 124, 130, 116};
// Over the battle field, left of that button so it stays in reach while the panel is up.
constexpr glm::vec4 kChancePanel{40, 236, 870, 800};
// Rows start at 110, 190, 270, 350 and 430, each 70 high with a gap of 10. The level cap box
// follows at 110 + 400 + 6 = 516 and ends at 660, and the close button runs from 688 to 780 in a
// panel 800 high. A sixth row would need a taller panel.
constexpr float kRowTop = 110;
constexpr float kRowHeight = 80;

// The picture of the first entry in the kind's item table. It is null when there is no board
// manager or the table is empty, and ChanceRow then leaves the icon out.
engine::SpriteRef FirstPicture(const MergeItemManager* board, MergeItemType kind) {
  if (!board) return nullptr;
  const std::vector<ItemData>* data = nullptr;
  switch (kind) {
    case MergeItemType::AttakPower: data = &board->attackPowerItemData; break;
    case MergeItemType::HP: data = &board->hpItemData; break;
    case MergeItemType::Boom: data = &board->boomItemData; break;
    case MergeItemType::AttackSpeedPotion: data = &board->attackSpeedItemData; break;
    case MergeItemType::HpHeal: data = &board->hpHealItemData; break;
    case MergeItemType::BossShield: data = &board->bossShieldItemData; break;
  }
  // The emptiness check has to come first, since front() on an empty vector is undefined.
  return data && !data->empty() ? data->front().itemSprite : nullptr;
}

// Leaves the lock visible: ChanceRow hides the one it makes, while the level cap box shows its own
// from the start.
GameObject& Lock(World& world, GameObject& parent, glm::vec4 box) {
  engine::Image& lock = ui::Panel(world, "LockImage", parent, box, Color::White(), board_art::LockIcon(world));
  lock.preserveAspect = true;
  lock.raycastTarget = false;
  return lock.gameObject();
}

// One row: the kind's picture and name, its chance (or the chapter that first offers it) and the lock beside it.
void ChanceRow(World& world, GameObject& panel, int index, const char* name, engine::SpriteRef picture,
               engine::Handle<engine::Text>& text, engine::Handle<GameObject>& lock) {
  // The text and lock parameters are references to the manager's own fields, so each call fills in
  // the pair that belongs to its kind.
  const float y = kRowTop + float(index) * kRowHeight;
  const float w = kChancePanel.z;
  engine::Image& back = ui::Panel(world, std::string("Row") + std::to_string(index + 1), panel,
                                  {30, y, w - 60, kRowHeight - 10}, Color::Rgb(0x1b2a44), art::Tile());
  back.raycastTarget = false;
  GameObject& row = back.gameObject();
  // Without a picture the name still starts at 100, so the rows stay in line.
  if (picture) {
    engine::Image& icon = ui::Panel(world, "Icon", row, {14, 3, 64, 64}, Color::White(), std::move(picture));
    icon.preserveAspect = true;
    icon.raycastTarget = false;
  }
  ui::Label(world, "Name", row, {100, 0, 340, kRowHeight - 10}, name, 36, Color::Rgb(0xdfe8f7), engine::HAlign::Left);
  // The row is 870 - 60 = 810 wide. The chance fills 560 to 780, aligned right, and the lock
  // stands at 480 to 536, between the end of the name's box at 440 and the chance, so both can
  // show at once.
  text = ui::Label(world, "ProbabilityText", row, {w - 60 - 250, 0, 220, kRowHeight - 10}, "0%", 42,
                   Color::Rgb(0x7dff9a), engine::HAlign::Right, true);
  lock = Hidden(Lock(world, row, {w - 60 - 330, 7, 56, 56}));
}

// The pictures come from the board manager's item tables, so these must be filled before this
// runs; a scene without that manager still gets the panel, with no icons.
void BuildItemChancePanel(World& world, BattleSceneParts& parts, StageManager& stage) {
  const MergeItemManager* board = world.FindObjectOfType<MergeItemManager>(true);
  engine::Button& open = ui::Button(world, "ItemProbabilityButton", parts.hud, kChanceButton,
                                    Color::Rgb(0x0b1320).WithAlpha(0.75f), art::Tile());
  GameObject& button = open.gameObject();
  ui::Label(world, "Label", button, {0, 8, kChanceButton.z, 40}, "최대 Lv", 28, Color::Rgb(0x9fd0ff));
  stage.infoCurrentMaxLevelBtnText = ui::Label(world, "InfoCurrentMaxLevelBtnText", button,
                                               {0, 44, kChanceButton.z, 64}, "1", 54, Color::White(),
                                               engine::HAlign::Center, true);
  // The opening button and the close button are bound to the same toggle through this handle, so
  // the manager alone decides whether a press shows or hides the panel.
  const engine::Handle<StageManager> stageHandle(&stage);
  open.onClick.Bind(stageHandle, &StageManager::ItemProbabilityButtonToggle);

  const float w = kChancePanel.z;
  // The panel ends at 40 + 870 = 910, and the button that opens it starts at 930, so it can also
  // be pressed to close the panel.
  engine::Image& back = ui::Panel(world, "ItemProbabilityPanel", parts.canvas, kChancePanel,
                                  Color::Rgb(0x0b1320).WithAlpha(0.96f), art::Tile());
  GameObject& panel = back.gameObject();
  ui::Label(world, "Title", panel, {0, 24, w, 70}, "아이템 등장 확률", 48, Color::Rgb(0xffe27a),
            engine::HAlign::Center, true);
  ChanceRow(world, panel, 0, "폭탄", FirstPicture(board, MergeItemType::Boom), stage.boomProbabilityText,
            stage.boomLockImage);
  ChanceRow(world, panel, 1, "공격력", FirstPicture(board, MergeItemType::AttakPower),
            stage.attackPowerProbabilityText, stage.attackPowerLockImage);
  ChanceRow(world, panel, 2, "체력", FirstPicture(board, MergeItemType::HP), stage.hpProbabilityText,
            stage.hpLockImage);
  // Mind the names: attackLockImage is the lock of the attack speed row, while the attack power
  // row uses attackPowerLockImage.
  ChanceRow(world, panel, 3, "공격 속도 물약", FirstPicture(board, MergeItemType::AttackSpeedPotion),
            stage.attackSpeedProbabilityText, stage.attackLockImage);
  ChanceRow(world, panel, 4, "회복 물약", FirstPicture(board, MergeItemType::HpHeal), stage.hpHealProbabilityText,
            stage.hpHealLockImage);

  // The equipment level cap: now, and the next different one with the chapter where it starts.
  const float top = kRowTop + 5 * kRowHeight + 6;
  engine::Image& capBack =
      ui::Panel(world, "MaxLevelInfo", panel, {30, top, w - 60, 144}, Color::Rgb(0x1b2a44), art::Tile());
  // The box only informs, so it takes no presses. Its texts, "1", "-" and "MAX", are starting
  // values that the manager can replace through the handles stored below.
  capBack.raycastTarget = false;
  GameObject& cap = capBack.gameObject();
  const float cw = w - 60;
  ui::Label(world, "Title", cap, {0, 8, cw, 44}, "장비 최대 레벨", 32, Color::Rgb(0x9fb3d1));
  ui::Label(world, "CurrentLabel", cap, {40, 56, 120, 80}, "현재", 34, Color::Rgb(0xdfe8f7), engine::HAlign::Left);
  stage.infoCurrentMaxLevelText = ui::Label(world, "InfoCurrentMaxLevelText", cap, {150, 52, 120, 84}, "1", 60,
                                            Color::White(), engine::HAlign::Left, true);
  ui::Label(world, "Arrow", cap, {290, 52, 80, 84}, "▶", 44, Color::Rgb(0x9fd0ff));
  stage.infoNextMaxLevelText = ui::Label(world, "InfoNextMaxLevelText", cap, {380, 52, 120, 84}, "-", 60,
                                         Color::Rgb(0x7dff9a), engine::HAlign::Left, true);
  // The box is 810 wide, so the lock stands at 560 to 616 and the chapter text follows at 620 to
  // 780.
  stage.infoNextMaxLevelStageLockImage = Lock(world, cap, {cw - 250, 66, 56, 56});
  stage.infoNextMaxLevelStageText = ui::Label(world, "InfoNextMaxLevelStageText", cap, {cw - 190, 52, 160, 84},
                                              "MAX", 46, Color::Rgb(0xffd54a), engine::HAlign::Left, true);

  // Centred: half of 870 less half of the button's 260 puts its left edge at 305.
  const glm::vec4 closeBox{w / 2 - 130, kChancePanel.w - 112, 260, 92};
  engine::Button& close = ui::Button(world, "CloseButton", panel, closeBox, Color::White(),
                                     board_art::Button(world, SizeOf(closeBox), Color::Rgb(0x4fa3ff),
                                                       Color::Rgb(0x1f5fc0)));
  ui::Caption(world, close.gameObject(), "닫기", 44);
  close.onClick.Bind(stageHandle, &StageManager::ItemProbabilityButtonToggle);
  // The panel is complete before it is hidden, and the manager gets its handle for the toggle.
  stage.itemProbabilityPanel = Hidden(panel);
}

// Throws instead of returning null, so the callers can use the bar unchecked and a renamed bar
// shows up while the scene loads, not in play.
GameObject& SlotBarOf(GameObject& board) {
  GameObject* bar = board.FindChild("SlotBar");
  if (!bar) throw engine::LoadError("the stage slots need the board's slot bar 'SlotBar'");
  return *bar;
}

// Only checks that the button is there. The lock takes its place from the board layout, not from
// the button, so without this check it could cover an empty spot unnoticed.
void RequireAutoMergeButton(GameObject& board) {
  if (!board.FindChild("AutoMergeButton"))
    throw engine::LoadError("the auto-merge lock needs the board's 'AutoMergeButton'");
}

// The chapter text over the round slider, with the boss waiting at the slider's end.
void BuildChapterAndRounds(World& world, GameObject& hud, StageManager& stage) {
  // The text is a starting value; the manager keeps the handle to change it.
  stage.currentStageText = ui::Label(world, "CurrentStageText", hud, kChapterText, "CHAPTER 1-1", 46,
                                     Color::White(), engine::HAlign::Center, true);
  engine::Slider& slider =
      ui::Bar(world, "StageProgressSlider", hud, kRoundSlider, Color::Rgb(0x1b2536), Color::Rgb(0x7dff9a));
  // The range is 0 to 1, so the slider's value is the share of the way to the boss: 0.5 fills half
  // the bar. The range is set before the value.
  slider.SetMinValue(0);
  slider.SetMaxValue(1);
  slider.SetValue(0);
  stage.stageProgressSlider = slider;
  // The demon on every fifth stage, a lesser one on the others.
  stage.bossIconSprite = battle_art::Enemy(EnemyLook::Demon, Color::Rgb(0xd6304a), 1);
  // Must be set before the icon below is made, which starts out with this sprite. The manager
  // holds both sprites and the icon, so it can swap them.
  stage.mediumBossIconSprite = battle_art::Enemy(EnemyLook::Eye, Color::Rgb(0x9b59ff), 1);
  engine::Image& icon = ui::Panel(world, "BossIcon", hud, kBossIcon, Color::White(), stage.mediumBossIconSprite);
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  stage.bossIcon = icon;
}

// The warning, clear, next-round and fail banners.
void BuildStagePanels(World& world, GameObject& hud, StageManager& stage) {
  // The one banner that pulses. Its times, like those of the other banners, go to
  // PanelShowAnimation as showSeconds.
  stage.warningPanel = StagePanel(world, "WarningPanel", hud, kWarningPanel, Color::Rgb(0xff3b3b),
                                  Color::Rgb(0x8a0f1c), "WARNING", "강력한 보스가 다가옵니다!", 2.2f, true);
  stage.clearPanel = StagePanel(world, "ClearPanel", hud, kClearPanel, Color::Rgb(0xffd54a), Color::Rgb(0xf08c00),
                                "STAGE CLEAR!", "다음 스테이지로 이동합니다", 0);
  // No subtitle, so the title is centred over the banner's full height.
  stage.nextPanel = StagePanel(world, "NextPanel", hud, kNextPanel, Color::Rgb(0x4fd1ff), Color::Rgb(0x1f6fc0),
                               "ROUND CLEAR", nullptr, 1.2f);
  stage.failPanel = StagePanel(world, "FailPanel", hud, kFailPanel, Color::Rgb(0x8a8fa3), Color::Rgb(0x3a3f52),
                               "라운드 실패", "이전 라운드를 반복합니다", kFailBannerSeconds);
}

// Unlike the banners, this panel gets no CanvasGroup that lets presses through, since its button
// has to take them.
void BuildRetryButton(World& world, GameObject& hud, StageManager& stage) {
  engine::Image& retryBack = ui::Panel(world, "RetryButtonPanel", hud, kRetryPanel, Color::Rgb(0x0b1320).WithAlpha(0.8f),
                                       art::Tile());
  GameObject& retryPanel = retryBack.gameObject();
  retryPanel.AddComponent<PanelShowAnimation>();
  // A margin of 20 on each side: 260 by 112 leaves a button of 220 by 72.
  const glm::vec4 buttonBox{20, 20, kRetryPanel.z - 40, kRetryPanel.w - 40};
  engine::Button& retry = ui::Button(world, "RetryButton", retryPanel, buttonBox, Color::White(),
                                     board_art::Button(world, SizeOf(buttonBox), Color::Rgb(0x7dff9a), Color::Rgb(0x1e9e50)));
  ui::Caption(world, retry.gameObject(), "다시 도전", 42, Color::Rgb(0x0c2a16));
  stage.retryButton = retry;
  // Hidden by the stage manager's first frame; authored visible so a scene without one still shows the button.
  stage.retryButtonPanel = retryPanel;
}

// Slots 3 to 6 wait hidden in the slot bar until their stage comes.
void FindGatedSlots(GameObject& board, StageManager& stage) {
  // The pointers lead to the manager's fields in slot order, so index 0 goes with "SkillSlot3" and
  // index 3 with "SkillSlot6". The list and the + 3 have to change together. The slots are only
  // looked up here; whether they show is left as it was.
  GameObject& slotBar = SlotBarOf(board);
  engine::Handle<GameObject>* gated[] = {&stage.skillSlot3, &stage.skillSlot4, &stage.skillSlot5, &stage.skillSlot6};
  for (int i = 0; i < 4; ++i) {
    const std::string name = "SkillSlot" + std::to_string(i + 3);
    GameObject* slot = slotBar.FindChild(name);
    if (!slot) throw engine::LoadError("the stage-gated slots need the slot bar's '" + name + "'");
    *gated[i] = slot->handle();
  }
}

// The lock lies over the auto-merge button and takes its presses until stage 11.
void BuildAutoMergeLock(World& world, GameObject& board, StageManager& stage) {
  // Checked before anything is made, so a failure leaves no stray lock on the board. The button
  // must therefore be built before the stage HUD.
  RequireAutoMergeButton(board);
  const glm::vec4 lockBox = board_layout::kAutoMergeButton;
  // Its raycastTarget is left alone, unlike the other plain pictures here, because the lock is
  // meant to catch presses.
  engine::Image& lock = ui::Panel(world, "AutoLock", board, lockBox, Color::Rgb(0x0a1222), art::Tile());
  ui::Label(world, "Label", lock.gameObject(), {0, 30, lockBox.z, 60}, "잠김", 44, Color::Rgb(0xc9d4e8),
            engine::HAlign::Center, true);
  ui::Label(world, "Unlock", lock.gameObject(), {0, 92, lockBox.z, 44}, "11-1", 34, Color::Rgb(0xffd54a));
  stage.autoLock = lock.gameObject();
}

}  // namespace

// Call it once the manager and the board, with its slot bar, slots and auto-merge button, are in
// the scene. The board is checked only in the last two steps, so a LoadError from there leaves the
// HUD pieces already built in the world.
void BuildStageHud(BattleSceneParts& parts) {
  World& world = parts.world;
  StageManager* stage = world.FindObjectOfType<StageManager>(true);
  if (!stage) throw engine::LoadError("the stage HUD needs the scene's StageManager");
  BuildChapterAndRounds(world, parts.hud, *stage);
  BuildStagePanels(world, parts.hud, *stage);
  BuildRetryButton(world, parts.hud, *stage);
  BuildItemChancePanel(world, parts, *stage);
  FindGatedSlots(parts.board, *stage);
  BuildAutoMergeLock(world, parts.board, *stage);
}

}  // namespace game
