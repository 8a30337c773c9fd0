/*
 * Opens real SDL windows, feeds them synthetic events and checks what reaches the World: game area
 * size, pointer and key input, pause and quit flags, frame timing and drawn pixels. The fixture
 * attaches one backend to a fresh World for each test. Events are pushed onto SDL's own queue and
 * stay there until Poll drains them and begins an input frame, so a test pushes first, polls next
 * and reads the World last. The proportions test stands outside the fixture because it needs
 * window options of its own.
 */
#include "engine/backend/sdl/SdlWindowBackend.h"

#include <filesystem>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs on SDL's dummy video driver (the test command sets it), which opens windows without a display.
class SdlWindowBackendTest : public ::testing::Test {
 protected:
  // A failed ASSERT here returns before Attach touches a null backend, and gtest then skips the
  // test body.
  void SetUp() override {
    WindowOptions options;
    options.audio = false;
    std::string error;
    backend = SdlWindowBackend::Open(options, error);
    ASSERT_TRUE(backend) << "no window: " << error;
    backend->Attach(world);
  }

  // SDL copies the event into its queue, so passing a local is fine. SDL_PushEvent returns 1 only
  // when the event was queued; 0 means an event filter dropped it. A failed ASSERT leaves this
  // helper, not the calling test.
  void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // SDL_Event is a union, so the coordinates must go into the member that matches the type: motion
  // for moves, button for presses and releases. Types other than SDL_MOUSEMOTION are filled in as
  // left button events.
  void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  void PushWindow(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Push(e);
  }
  // Polls what was pushed and makes it this frame's input.
  void Poll() {
    // PollEvents has to come before BeginFrame, because the frame that begins takes in what was
    // gathered up to then.
    backend->PollEvents(world);
    world.input.BeginFrame();
  }

  World world;
  // Declared after world so that it is destroyed first, while the World it was attached to still
  // exists.
  std::unique_ptr<SdlWindowBackend> backend;
};

// No Poll has run here, so the size and the RenderSystem must already be in place after Attach.
TEST_F(SdlWindowBackendTest, TheGameAreaIsTheWindowAtItsDefaultSize) {
  EXPECT_EQ(world.screen.width, 540);
  EXPECT_EQ(world.screen.height, 960);
  EXPECT_NE(world.GetSystem<RenderSystem>(), nullptr);
}

// The window has its default size, equal to the game area, so positions arrive unchanged. Press,
// move and release in one poll must stay three events in order, and the pointer ends up not held.
TEST_F(SdlWindowBackendTest, MouseIsTheOnePointerInGameAreaPixels) {
  PushMouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  PushMouse(SDL_MOUSEMOTION, 300, 500);
  PushMouse(SDL_MOUSEBUTTONUP, 310, 520);
  Poll();
  const auto& events = world.input.pointerEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].action, PointerAction::Press);
  EXPECT_EQ(events[0].position, glm::vec2(270, 480));
  EXPECT_EQ(events[1].action, PointerAction::Move);
  EXPECT_EQ(events[2].action, PointerAction::Release);
  EXPECT_EQ(events[2].position, glm::vec2(310, 520));
  EXPECT_FALSE(world.input.pointerHeld());
}

TEST_F(SdlWindowBackendTest, AWiderWindowLetterboxesTheGameArea) {
  SDL_Window* window = backend->window();
  ASSERT_NE(window, nullptr);
  // The full height of 960 allows a 9:16 area 540 wide. The remaining 1000 - 540 = 460 pixels are
  // split into two bars, so the area starts at x = 230 and that window point maps to (0, 0).
  SDL_SetWindowSize(window, 1000, 960);
  Poll();
  const SDL_Rect area = backend->gameArea();
  EXPECT_EQ(area.w, 540);
  EXPECT_EQ(area.h, 960);
  EXPECT_EQ(area.x, 230);
  EXPECT_EQ(world.screen.width, 540);
  EXPECT_EQ(backend->ToGameArea(230, 0), glm::vec2(0, 0));

  // Now the width is the limit: 270 * 16 / 9 = 480 high, which leaves bars of (960 - 480) / 2 =
  // 240 above and below.
  SDL_SetWindowSize(window, 270, 960);
  Poll();
  EXPECT_EQ(world.screen.width, 270);
  EXPECT_EQ(world.screen.height, 480);
  EXPECT_EQ(backend->ToGameArea(0, 240), glm::vec2(0, 0));
}

