/*
 * Builds the merge board and connects it to the objects that run it. BuildBoard loads the item
 * table first, then creates the slot bar, the merge fields and the MergeItemManager, and the later
 * steps add the controls and texts the manager works with. Each builder stores handles to what it
 * made in the manager or in parts.game, so those two are the shared state that ties the pieces
 * together. The fields must exist before the manager, and the manager before the spawn button,
 * tools, notices and info panel. Parts shown only at times are built complete and then hidden.
 */
#include "game/scenes/BoardBuilder.h"

#include <algorithm>
#include <string>

#include "engine/core/LoadError.h"
#include "engine/storage/StorageSystem.h"
#include "engine/ui/PressEvents.h"
#include "engine/ui/ShineEffect.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/ItemTable.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/merge_board/NoticeFlash.h"
#include "game/merge_board/ReloadButtonEffect.h"
#include "game/scenes/Art.h"
#include "game/scenes/BattleSceneParts.h"
#include "game/scenes/BoardArt.h"
#include "game/scenes/BoardLayout.h"
#include "game/scenes/EquipSlotBuilder.h"
#include "game/scenes/ItemArt.h"
#include "game/scenes/ItemTemplates.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;
namespace layout = board_layout;

// Layout boxes are (x, y, width, height), so the size is in z and w.
glm::vec2 SizeOf(glm::vec4 box) { return {box.z, box.w}; }

// The highest level cap the stage assets give the equipment kinds.
int HighestStageCap(World& world) {
  // The StageManager must already hold its stage list when the board is built, because the item
  // table is loaded against this result. Without a manager, or with an empty list, the cap stays
  // 1; caps of 5, 8 and 6 give 8.
  const StageManager* stage = world.FindObjectOfType<StageManager>(true);
  int cap = 1;
  if (stage)
    for (const RoundData& asset : stage->stageDataList) cap = std::max(cap, asset.mergeItemMaxLevel);
  return cap;
}

// Returns the manager's own list, so what the caller appends lands in the manager. BossShield
// leaves the switch and reaches the final return, as would a kind with no case here: a new kind
// needs its own case or its levels end up among the shields.
std::vector<ItemData>& ItemDataOf(MergeItemManager& manager, MergeItemType kind) {
  switch (kind) {
    case MergeItemType::AttakPower: return manager.attackPowerItemData;
    case MergeItemType::HP: return manager.hpItemData;
    case MergeItemType::Boom: return manager.boomItemData;
    case MergeItemType::AttackSpeedPotion: return manager.attackSpeedItemData;
    case MergeItemType::HpHeal: return manager.hpHealItemData;
    case MergeItemType::BossShield: break;
  }
  return manager.bossShieldItemData;
}

// Turns the loaded table into the manager's per-level data and one template per kind. It appends
// and never clears, so it has to run once on a fresh manager.
void FillItemData(World& world, MergeItemManager& manager, const ItemTable& items) {
  manager.itemIncreaseData = items.table;
  ItemArt art(world);
  for (const ItemKindEntry& kind : items.kinds) {
    std::vector<ItemData>& data = ItemDataOf(manager, kind.kind);
    for (size_t i = 0; i < kind.levels.size(); ++i) {
      // Index i holds level i + 1: the first entry is drawn as level 1. Code that looks up an
      // item's data by level has to subtract one.
      const ItemLevelEntry& level = kind.levels[i];
      data.push_back({art.Picture(level.picture, int(i) + 1, !IsEquipment(kind.kind)),
                      level.itemName, level.itemInfo});
    }
    // The template starts with the level 1 picture. front() requires at least one level for the
    // kind; on an empty list it is undefined behaviour.
    GameObject& itemTemplate = MakeItemTemplate(world, kind, data.front().itemSprite);
    manager.mergeItems.push_back(itemTemplate.handle());
  }
}

// A notice that pops up over the field when shown and hides itself again.
GameObject& Notice(World& world, const char* name, GameObject& parent, const char* text, Color top, Color bottom) {
  engine::Image& banner =
      ui::Panel(world, name, parent, layout::kNotice, Color::White(), board_art::Banner(world, SizeOf(layout::kNotice), top, bottom));
  // The banner lies over the field, so its picture must not take the presses meant for the items
  // under it.
  banner.raycastTarget = false;
  ui::Caption(world, banner.gameObject(), text, 46);
  banner.gameObject().AddComponent<NoticeFlash>();
  return Hidden(banner.gameObject());
}

