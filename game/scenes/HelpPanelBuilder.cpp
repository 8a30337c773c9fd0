/*
 * Builds the help panels: a background, a stack of full-size pages, and a row of buttons along the
 * bottom. BuildHelpPanels loads the authored pages once and calls BuildPagedHelpPanel for each
 * panel, which in turn calls BuildPage for each page. The GuidePanel component on the panel holds
 * handles to the pages and buttons and decides what is shown, so all of them must be wired before
 * its UpdatePage is called. Each panel is returned hidden and stored in the scene's GameManager.
 */
#include "game/scenes/HelpPanelBuilder.h"

#include <string>

#include "engine/core/LoadError.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpritePainter.h"
#include "engine/storage/StorageSystem.h"
#include "game/scenes/BattleLayout.h"
#include "game/scenes/BoardArt.h"
#include "game/scenes/HelpPictures.h"
#include "game/scenes/UiKit.h"
#include "game/tutorial/GuidePanel.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;
using glm::vec2;
using glm::vec4;

// Inside the panel, from its top-left corner; the panel is 900 x 700 in the battle scene.
constexpr float kPictureWidth = 600, kPictureHeight = 220;
// Just under the picture, which starts at 134 and is 220 high, so it ends at 354 and leaves a gap
// of 8.
constexpr float kTextTop = 362;
constexpr float kButtonRow = 140;  // height of the row of buttons along the bottom

// A triangle pointing left or right, on a round blue button.
engine::SpriteRef PageArrow(World& world, bool next) {
  // The name is the cache key as well, so the two directions need different ones.
  const char* name = next ? "help_next" : "help_previous";
  return engine::RenderSystem::Of(world).sprites().Get(name, [next, name] {
    engine::SpritePainter p(100, 100);
    const engine::Shape disc = engine::Shape::Circle({50, 50}, 46);
    p.Shadow(disc, {0, 3}, 4, Color::Black().WithAlpha(0.45f));
    p.Fill(disc, engine::Paint::Linear({0, 4}, {0, 96}, Color::Rgb(0x5ad1ff), Color::Rgb(0x1f6fc0)));
    p.Stroke(disc, 3, Color::White().WithAlpha(0.7f));
    // The two triangles mirror each other about x 50: next runs from 36 to its tip at 74, previous
    // from 64 to its tip at 26.
    const float tip = next ? 74 : 26, back = next ? 36 : 64;
    p.Fill(engine::Shape::Triangle({back, 28}, {back, 72}, {tip, 50}), Color::White());
    return p.Build(name);
  });
}

// Only the width and height of the panel's box are used; the page fills its parent, so everything
// here is placed from the page's own top-left corner.
GameObject& BuildPage(World& world, GameObject& pages, const HelpPage& page, int index, int count, vec4 box) {
  const float w = box.z, h = box.w;
  GameObject& object = ui::Fill(world, "Page" + std::to_string(index + 1), pages).gameObject();
  const vec2 banner{w - 80, 88};
  engine::Image& title = ui::Panel(world, "TitleBar", object, {40, 28, banner.x, banner.y}, Color::White(),
                                   board_art::Banner(world, banner, Color::Rgb(0x4fd1ff), Color::Rgb(0x1f6fc0)));
  title.raycastTarget = false;
  ui::Caption(world, title.gameObject(), page.title, 50);
  // The index counts from 0 and the label from 1: index 0 of 3 reads "1 / 3".
  ui::Label(world, "PageNumber", object, {w - 200, 130, 160, 44}, std::to_string(index + 1) + " / " + std::to_string(count),
            32, Color::Rgb(0x8fa3c4), engine::HAlign::Right);
  // Centred across the page: on a 900 wide panel the 600 wide picture starts at x 150.
  help_pictures::Build(world, object, page.picture, {(w - kPictureWidth) / 2, 134, kPictureWidth, kPictureHeight});
  // The text gets the height left between the picture and the button row: 700 - 362 - 140 - 6 =
  // 192 on the battle scene's panel. A shorter panel eats into this first.
  engine::Text& text = ui::Label(world, "Text", object, {50, kTextTop, w - 100, h - kTextTop - kButtonRow - 6}, page.text, 38,
                                 Color::Rgb(0xeef3ff), engine::HAlign::Left);
  text.wrap = true;
  text.vAlign = engine::VAlign::Top;
  return object;
}

}  // namespace