// The game area keeps its own proportions, not the window's first ones: a square first window still shows 9:16.
TEST(SdlWindowBackendArea, KeepsTheGameProportionsWhateverTheWindowsFirstSize) {
  // The area options count as proportions, not as a size in pixels: in an 800 x 800 window
  // 1080:1920 gives 800 * 9 / 16 = 450 wide and 800 high, with side bars of (800 - 450) / 2 = 175.
  WindowOptions options;
  options.audio = false;
  options.width = 800;
  options.height = 800;
  options.areaWidth = 1080;
  options.areaHeight = 1920;
  std::string error;
  auto backend = SdlWindowBackend::Open(options, error);
  ASSERT_NE(backend, nullptr) << error;
  World world;
  backend->Attach(world);
  EXPECT_EQ(world.screen.width, 450);
  EXPECT_EQ(world.screen.height, 800);
  EXPECT_EQ(backend->gameArea().x, 175);

  struct Size {
    int w, h;
  };
  // The sizes cover height as the limit, width as the limit, and one pixel more than the area
  // options. 1080 * 9 / 16 is 607.5, so the area must round to whole pixels; the ratio therefore
  // gets a tolerance while the centring is compared exactly.
  for (Size window : {Size{1920, 1080}, Size{300, 1000}, Size{1081, 1921}}) {
    SDL_SetWindowSize(backend->window(), window.w, window.h);
    backend->PollEvents(world);
    SCOPED_TRACE(std::to_string(window.w) + " x " + std::to_string(window.h));
    const SDL_Rect area = backend->gameArea();
    EXPECT_NEAR(double(area.w) / double(area.h), 9.0 / 16.0, 0.005);
    EXPECT_TRUE(area.w == window.w || area.h == window.h) << "as large as fits";
    EXPECT_EQ(area.x, (window.w - area.w) / 2);
    EXPECT_EQ(area.y, (window.h - area.h) / 2);
    EXPECT_EQ(world.screen.width, area.w);
  }
}

// Each pause is undone by its counterpart before the next one is tried, so every event is seen to
// change the flag by itself. Quit is checked to be still false just before SDL_QUIT is pushed.
TEST_F(SdlWindowBackendTest, FocusPausesMinimiseAndCloseAreReported) {
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  Poll();
  EXPECT_TRUE(world.appPaused());
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  Poll();
  EXPECT_FALSE(world.appPaused());
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  Poll();
  EXPECT_TRUE(world.appPaused());
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  Poll();
  EXPECT_FALSE(world.appPaused());
  EXPECT_FALSE(world.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Poll();
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(SdlWindowBackendTest, KeysAndTypedTextReachTheInput) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = SDLK_ESCAPE;
  Push(down);
  // The repeat uses a different key from the real press, so a wrongly counted repeat would show up
  // as F and not hide behind Escape.
  SDL_Event repeat = down;
  repeat.key.keysym.sym = SDLK_f;
  repeat.key.repeat = 1;
  Push(repeat);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "한", sizeof(text.text.text));
  Push(text);
  Poll();
  EXPECT_TRUE(world.input.KeyPressed(Key::Escape));
  EXPECT_FALSE(world.input.KeyPressed(Key::F));  // a held key's repeats are not new presses
  EXPECT_EQ(world.input.text(), "한");

  // Takes both ends of the letter and digit ranges, a right-hand modifier that becomes the plain
  // Shift, and a key without a counterpart, which must give Unknown.
  const std::pair<SDL_Keycode, Key> table[] = {{SDLK_a, Key::A},         {SDLK_z, Key::Z},     {SDLK_0, Key::Num0},
                                               {SDLK_9, Key::Num9},      {SDLK_F5, Key::F5},   {SDLK_RETURN, Key::Enter},
                                               {SDLK_BACKSPACE, Key::Backspace}, {SDLK_RSHIFT, Key::Shift},
                                               {SDLK_PAGEUP, Key::Unknown}};
  for (auto [sdl, key] : table) EXPECT_EQ(SdlWindowBackend::KeyOf(sdl), key) << SDL_GetKeyName(sdl);
}

// At 100 frames a second a frame lasts 10 ms. The first call sets the starting point, the second
// has to wait out the frame, with 0.1 ms of slack. There is no upper bound, since a busy machine
// may take longer. A stall of 0.4 s is then reported as 1/3 s.
TEST_F(SdlWindowBackendTest, FramesArePacedAndLongStallsClamped) {
  world.time.targetFrameRate = 100;
  backend->NextFrameDelta(world);
  const double paced = backend->NextFrameDelta(world);
  EXPECT_GE(paced, 0.0099);
  SDL_Delay(400);
  EXPECT_DOUBLE_EQ(backend->NextFrameDelta(world), 1.0 / 3.0);
}

TEST_F(SdlWindowBackendTest, PresentDrawsAndTheScreenshotIsTheGameArea) {
  RenderSystem::Of(world).AddSource(kUiLayer, [](World&, DrawList& list) {
    list.Rect({0, 0}, {100, 100}, Color::Rgb(0xff0000));
  });
  backend->Present(world);
  // The process id keeps test runs going on at the same time from writing the same file.
  const fs::path file = fs::temp_directory_path() / ("md_window_" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(backend->SaveScreenshot(file, &error)) << error;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 means the bytes lie in the order R, G, B, A on either endianness, which the byte reads
  // in pixel() depend on.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 540);
  EXPECT_EQ(shot->h, 960);
  // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes. The result is
  // packed as 0xRRGGBBAA, so opaque red is 0xff0000ff.
  auto pixel = [&](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
  };
  // (50, 50) lies inside the 100 x 100 rectangle; (300, 600) lies outside it and must show the
  // clear colour.
  EXPECT_EQ(pixel(50, 50), 0xff0000ffu);
  EXPECT_EQ(pixel(300, 600), RenderSystem::Of(world).clearColor.Packed());
  SDL_FreeSurface(shot);
  fs::remove(file);
}

}  // namespace
}  // namespace engine