engine::Button& SmallButton(World& world, const char* name, GameObject& parent, glm::vec4 box, Color top,
                            Color bottom, engine::SpriteRef icon, const char* label) {
  engine::Button& button =
      ui::Button(world, name, parent, box, Color::White(), board_art::Button(world, SizeOf(box), top, bottom));
  GameObject& object = button.gameObject();
  // The 68-unit icon is centred by starting 34 left of the middle: in a 160-unit button it spans
  // 46 to 114. It ignores the pointer, which leaves the button's own picture to receive the press.
  ui::Panel(world, "Icon", object, {box.z / 2 - 34, 18, 68, 68}, Color::White(), std::move(icon)).raycastTarget = false;
  ui::Label(world, "Label", object, {0, 92, box.z, 48}, label, 34, Color::White(), engine::HAlign::Center, true);
  return button;
}

void BuildItemInfoPanel(World& world, GameObject& canvas, MergeItemManager& manager) {
  engine::RectTransform& rect = ui::Centered(world, "ItemInfoUI", canvas, {0, 0}, layout::kInfoPanelSize);
  // With a height of 236, a pivot of -0.28 lies about 66 units below the bottom edge, and 0.12 of
  // the width is about 56 units from the left. Placing the panel at an item's position therefore
  // leaves the item uncovered.
  rect.SetPivot(layout::kInfoPanelPivot);
  GameObject& panel = rect.gameObject();
  // The panel opens next to the item being pressed, so its background must not come between the
  // pointer and the board.
  panel.AddComponent<engine::Image>(board_art::InfoPanel(world, layout::kInfoPanelSize), Color::White())
      .raycastTarget = false;
  const float w = layout::kInfoPanelSize.x;
  // The name's width leaves room for the level pill: with a panel 470 wide it ends at 324 and the
  // pill begins at 332. The texts start empty because they depend on the item shown.
  manager.itemNameText =
      ui::Label(world, "ItemNameText", panel, {24, 14, w - 170, 56}, "", 40, Color::Rgb(0xffe27a), engine::HAlign::Left, true);
  engine::Image& levelPill = ui::Panel(world, "LevelPill", panel, {w - 138, 18, 116, 48}, Color::White(),
                                       board_art::Pill(world, {116, 48}));
  levelPill.raycastTarget = false;
  manager.itemlevelText = ui::Caption(world, levelPill.gameObject(), "", 30, Color::Rgb(0x9fd0ff));
  engine::Text& info =
      ui::Label(world, "ItemInfoText", panel, {24, 74, w - 48, 96}, "", 29, Color::Rgb(0xdfe8f7), engine::HAlign::Left);
  // Item descriptions can be longer than one line, so this text wraps within its 96-unit height,
  // which ends at 170, just above the ability line at 172.
  info.wrap = true;
  manager.itemInfoText = info;
  manager.itemAbilityText = ui::Label(world, "ItemAbilityText", panel, {24, 172, w - 48, 50}, "", 34,
                                      Color::Rgb(0x7dff9a), engine::HAlign::Left, true);
  manager.itemInfoUI = Hidden(panel);
}

// The two merge fields: the board's own with its sort field and tutorial anchors, and the boss merge field that
// the boss's skill swaps in, with the markers its shield items go to.
struct MergeFields {
  // Carries the results from BuildMergeFields to BuildBoardManager. The pointers do not own
  // anything; the world does. They are null until BuildMergeFields sets them, and
  // BuildBoardManager dereferences them unchecked.
  engine::Image* field = nullptr;
  engine::RectTransform* sortField = nullptr;
  std::vector<engine::Handle<GameObject>> tutorialAnchors;
};

