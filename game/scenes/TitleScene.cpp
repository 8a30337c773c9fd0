/*
 * Builds the title screen in code: a sky picture, a small demo of merging, a start button and a
 * loading panel, with a Title component taking the click. The helpers add their parts under one
 * overlay canvas, where later parts draw over earlier ones, so the call order in BuildTitleScene
 * is also the layering. Title is made before the button that binds to it, and gets its loading
 * panel last, once that exists.
 */
#include "game/scenes/TitleScene.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/battle/EnemyTable.h"
#include "game/game_flow/Title.h"
#include "game/scene_services/ResponsiveImage.h"
#include "game/scenes/BattleArt.h"
#include "game/scenes/BattleSceneParts.h"
#include "game/scenes/BoardArt.h"
#include "game/scenes/FadeBuilder.h"
#include "game/scenes/ItemArt.h"
#include "game/scenes/SdkBuilder.h"
#include "game/scenes/TitleArt.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;

constexpr glm::vec2 kScreen{1080, 1920};
// Centred across the screen, as 290 + 500 / 2 = 540. It ends at y 1650, just above the start hint
// at 1680, so move both together.
constexpr glm::vec4 kStartButton{290, 1480, 500, 170};

// For art that is only looked at: it keeps its proportions inside the box and takes no raycasts,
// so it cannot catch a press meant for a button.
engine::Image& Picture(World& world, const char* name, GameObject& parent, glm::vec4 box, engine::SpriteRef sprite) {
  engine::Image& image = ui::Panel(world, name, parent, box, Color::White(), std::move(sprite));
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

void BuildBackdrop(World& world, GameObject& canvas) {
  // The sprite is painted at 540 by 960, half of kScreen, and this rect stretches it to full size.
  engine::RectTransform& rect = ui::Centered(world, "Backdrop", canvas, {0, 0}, kScreen);
  auto& image = rect.gameObject().AddComponent<engine::Image>(title_art::Backdrop(world, kScreen));
  image.raycastTarget = false;
  rect.gameObject().AddComponent<ResponsiveImage>();
}

// The game in one look: enemies coming down the lane at the turret, and two equal swords making a stronger one.
void BuildIllustration(World& world, GameObject& canvas) {
  GameObject& art = ui::Fill(world, "TitleArt", canvas).gameObject();
  // Sizes follow the lane's perspective: the ghost, 120 pixels wide, is centred at y 880, close to
  // the backdrop's horizon at 0.47 * 1920 = 902, while the bat and the beetle stand lower and
  // larger.
  Picture(world, "Ghost", art, {480, 820, 120, 120},
          battle_art::Enemy(EnemyLook::Ghost, Color::Rgb(0x5ec8ff), 1.5f));
  Picture(world, "Bat", art, {200, 900, 200, 180}, battle_art::Enemy(EnemyLook::Bat, Color::Rgb(0xa66bff), 2.2f));
  Picture(world, "Beetle", art, {690, 930, 210, 190},
          battle_art::Enemy(EnemyLook::Beetle, Color::Rgb(0xff8a2a), 2.4f));
  Picture(world, "Turret", art, {390, 1110, 300, 300}, battle_art::Turret());

  // Picture would keep the round glow square, 480 pixels across; turning that off stretches it
  // over the whole 1000 by 480 box.
  Picture(world, "LogoGlow", art, {40, 150, 1000, 480}, title_art::LogoGlow(world)).preserveAspect = false;
  // Each logo line over a deep shadow of itself, so it stands off the sky.
  auto logo = [&](const char* name, glm::vec4 box, const char* text, float size, Color color) {
    ui::Label(world, std::string(name) + "Shadow", art, box + glm::vec4(6, 9, 0, 0), text, size,
              Color::Rgb(0x050a16).WithAlpha(0.85f), engine::HAlign::Center, true);
    ui::Label(world, name, art, box, text, size, color, engine::HAlign::Center, true);
  };
  logo("Logo", {0, 190, 1080, 170}, "MERGE", 170, Color::Rgb(0xffd54a));
  logo("Logo2", {0, 350, 1080, 150}, "DEFENSE", 140, Color::Rgb(0x5ad1ff));
  ui::Label(world, "Subtitle", art, {0, 505, 1080, 70}, "머지 디펜스", 58, Color::White(), engine::HAlign::Center,
            true);

  ItemArt items(world);
  // Each box starts where the last one ends: 215 + 130 = 345, then 435, 565 and 655, plus a gap of
  // 10. The result is 20 pixels larger and raised by 10, which keeps its centre on the row's line
  // at y 675.
  const float y = 610, s = 130;
  Picture(world, "Sword1", art, {215, y, s, s}, items.Picture("sword", 1, false));
  ui::Label(world, "Plus", art, {345, y, 90, s}, "+", 90, Color::White(), engine::HAlign::Center, true);
  Picture(world, "Sword2", art, {435, y, s, s}, items.Picture("sword", 1, false));
  ui::Label(world, "Equals", art, {565, y, 90, s}, "=", 90, Color::White(), engine::HAlign::Center, true);
  Picture(world, "Sword3", art, {665, y - 10, s + 20, s + 20}, items.Picture("sword", 2, false));

  ui::Label(world, "Tagline", art, {0, 1400, 1080, 64}, "합치고, 장착하고, 막아내라!", 48, Color::Rgb(0xe6eeff),
            engine::HAlign::Center, true);
}

engine::Button& BuildStartButton(World& world, GameObject& canvas, Title& title) {
  const glm::vec2 size{kStartButton.z, kStartButton.w};
  engine::Button& start = ui::Button(world, "StartButton", canvas, kStartButton, Color::White(),
                                     board_art::Button(world, size, Color::Rgb(0xffc34a), Color::Rgb(0xf07c00)));
  ui::Caption(world, start.gameObject(), "게임 시작", 72, Color::Rgb(0x3a1600));
  start.onClick.Bind<Title>(engine::Handle<Title>(&title), &Title::StartGame);
  // A slow breath, so the one thing to press is plain to see.
  engine::Tweens::Scale(start.transform(), 1.05f, 0.8f)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, engine::LoopType::Yoyo);
  ui::Label(world, "StartHint", canvas, {0, 1680, 1080, 56}, "버튼을 눌러 전투를 시작하세요", 36,
            Color::Rgb(0x8fa3c4));
  return start;
}

