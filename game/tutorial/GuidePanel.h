#pragma once
// A help panel of pages shown one at a time, with next and previous arrows and an okay button that appears on the
// last page only. What okay does (closing the panel, say) is bound by the scene.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace game {

class GuidePanel : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> pages;  // in page order
  engine::Handle<engine::Button> nextBtn;
  engine::Handle<engine::Button> previousBtn;
  engine::Handle<engine::Button> okayBtn;
  // Kept while the panel is hidden, so reopening it shows the page it was left at.
  int32_t currentPage = 0;

  void NextPage();
  void PreviousPage();
  void UpdatePage();

  void OnFirstFrame() override;
};

}  // namespace game
