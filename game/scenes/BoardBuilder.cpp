#include "engine/ui/PressEvents.h"
#include "game/scenes/Art.h"
#include "game/scenes/BoardLayout.h"
#include "game/scenes/BattleSceneParts.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {
using engine::Color;
using engine::GameObject;
namespace layout = board_layout;
}  // namespace

void BuildBoard(BattleSceneParts& parts) {
  engine::World& world = parts.world;
  GameManager& game = parts.game;
  GameObject& board = parts.board;

  ui::Panel(world, "SlotBar", board, layout::kSlotBar, Color::Rgb(0x22324f), art::Tile());
  GameObject& fieldGo = ui::Rect(world, "MergeFieldRoot", board, layout::kMergeField).gameObject();
  game.mergeFieldGo = fieldGo;
  game.mergeField = ui::Panel(world, "MergeField", fieldGo, {0, 0, layout::kMergeField.z, layout::kMergeField.w},
                              Color::Rgb(0x2a5db0).WithAlpha(0.55f), art::Tile());
  engine::Image& bossField = ui::Panel(world, "BossMergeField", board, layout::kMergeField,
                                       Color::Rgb(0x7a1f2b).WithAlpha(0.7f), art::Tile());
  game.bossMergeField = Hidden(bossField.gameObject());
  // The boss merge field's shield items go where these markers are.
  for (size_t i = 0; i < layout::kShieldItemPositions.size(); ++i) {
    engine::RectTransform& marker = ui::Centered(world, "ShieldItemPos" + std::to_string(i + 1),
                                                 bossField.gameObject(), layout::kShieldItemPositions[i], {10, 10});
    game.bossShieldItemPos.push_back(marker.gameObject().handle());
  }
  GameObject& shieldItem = world.CreateTemplate("BossShieldItem");
  shieldItem.AddComponent<engine::RectTransform>().SetSizeDelta({layout::kItemSize, layout::kItemSize});
  shieldItem.AddComponent<engine::Image>(art::Shield(), Color::White());
  game.bossShieldItemTemplate = shieldItem.handle();

  // The drop-to-use hint covers the battle field while a usable item is dragged.
  GameObject& plus = ui::Panel(world, "PlusPanel", parts.canvas, layout::kPlusPanel,
                               Color::Rgb(0x2ecc71).WithAlpha(0.25f)).gameObject();
  engine::Image& plusImage = ui::Panel(world, "PlusImage", plus, {layout::kPlusPanel.z / 2 - 60, 40, 120, 120},
                                       Color::Rgb(0x2ecc71), art::Tile());
  ui::Caption(world, plusImage.gameObject(), "+", 96);
  game.plusPanel = Hidden(plus);
  game.plusImage = plusImage.gameObject();

  engine::Button& spawn = ui::Button(world, "SpawnButton", board, layout::kSpawnButton, Color::Rgb(0xf4b400),
                                     art::Tile());
  ui::Caption(world, spawn.gameObject(), "소환", 56, Color::Rgb(0x3a2600));
  game.reloadBtnPressEvents = spawn.gameObject().AddComponent<engine::PressEvents>();
  engine::Image& blocked = ui::Panel(world, "ReloadFalseUI", board, layout::kSpawnButton,
                                     Color::Rgb(0x3a3a3a).WithAlpha(0.85f), art::Tile());
  ui::Caption(world, blocked.gameObject(), "소환 불가", 44, Color::Rgb(0xff8080));
  game.reloadFalseUI = Hidden(blocked.gameObject());
}

}  // namespace game
