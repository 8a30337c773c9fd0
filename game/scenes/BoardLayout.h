#pragma once
// Where things are on the merge board. Boxes are (x, y, width, height) in 1080 x 1920 reference pixels from the
// board's top-left corner unless said otherwise.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace game::board_layout {

inline constexpr glm::vec4 kSlotBar{30, 16, 1020, 150};
// Six equipment slots side by side in the slot bar; the first two are there from the start, the others arrive
// with their stages.
inline constexpr int kSlotCount = 6;
inline constexpr float kSlotSize = 150;
inline constexpr glm::vec4 kMergeField{40, 180, 1000, 480};
// The grid of the arrangement button, centred in the field: nine 109-unit columns and rows of up to 109 units
// hold the 27 items of a full board with a small gap between the 105-unit items.
inline constexpr glm::vec2 kSortField{980, 380};
inline constexpr glm::vec4 kArrangeButton{40, 690, 160, 160};
inline constexpr glm::vec4 kAutoMergeButton{215, 690, 160, 160};
inline constexpr glm::vec4 kSpawnButton{390, 680, 300, 180};
inline constexpr glm::vec4 kCountBox{705, 690, 335, 160};
// Board notices, over the middle of the field.
inline constexpr glm::vec4 kNotice{190, 360, 700, 120};

// Items: a 150-unit rect shown at 0.7, the scale slots and the free-spot search assume, so 105 units on screen.
inline constexpr float kItemSize = 150;
inline constexpr float kItemScale = 0.7f;
inline constexpr float kItemContact = 140;  // side of the contact area, in the item's own units
inline constexpr float kMergeHintSize = 176;
inline constexpr float kLevelBadgeSize = 54;
inline constexpr glm::vec2 kLevelBadgeAt{48, -48};  // from the item's centre
inline constexpr glm::vec2 kMaxBadgeSize{100, 42};
inline constexpr glm::vec2 kMaxBadgeAt{0, 62};

// The item info panel opens above and to the right of the pressed item (mirrored on the right half): its pivot
// lies below its bottom edge, where the item is.
inline constexpr glm::vec2 kInfoPanelSize{470, 236};
inline constexpr glm::vec2 kInfoPanelPivot{0.12f, -0.28f};

// Over the battle field, from the screen's top-left corner: the drop-to-use hint.
inline constexpr glm::vec4 kPlusPanel{0, 140, 1080, 880};
inline constexpr float kPlusIconSize = 150;
// Anchored positions in the boss merge field (origin at its centre).
inline constexpr std::array<glm::vec2, 4> kShieldItemPositions{{{-330, 0}, {-110, 0}, {110, 0}, {330, 0}}};
// Anchored positions in the merge field where the tutorial puts its items.
inline constexpr std::array<glm::vec2, 4> kTutorialItemPositions{{{-300, 20}, {-120, 20}, {120, 20}, {300, 20}}};

}  // namespace game::board_layout
