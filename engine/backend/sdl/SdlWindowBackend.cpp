/*
 * Runs a world in an SDL window. Open creates the window, its renderer and the drawer in that
 * order, and Attach then ties a world to them. PollEvents turns SDL events into world input,
 * NextFrameDelta waits out the frame and measures it, and Present draws. UpdateArea computes the
 * game area and the pixel scale, which drawing, pointer mapping and screenshots share, so it runs
 * once at opening and again on each poll.
 */
#include "engine/backend/sdl/SdlWindowBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// A frame longer than this (a breakpoint, a dragged window) is taken as this long, so nothing jumps.
constexpr double kLongestFrame = 1.0 / 3.0;
}  // namespace

// An early return destroys the half-built backend, and the destructor skips what was not created,
// so a failure at any step needs no cleanup here.
std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Open(const WindowOptions& options, std::string& error) {
  auto backend = std::make_unique<SdlWindowBackend>(Key{}, options);
  if (!backend->session_.ok()) {
    error = backend->session_.error();
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it has to be set before the drawer makes
  // any.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  backend->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(options.width, 1), std::max(options.height, 1), flags);
  if (!backend->window_) {
    error = std::string("the window did not open: ") + SDL_GetError();
    return nullptr;
  }
  // A software renderer draws into the window's surface, which SDL would otherwise back by a GPU texture: on X11
  // that loads the whole GL driver (Mesa's here: 90 MB more resident) only to copy the finished frames.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (options.softwareRenderer || (driver && SDL_strcasecmp(driver, "software") == 0))
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 rendererFlags = options.softwareRenderer ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (options.vsync && !options.softwareRenderer) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, rendererFlags);
  // Only a failed accelerated attempt gets a second try; a failed software request goes straight
  // to the error below.
  if (!backend->renderer_ && !options.softwareRenderer) {
    log::Warning("No accelerated renderer ({}); drawing in software", SDL_GetError());
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!backend->renderer_) {
    error = std::string("no renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(backend->renderer_, SDL_BLENDMODE_BLEND);
  backend->drawer_ = std::make_unique<SdlDrawer>(
      backend->renderer_, options.fontDir.empty() ? SdlFonts::DefaultDir() : options.fontDir);
  // No world is attached yet, so this sets only the area and the pixel scale.
  backend->UpdateArea(nullptr);
#ifdef __linux__
  // The frame wait sleeps; the default 50 us of timer slack would make every frame that much late.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
  return backend;
}

SdlWindowBackend::SdlWindowBackend(Key, const WindowOptions& options)
    : options_(options), session_(SDL_INIT_VIDEO | SDL_INIT_EVENTS) {}

// What draws with the renderer goes first, then the renderer, then its window. The session is a
// member, so it closes SDL only after this body has run.
SdlWindowBackend::~SdlWindowBackend() {
  screenshots_.reset();
  drawer_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void SdlWindowBackend::UpdateArea(World* world) {
  int outW = 0, outH = 0, winW = 0, winH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  SDL_GetWindowSize(window_, &winW, &winH);
  // Drawable pixels per window unit: 1080 pixels across a window 540 wide give 2. A width of zero
  // falls back to 1 instead of dividing by it.
  pixelsPerPoint_ = winW > 0 ? float(outW) / float(winW) : 1.f;
  // The largest rect of the game's proportions that fits, centred; the rest is letterbox.
  const double aspect = double(std::max(options_.areaWidth, 1)) / double(std::max(options_.areaHeight, 1));
  // Full width is tried first, and full height is taken when that comes out too tall. For 9:16 in
  // 1920 by 1080 pixels, full width would need a height of 3413, so the area becomes 608 by 1080
  // with its left edge at 656.
  int w = outW, h = int(std::lround(outW / aspect));
  if (h > outH) {
    h = outH;
    w = int(std::lround(outH * aspect));
  }
  // Each side is at least one pixel, so an output of size zero still gives the world a screen it
  // can divide by.
  area_ = {(outW - w) / 2, (outH - h) / 2, std::max(w, 1), std::max(h, 1)};
  if (world) world->screen = Screen{area_.w, area_.h};
}

// Scales before subtracting, because the area's offset is in drawable pixels. With a scale of 2
// and an area starting at x 100, window x 80 becomes 60. Nothing is clamped: points over the left
// or top letterbox come out negative.
glm::vec2 SdlWindowBackend::ToGameArea(int windowX, int windowY) const {
  return {float(windowX) * pixelsPerPoint_ - float(area_.x), float(windowY) * pixelsPerPoint_ - float(area_.y)};
}

void SdlWindowBackend::Attach(World& world) {
  world_ = &world;
  UpdateArea(&world);
  RenderSystem::Of(world);
  // A world that already has an audio system keeps it. Otherwise one is added whether or not a
  // device opened, and is handed the reason text too.
  if (options_.audio && !world.GetSystem<AudioSystem>()) {
    std::string whyNot;
    auto device = SdlAudioBackend::Open(whyNot);
    world.AddSystem<AudioSystem>(std::move(device), whyNot);
  }
}

void SdlWindowBackend::Handle(const SDL_Event& event, World& world) {
  switch (event.type) {
    case SDL_QUIT:
      world.Quit();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          world.SetAppPaused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          world.SetAppPaused(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateArea(&world);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          world.Quit();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // pointerDown_ pairs presses with releases: a second press while down is dropped, and so is
      // a release whose press was not seen here.
      if (event.button.button == SDL_BUTTON_LEFT && !pointerDown_) {
        pointerDown_ = true;
        world.input.PushPointer(PointerAction::Press, ToGameArea(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && pointerDown_) {
        pointerDown_ = false;
        world.input.PushPointer(PointerAction::Release, ToGameArea(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      world.input.PushPointer(PointerAction::Move, ToGameArea(event.motion.x, event.motion.y));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key keeps sending key-down events; the repeats are dropped so the world sees one
      // press.
      if (event.key.repeat == 0)
        if (engine::Key key = KeyOf(event.key.keysym.sym); key != engine::Key::Unknown)
          world.input.PushKey(key, event.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      world.input.PushText(event.text.text);
      break;
    default:
      break;
  }
}

void SdlWindowBackend::PollEvents(World& world) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, world);
  // High-DPI moves between monitors change the drawable size without a resize event.
  UpdateArea(&world);
}

double SdlWindowBackend::NextFrameDelta(World& world) {
  const double frequency = double(SDL_GetPerformanceFrequency());
  Uint64 now = SDL_GetPerformanceCounter();
  const int rate = world.time.targetFrameRate;
  // A target rate of zero or less gives a period of 0, which turns the wait below off.
  const double period = rate > 0 ? 1.0 / rate : 0.0;
  // The first call has no earlier frame to measure from, so it returns one nominal period, or 1/60
  // s without a target rate.
  if (lastFrame_ == 0) {
    lastFrame_ = now;
    return period > 0 ? period : 1.0 / 60;
  }
  double elapsed = double(now - lastFrame_) / frequency;
  // At 60 frames a second the period is about 16.7 ms, so after 10 ms of work this sleeps for
  // about 6.7 ms.
  if (elapsed < period) {
    // Sleep to the frame's end rather than spin: the kernel's timers wake within a fraction of a millisecond, and
    // waiting then costs no CPU. A frame that wakes a little late is simply that much longer.
    std::this_thread::sleep_for(std::chrono::duration<double>(period - elapsed));
    // Read again after the sleep, so that an overrun is part of the step returned.
    now = SDL_GetPerformanceCounter();
    elapsed = double(now - lastFrame_) / frequency;
  }
  // The real time is stored and only the result is capped: a stall of two seconds gives one step
  // of a third of a second, and the rest is not made up later.
  lastFrame_ = now;
  return std::min(elapsed, kLongestFrame);
}

void SdlWindowBackend::Present(World& world) {
  RenderSystem& render = RenderSystem::Of(world);
  const DrawList& frame = render.BuildFrame(world);
  // Viewport and clip are reset and everything is cleared to black, which paints the letterbox.
  // SDL_RenderClear ignores the viewport, so the game's own colour is filled in as a rectangle
  // afterwards.
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderSetViewport(renderer_, &area_);
  // SDL takes the clip rectangle relative to the viewport, so it starts at 0, 0 and not at the
  // area's offset.
  const SDL_Rect inside{0, 0, area_.w, area_.h};
  SDL_RenderSetClipRect(renderer_, &inside);
  // Red is in the top byte: 0x336699FF gives 0x33, 0x66 and 0x99. Alpha is forced to 255 so the
  // fill fully covers the black.
  const uint32_t c = render.clearColor.Packed();
  SDL_SetRenderDrawColor(renderer_, Uint8(c >> 24), Uint8(c >> 16), Uint8(c >> 8), 255);
  SDL_RenderFillRect(renderer_, nullptr);
  drawer_->Draw(frame);
  SDL_RenderPresent(renderer_);
}

bool SdlWindowBackend::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
  if (!world_) {
    if (error) *error = "screenshot '" + file.string() + "' not written: no world is attached";
    return false;
  }
  // Drawn again in software rather than read from the window: the same frame gives the same bytes on any GPU,
  // and the window's back buffer is gone once presented.
  if (!screenshots_ || screenshots_->width() != area_.w || screenshots_->height() != area_.h)
    screenshots_ = std::make_unique<OffscreenRenderer>(area_.w, area_.h, options_.fontDir);
  RenderSystem& render = RenderSystem::Of(*world_);
  // Reuses the render system's last frame and builds no new one, with the clear colour made opaque
  // as in Present.
  screenshots_->Draw(render.lastFrame(), render.clearColor.WithAlpha(1));
  return screenshots_->SavePng(file, error);
}

engine::Key SdlWindowBackend::KeyOf(SDL_Keycode key) {
  using K = engine::Key;
  // The offset within a run carries over, so SDLK_c becomes A plus 2. This needs the engine's
  // letters, digits and function keys to stay consecutive and in SDL's order.
  if (key >= SDLK_a && key <= SDLK_z) return K(int(K::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return K(int(K::Num0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return K(int(K::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE: return K::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return K::Enter;
    case SDLK_SPACE: return K::Space;
    case SDLK_BACKSPACE: return K::Backspace;
    case SDLK_DELETE: return K::Delete;
    case SDLK_TAB: return K::Tab;
    case SDLK_LEFT: return K::Left;
    case SDLK_RIGHT: return K::Right;
    case SDLK_UP: return K::Up;
    case SDLK_DOWN: return K::Down;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return K::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return K::Control;
    default: return K::Unknown;
  }
}

}  // namespace engine
