#pragma once
// Where things are on the merge board. Boxes are (x, y, width, height) in 1080 x 1920 reference pixels from the
// board's top-left corner unless said otherwise.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace game::board_layout {

inline constexpr glm::vec4 kSlotBar{30, 20, 1020, 170};
inline constexpr glm::vec4 kMergeField{40, 210, 1000, 470};
inline constexpr glm::vec4 kSpawnButton{390, 700, 300, 150};
inline constexpr float kItemSize = 120;
// Over the battle field, from the screen's top-left corner: the drop-to-use hint.
inline constexpr glm::vec4 kPlusPanel{0, 140, 1080, 880};
// Anchored positions in the boss merge field (origin at its centre).
inline constexpr std::array<glm::vec2, 4> kShieldItemPositions{{{-330, 0}, {-110, 0}, {110, 0}, {330, 0}}};

}  // namespace game::board_layout
