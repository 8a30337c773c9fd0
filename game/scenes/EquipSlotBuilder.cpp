/*
 * Fills the slot bar with equipment slots, driven by a table that gives each slot its accepted
 * item kinds, caption, colour and opening stage. BuildEquipSlots spaces the slots evenly and
 * builds each one complete, with its EquipSlot component already connected to its shine, empty
 * hint and unequip button. A slot that opens later is hidden, and a lock plate naming its stage
 * stands in its place.
 */
#include "game/scenes/EquipSlotBuilder.h"

#include <array>
#include <string>
#include <vector>

#include "engine/ui/ShineEffect.h"
#include "game/merge_board/EquipSlot.h"
#include "game/scenes/Art.h"
#include "game/scenes/BoardArt.h"
#include "game/scenes/BoardLayout.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;
using K = MergeItemType;
namespace layout = board_layout;

struct SlotLook {
  // The kinds the slot accepts; they also set how many icons it shows. At least one is needed,
  // since EmptyLook subtracts one from the unsigned count.
  std::vector<MergeItemType> kinds;
  const char* caption;  // what the slot takes
  Color frame;
  int opensAtStage;  // 1: from the start
};

// Attack slots are warm, HP slots green, slots that take both violet: the colour tells the kind at a glance.
const std::array<SlotLook, layout::kSlotCount>& Looks() {
  // Built on the first call and kept, so references to its entries stay valid. The rows must keep
  // pace with kSlotCount: extra rows do not compile, but missing ones would silently become slots
  // with no kinds and a null caption.
  static const std::array<SlotLook, layout::kSlotCount> looks{{
      {{K::AttakPower}, "공격력", Color::Rgb(0xff8a3d), 1},
      {{K::HP}, "체력", Color::Rgb(0x4fdc7a), 1},
      {{K::AttakPower}, "공격력", Color::Rgb(0xff8a3d), 4},
      {{K::HP}, "체력", Color::Rgb(0x4fdc7a), 7},
      {{K::AttakPower, K::HP}, "공격·체력", Color::Rgb(0xb48cff), 11},
      {{K::AttakPower, K::HP}, "공격·체력", Color::Rgb(0xb48cff), 15},
  }};
  return looks;
}

// Every kind other than HP gets the sword, so a further equipment kind needs its own case here.
engine::SpriteRef IconOf(MergeItemType kind) { return kind == K::HP ? art::Heart() : art::Sword(); }

void KindTag(World& world, GameObject& slot, const SlotLook& look) {
  // Top left, above the held item, so the kind stays readable while the slot is full.
  GameObject& tag = ui::Rect(world, "KindTag", slot, {6, 6, 40.f * float(look.kinds.size()) + 4, 44}).gameObject();
  tag.AddComponent<engine::Image>(art::Tile(), Color::Rgb(0x0b1320).WithAlpha(0.85f)).raycastTarget = false;
  // Icons of 36 units at a step of 40 leave a margin of 4 around each. Two kinds make the tag 84
  // wide, ending at x = 90, clear of the unequip button that starts at 100; a third would run
  // under it.
  for (size_t i = 0; i < look.kinds.size(); ++i)
    ui::Panel(world, "Icon" + std::to_string(i + 1), tag, {4 + 40.f * float(i), 4, 36, 36}, Color::White(),
              IconOf(look.kinds[i]))
        .raycastTarget = false;
}

GameObject& EmptyLook(World& world, GameObject& slot, const SlotLook& look) {
  const float size = layout::kSlotSize;
  GameObject& ghost = ui::Rect(world, "EmptyHint", slot, {0, 0, size, size}).gameObject();
  const float icon = 64;
  const float gap = 4;
  // Centres the row of icons: one starts at (150 - 64) / 2 = 43; two are 132 wide together and
  // start at 9 and 77.
  const float width = icon * float(look.kinds.size()) + gap * float(look.kinds.size() - 1);
  for (size_t i = 0; i < look.kinds.size(); ++i)
    ui::Panel(world, "Icon" + std::to_string(i + 1), ghost,
              {(size - width) / 2 + float(i) * (icon + gap), 30, icon, icon}, Color::White().WithAlpha(0.35f),
              IconOf(look.kinds[i]))
        .raycastTarget = false;
  ui::Label(world, "Caption", ghost, {0, 100, size, 36}, look.caption, 26, look.frame.WithAlpha(0.9f),
            engine::HAlign::Center, true);
  return ghost;
}