MergeFields BuildMergeFields(BattleSceneParts& parts) {
  World& world = parts.world;
  GameManager& game = parts.game;
  MergeFields out;
  GameObject& fieldGo = ui::Rect(world, "MergeFieldRoot", parts.board, layout::kMergeField).gameObject();
  game.mergeFieldGo = fieldGo;
  // The root already carries the field's offset on the board, so the picture starts at (0, 0)
  // inside it; using kMergeField's own x and y here would shift it twice.
  engine::Image& field = ui::Panel(world, "MergeField", fieldGo, {0, 0, layout::kMergeField.z, layout::kMergeField.w},
                                   Color::White(), board_art::Field(world, SizeOf(layout::kMergeField), false));
  game.mergeField = field;
  out.field = &field;
  out.sortField = &ui::Centered(world, "SortField", field.gameObject(), {0, 0}, layout::kSortField);
  for (size_t i = 0; i < layout::kTutorialItemPositions.size(); ++i)
    out.tutorialAnchors.push_back(ui::Centered(world, "TutorialItemPos" + std::to_string(i + 1), field.gameObject(),
                                               layout::kTutorialItemPositions[i], {10, 10})
                                      .gameObject()
                                      .handle());

  // This field hangs on the board itself, not on MergeFieldRoot, so hiding that root does not hide
  // it. It uses the same box and therefore covers the same area.
  engine::Image& bossField = ui::Panel(world, "BossMergeField", parts.board, layout::kMergeField, Color::White(),
                                       board_art::BossField(world, SizeOf(layout::kMergeField)));
  game.bossMergeField = Hidden(bossField.gameObject());
  for (size_t i = 0; i < layout::kShieldItemPositions.size(); ++i) {
    engine::RectTransform& marker = ui::Centered(world, "ShieldItemPos" + std::to_string(i + 1),
                                                 bossField.gameObject(), layout::kShieldItemPositions[i], {10, 10});
    // The handles are appended in layout order, left to right, so index 0 is the marker at x =
    // -330.
    game.bossShieldItemPos.push_back(marker.gameObject().handle());
  }
  return out;
}

// The manager sits with the others; its creation step runs after the whole scene is built.
MergeItemManager& BuildBoardManager(BattleSceneParts& parts, const ItemTable& items, MergeFields& fields) {
  World& world = parts.world;
  auto& manager = world.CreateObject("MergeItemManager", &parts.managers).AddComponent<MergeItemManager>();
  manager.useGold = items.useGold;
  manager.useGoldAddValue = items.useGoldAddValue;
  manager.maxMergeItemCount = items.maxMergeItemCount;
  // Both looks of the field are ready from the start: the blue sprite is the one the field already
  // shows, and the red one is painted here, so changing the look later only needs a sprite swap.
  manager.mergeFieldImage = *fields.field;
  manager.mergeBlueField = fields.field->sprite;
  manager.mergeRedField = board_art::Field(world, SizeOf(layout::kMergeField), true);
  manager.mergeField = fields.field->rectTransform();
  manager.sortField = *fields.sortField;
  // The anchors are moved out, so fields.tutorialAnchors must not be used after this.
  manager.tutorialItemPos = std::move(fields.tutorialAnchors);
  FillItemData(world, manager, items);
  // Finds the boss shield among the templates that FillItemData has just made, so it must follow
  // that call. If the table has no shield kind, the game's template handle is left as it was.
  for (const auto& itemTemplate : manager.mergeItems)
    if (const MergeItem* item = itemTemplate->GetComponent<MergeItem>(); item && item->mergeItemType == MergeItemType::BossShield)
      parts.game.bossShieldItemTemplate = itemTemplate;
  return manager;
}

// The drop-to-use hint covers the battle field while a usable item is dragged. It draws first on the canvas, under
// the turret's figures and the dragged item, and its "+" and label stand in the open lane above the turret.
void BuildUseHint(BattleSceneParts& parts) {
  World& world = parts.world;
  engine::Image& plusBack = ui::Panel(world, "PlusPanel", parts.canvas, layout::kPlusPanel, Color::White(),
                                      board_art::UseHint(world, SizeOf(layout::kPlusPanel)));
  // The hint spans the whole battle field while an item is dragged, so it must not catch the
  // pointer.
  plusBack.raycastTarget = false;
  GameObject& plus = plusBack.gameObject();
  plus.SetAsFirstSibling();
  const float iconSize = layout::kPlusIconSize;
  // Subtracting half the icon's size centres it: on a panel 1080 wide, a 150-unit icon starts at x
  // = 465.
  engine::Image& plusImage = ui::Panel(world, "PlusImage", plus,
                                       {layout::kPlusPanel.z / 2 - iconSize / 2, layout::kPlusIconCentreY - iconSize / 2,
                                        iconSize, iconSize},
                                       Color::White(), board_art::PlusIcon(world));
  plusImage.raycastTarget = false;
  ui::Label(world, "PlusText", plus, {0, layout::kPlusTextTop, layout::kPlusPanel.z, 56}, "여기에 놓아 사용", 40,
            Color::Rgb(0xc9ffdc), engine::HAlign::Center, true);
  parts.game.plusPanel = Hidden(plus);
  parts.game.plusImage = plusImage.gameObject();
}