// Over the cover, so it shows on the black screen before the battle scene comes.
GameObject& BuildLoadingPanel(World& world, GameObject& canvas) {
  GameObject& panel = ui::Fill(world, "LoadingPanel", canvas).gameObject();
  panel.AddComponent<engine::Image>(nullptr, Color::Rgb(0x0b1320));
  engine::Image& ring = Picture(world, "Ring", panel, {480, 820, 120, 120}, title_art::LoadingRing(world));
  // A turn of -360 ends in the orientation it began in, so the mode must allow the full circle;
  // the shortest way would be no turn at all. Linear easing keeps the speed even where loops join.
  engine::Tweens::LocalRotate(ring.transform(), {0, 0, -360}, 1.2f, engine::RotateMode::FastBeyond360)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1);
  ui::Label(world, "Text", panel, {0, 980, 1080, 80}, "로딩 중...", 60, Color::White(), engine::HAlign::Center, true);
  ui::Label(world, "Tip", panel, {90, 1080, 900, 120},
            "TIP: 같은 종류, 같은 레벨의 아이템 두 개를 합치면 한 단계 강해집니다.", 36, Color::Rgb(0x8fa3c4))
      .wrap = true;
  return Hidden(panel);
}

}  // namespace

void BuildTitleScene(World& world) {
  // The backdrop's lowest gradient stop and the loading panel use the same colour, so change all
  // three together.
  engine::RenderSystem::Of(world).clearColor = Color::Rgb(0x0b1320);
  GameObject& managers = world.CreateObject("Managers");
  auto& title = world.CreateObject("Title", &managers).AddComponent<Title>();
  BuildSdkStarters(world);

  engine::Canvas& canvas = engine::Canvas::CreateObject(world, "Canvas", engine::CanvasMode::Overlay);
  GameObject& root = canvas.gameObject();
  BuildBackdrop(world, root);
  BuildIllustration(world, root);
  BuildStartButton(world, root, title);
  BuildFadeCover(world, root, managers);
  title.loadingPanel = BuildLoadingPanel(world, root);
}

}  // namespace game