// The pages go in before the buttons, so the buttons draw over them. All pages lie on top of each
// other at full size, and the paging component picks the one to show.
GameObject& BuildPagedHelpPanel(World& world, GameObject& parent, std::string name, vec4 box,
                                const std::vector<HelpPage>& pages, GuideManager& guide) {
  const float w = box.z, h = box.w;
  engine::Image& back = ui::Panel(world, std::move(name), parent, box, Color::White(), board_art::InfoPanel(world, {w, h}));
  GameObject& panel = back.gameObject();
  auto& paging = panel.AddComponent<GuidePanel>();
  GameObject& pageRoot = ui::Fill(world, "Pages", panel).gameObject();
  for (size_t i = 0; i < pages.size(); ++i)
    paging.pages.push_back(BuildPage(world, pageRoot, pages[i], int(i), int(pages.size()), box).handle());

  // On a 700 high panel the row starts at 560; its 100 high buttons end at 660, leaving 40 below.
  const float rowY = h - kButtonRow;
  paging.previousBtn = ui::Button(world, "PreviousButton", panel, {40, rowY, 100, 100}, Color::White(),
                                  PageArrow(world, false));
  // Taking off 140 leaves the 100 wide button 40 from the right edge, matching the previous button
  // on the left.
  paging.nextBtn = ui::Button(world, "NextButton", panel, {w - 140, rowY, 100, 100}, Color::White(),
                              PageArrow(world, true));
  const vec2 okay{240, 100};
  engine::Button& close = ui::Button(world, "OkayButton", panel, {(w - okay.x) / 2, rowY, okay.x, okay.y},
                                     Color::White(),
                                     board_art::Button(world, okay, Color::Rgb(0x7dff9a), Color::Rgb(0x1e9e50)));
  ui::Caption(world, close.gameObject(), "확인", 46, Color::Rgb(0x0c2a16));
  // Closing hides the panel and lets the battle go on.
  close.onClick.Bind<GameObject>(panel.handle(), [](GameObject& p) { p.SetActive(false); });
  // A second action on the same click, besides hiding the panel; the guide needs it to know that
  // the help was closed.
  close.onClick.Bind<GuideManager>(engine::Handle<GuideManager>(&guide), &GuideManager::GuideFalse);
  paging.okayBtn = close;
  // The panel's own first frame comes a frame after it is first shown; until then it must already show one page.
  paging.UpdatePage();
  return Hidden(panel);
}

void BuildHelpPanels(BattleSceneParts& parts, GuideManager& guide) {
  auto* storage = parts.world.GetSystem<engine::StorageSystem>();
  // Checked before any panel is built, as the data folder is known only through this system.
  if (!storage) throw engine::LoadError("the help panels need the storage system");
  // The picture names go to the loader so that it can refuse a page asking for a picture that
  // cannot be built.
  const HelpPages help = HelpPages::Load(storage->paths().dataDir / "help.json", help_pictures::Names());
  // One name serves both as the object's name and as the key of its pages in the help data, so the
  // two must stay the same.
  auto panel = [&](const char* name) -> GameObject& {
    return BuildPagedHelpPanel(parts.world, parts.canvas, name, battle_layout::kHelpPanel, help.For(name), guide);
  };
  parts.game.retryGuidePanel = panel("RetryGuidePanel");
  parts.game.bossGuidePanel = panel("BossGuidePanel");
  parts.game.tipGuidePanel = panel("TipGuidePanel");
}

}  // namespace game
