/*
 * Keeps one page of a list visible and the buttons in step with it: the arrow listeners move
 * currentPage within the list's bounds, and UpdatePage derives what is shown from that index.
 */
#include "game/tutorial/GuidePanel.h"

#include "engine/core/Log.h"

namespace game {

namespace {

// Signed, so that with no pages the last index is -1 and NextPage returns at once; an unsigned 0 -
// 1 would wrap to a huge number.
int32_t PageCount(const std::vector<engine::Handle<engine::GameObject>>& pages) { return int32_t(pages.size()); }

}  // namespace

void GuidePanel::OnFirstFrame() {
  // Added beside whatever the scene bound to the arrows; the handle keeps a click after the panel is gone harmless.
  const engine::Handle<GuidePanel> self(this);
  if (nextBtn)
    nextBtn->onClick.AddListener([self] {
      if (GuidePanel* panel = self.get()) panel->NextPage();
    });
  else
    engine::log::Warning("GuidePanel on '{}' has no next button", gameObject().path());
  if (previousBtn)
    previousBtn->onClick.AddListener([self] {
      if (GuidePanel* panel = self.get()) panel->PreviousPage();
    });
  else
    engine::log::Warning("GuidePanel on '{}' has no previous button", gameObject().path());
  UpdatePage();
}

void GuidePanel::NextPage() {
  if (currentPage >= PageCount(pages) - 1) return;
  ++currentPage;
  UpdatePage();
}

void GuidePanel::PreviousPage() {
  if (currentPage <= 0) return;
  --currentPage;
  UpdatePage();
}

void GuidePanel::UpdatePage() {
  const int32_t count = PageCount(pages);
  for (int32_t i = 0; i < count; ++i)
    if (engine::GameObject* page = pages[size_t(i)].get()) page->SetActive(i == currentPage);
  // With three pages, index 0 disables previous, and index 2 disables next and shows okay. A
  // single page disables both arrows and shows okay; an empty list disables both and hides okay.
  if (previousBtn) previousBtn->interactable = currentPage > 0;
  if (nextBtn) nextBtn->interactable = currentPage < count - 1;
  if (okayBtn) okayBtn->gameObject().SetActive(currentPage + 1 == count);
}

}  // namespace game