// The spawn button: its press events drive the purchase, the press feedback hears the pointer beside them, and
// the button itself only carries the tint. Beside it, the grey button the field swap shows while buying is blocked.
void BuildSpawnButton(BattleSceneParts& parts, MergeItemManager& manager, const ItemTable& items) {
  World& world = parts.world;
  GameObject& board = parts.board;
  // The callbacks are bound through a handle instead of a raw pointer to the manager.
  const engine::Handle<MergeItemManager> managerHandle(&manager);
  const glm::vec4 spawnBox = layout::kSpawnButton;
  engine::Image& spawnImage = ui::Panel(world, "SpawnButton", board, spawnBox, Color::White(),
                                        board_art::Button(world, SizeOf(spawnBox), Color::Rgb(0xffd54a),
                                                          Color::Rgb(0xf08c00)));
  GameObject& spawn = spawnImage.gameObject();
  auto& pressEvents = spawn.AddComponent<engine::PressEvents>();
  auto& spawnButton = spawn.AddComponent<engine::Button>();
  // The button tints the spawn picture itself. Its onClick stays unbound here because the purchase
  // runs from the press events; binding both would make one tap act twice.
  spawnButton.targetGraphic = engine::Handle<engine::Graphic>(&spawnImage);
  auto& feedback = spawn.AddComponent<ReloadButtonEffect>();
  engine::Image& reload = ui::Panel(world, "ReloadImage", spawn, {28, 34, 64, 64}, Color::White(), board_art::ReloadIcon(world));
  reload.raycastTarget = false;
  feedback.reloadImage = reload.gameObject();
  ui::Label(world, "Text", spawn, {84, 18, spawnBox.z - 100, 84}, "소환", 60, Color::Rgb(0x3a2600), engine::HAlign::Center, true);
  // The price pill is 300 - 120 = 180 units wide. The coin takes 10 to 50 and the price text 50 to
  // 160.
  engine::Image& pricePill = ui::Panel(world, "PricePill", spawn, {60, 108, spawnBox.z - 120, 52}, Color::White(),
                                       board_art::Pill(world, {spawnBox.z - 120, 52}));
  pricePill.raycastTarget = false;
  ui::Panel(world, "Coin", pricePill.gameObject(), {10, 6, 40, 40}, Color::White(), art::Coin()).raycastTarget = false;
  // Shows the table's starting price, the same value BuildBoardManager gave the manager. The
  // manager keeps the text so that it can show a changed price.
  manager.useGoldText = ui::Label(world, "UseGoldText", pricePill.gameObject(), {50, 0, spawnBox.z - 190, 52},
                                  std::to_string(items.useGold), 36, Color::White(), engine::HAlign::Center, true);
  // Down and up are bound separately so that the manager knows how long the button is held, not
  // just that it was clicked.
  pressEvents.onPointerDown.Bind(managerHandle, &MergeItemManager::OnSpawnButtonDown);
  pressEvents.onPointerUp.Bind(managerHandle, &MergeItemManager::OnSpawnButtonUp);
  parts.game.reloadBtnPressEvents = pressEvents;
  manager.reloadBtn = spawnButton;
  manager.btnTransform = spawnImage.rectTransform();

  // Made after the spawn button with the same box and parent, so it is drawn over it when shown.
  engine::Image& blocked = ui::Panel(world, "ReloadFalseUI", board, spawnBox, Color::White(),
                                     board_art::Button(world, SizeOf(spawnBox), Color::Rgb(0x5a5a5a), Color::Rgb(0x2e2e2e)));
  ui::Caption(world, blocked.gameObject(), "소환 불가", 48, Color::Rgb(0xff9090));
  parts.game.reloadFalseUI = Hidden(blocked.gameObject());
}

