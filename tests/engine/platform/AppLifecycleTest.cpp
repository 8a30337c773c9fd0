/*
 * Drives minimise and focus changes through an AppLifecycle and reads the result back from the
 * pause flag of the World it was given.
 */
#include "engine/platform/AppLifecycle.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine {
namespace {

TEST(AppLifecycle, MinimisingPausesAndFocusLossPausesOnlyWhenAsked) {
  World world;
  AppLifecycle desktop(world);

  desktop.SetFocused(false);
  EXPECT_FALSE(world.appPaused());
  desktop.SetMinimized(true);
  EXPECT_TRUE(world.appPaused());
  desktop.SetMinimized(false);
  EXPECT_FALSE(world.appPaused());

  AppLifecycle phoneLike(world, true);
  phoneLike.SetFocused(false);
  EXPECT_TRUE(world.appPaused());
  // Two reasons to pause now overlap: regaining focus must not resume while still minimised.
  phoneLike.SetMinimized(true);
  phoneLike.SetFocused(true);
  EXPECT_TRUE(world.appPaused());
  phoneLike.SetMinimized(false);
  EXPECT_FALSE(world.appPaused());
}

}  // namespace
}  // namespace engine