// A plate in the slot's own box that names the stage as "4-1" for stage 4.
void StageLock(World& world, GameObject& slotBar, glm::vec4 box, int stage) {
  engine::Image& lock = ui::Panel(world, "SlotLock" + std::to_string(stage), slotBar, box,
                                  Color::Rgb(0x0a1222).WithAlpha(0.85f), art::Tile());
  lock.raycastTarget = false;
  ui::Label(world, "Label", lock.gameObject(), {0, 34, box.z, 44}, "잠김", 34, Color::Rgb(0x8796b0),
            engine::HAlign::Center, true);
  ui::Label(world, "Unlock", lock.gameObject(), {0, 82, box.z, 36}, std::to_string(stage) + "-1", 30,
            Color::Rgb(0xffd54a));
}

EquipSlot& BuildSlot(World& world, GameObject& slotBar, int index, glm::vec4 box, const SlotLook& look) {
  const float size = layout::kSlotSize;
  engine::Image& back =
      ui::Panel(world, "SkillSlot" + std::to_string(index + 1), slotBar, box, look.frame, art::Tile());
  GameObject& slot = back.gameObject();  // its picture takes the presses that drag the held item out
  // The inset of 6 leaves the slot's coloured picture visible as a border. Like the other
  // decorations it ignores the pointer, so that presses reach the slot's own picture.
  ui::Panel(world, "Frame", slot, {6, 6, size - 12, size - 12}, Color::Rgb(0x13203a), art::Tile()).raycastTarget =
      false;
  GameObject& emptyHint = EmptyLook(world, slot, look);
  auto& shine = ui::Fill(world, "SlotEffect", slot).gameObject().AddComponent<engine::ShineEffect>();
  shine.period = 1.8f;
  shine.SetEnabled(false);
  KindTag(world, slot, look);

  const glm::vec4 unequipBox{size - 50, 4, 46, 46};
  engine::Button& unequip = ui::Button(world, "UnequipButton", slot, unequipBox, Color::White(),
                                       board_art::Button(world, {unequipBox.z, unequipBox.w}, Color::Rgb(0xff6b6b),
                                                         Color::Rgb(0xb3202e)));
  ui::Caption(world, unequip.gameObject(), "✕", 30);
  // Starts inactive because a new slot holds no item to remove.
  unequip.gameObject().SetActive(false);

  auto& equip = slot.AddComponent<EquipSlot>();
  // The same list that drew the icons becomes the rule for what the slot accepts, so the two
  // cannot disagree.
  equip.allowedTypes = look.kinds;
  equip.slotEffect = shine;
  equip.emptyHint = emptyHint.handle();
  equip.unequipButton = unequip;
  unequip.onClick.Bind(engine::Handle<EquipSlot>(&equip), &EquipSlot::UnequipItem);
  return equip;
}

}  // namespace

void BuildEquipSlots(BattleSceneParts& parts, GameObject& slotBar) {
  World& world = parts.world;
  const float size = layout::kSlotSize;
  // One gap more than there are slots, so both ends get one too: (1020 - 6 * 150) / 7 is about
  // 17.1, which puts the first slot at 17.1 and the second at 184.3.
  const float gap = (layout::kSlotBar.z - float(layout::kSlotCount) * size) / float(layout::kSlotCount + 1);
  for (int i = 0; i < layout::kSlotCount; ++i) {
    const SlotLook& look = Looks()[size_t(i)];
    const glm::vec4 box{gap + float(i) * (size + gap), 0, size, size};
    // The lock is made before its slot and in the same box, so the slot is drawn over it once it
    // is shown.
    if (look.opensAtStage > 1) StageLock(world, slotBar, box, look.opensAtStage);
    EquipSlot& slot = BuildSlot(world, slotBar, i, box, look);
    if (look.opensAtStage > 1) Hidden(slot.gameObject());
  }
}

}  // namespace game