// The sort and auto-merge buttons, and the count of items on the field against the capacity.
void BuildBoardTools(BattleSceneParts& parts, MergeItemManager& manager, const ItemTable& items) {
  World& world = parts.world;
  GameObject& board = parts.board;
  const engine::Handle<MergeItemManager> managerHandle(&manager);
  engine::Button& arrange = SmallButton(world, "ArrangeButton", board, layout::kArrangeButton, Color::Rgb(0x4fa3ff),
                                        Color::Rgb(0x1f5fc0), board_art::ArrangeIcon(world), "정렬");
  arrange.onClick.Bind(managerHandle, &MergeItemManager::ArrangeMergeItems);
  engine::Button& autoMerge = SmallButton(world, "AutoMergeButton", board, layout::kAutoMergeButton,
                                          Color::Rgb(0xb07bff), Color::Rgb(0x6a33c8), board_art::AutoMergeIcon(world),
                                          "자동 병합");
  autoMerge.onClick.Bind(managerHandle, &MergeItemManager::ToggleAutoMerge);
  auto& shine = ui::Fill(world, "Shine", autoMerge.gameObject()).gameObject().AddComponent<engine::ShineEffect>();
  // The shine is off at the start and is handed to the manager, which also receives the button's
  // clicks through ToggleAutoMerge.
  shine.SetEnabled(false);
  manager.autoButtonEffect = shine;

  const glm::vec4 countBox = layout::kCountBox;
  engine::Image& count = ui::Panel(world, "CountBox", board, countBox, Color::White(), board_art::Pill(world, SizeOf(countBox)));
  count.raycastTarget = false;
  ui::Label(world, "Label", count.gameObject(), {0, 22, countBox.z, 40}, "보유 아이템", 30, Color::Rgb(0x9fb3d1));
  // Starts at zero against the table's capacity, for example "0/27" when maxMergeItemCount is 27.
  manager.mergeItemCountText = ui::Label(world, "MergeItemCountText", count.gameObject(), {0, 62, countBox.z, 76},
                                         "0/" + std::to_string(items.maxMergeItemCount), 60, Color::White(),
                                         engine::HAlign::Center, true);
}

// The board-full and maximum-level notices that flash over the board.
void BuildBoardNotices(BattleSceneParts& parts, MergeItemManager& manager) {
  World& world = parts.world;
  GameObject& board = parts.board;
  // Both notices use the same box, whose centre (540, 420) is also the centre of the merge field.
  // If both are shown at once, the maximum-level one is drawn on top because it is made later.
  manager.maxMergeItemUI = Notice(world, "MaxMergeItemUI", board, "보드가 가득 찼습니다!", Color::Rgb(0xff5c6c),
                                  Color::Rgb(0xa3162a));
  manager.maxLevelMergeItemUI = Notice(world, "MaxLevelMergeItemUI", board, "이미 최대 레벨입니다!",
                                       Color::Rgb(0xb47bff), Color::Rgb(0x5a22b0));
}

}  // namespace

void BuildBoard(BattleSceneParts& parts) {
  World& world = parts.world;
  auto* storage = world.GetSystem<engine::StorageSystem>();
  // The storage check and the table load come before the first object is created, so an exception
  // from either leaves no half-built board behind.
  if (!storage) throw engine::LoadError("the merge board needs the storage system");
  const ItemTable items = ItemTable::Load(storage->paths().dataDir / "items.json", HighestStageCap(world),
                                          ItemArt::PictureNames());

  // The board spans the screen's width down to its bottom edge, so a plain colour needs no corners.
  if (auto* background = parts.board.GetComponent<engine::Image>()) {
    background->sprite = nullptr;
    background->color = Color::Rgb(0x14213a);
  }
  // The bar is made first because the equipment slots are its children and are placed relative to
  // its corner.
  engine::Image& slotBar = ui::Panel(world, "SlotBar", parts.board, layout::kSlotBar, Color::White(),
                                     board_art::SlotBar(world, SizeOf(layout::kSlotBar)));
  BuildEquipSlots(parts, slotBar.gameObject());
  MergeFields fields = BuildMergeFields(parts);
  MergeItemManager& manager = BuildBoardManager(parts, items, fields);
  BuildUseHint(parts);
  BuildSpawnButton(parts, manager, items);
  BuildBoardTools(parts, manager, items);
  BuildBoardNotices(parts, manager);
  // The info panel belongs to the canvas, not the board, so it can extend above the board's top
  // edge. Being made last, it is drawn over what this function placed on the canvas before it.
  BuildItemInfoPanel(world, parts.canvas, manager);
}

}  // namespace game
