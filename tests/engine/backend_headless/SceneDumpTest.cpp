/*
 * Checks the JSON picture of a world: one entry per object, parents before their children, holding
 * its path, whether it is active, and the fields its components add through Describe. The
 * components here supply a text, a number or an exception, to show how their fields are merged.
 */
#include "engine/backend/headless/SceneDump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Core.h"

namespace engine {
namespace {

class Label : public Component {
 public:
  explicit Label(std::string text) : text_(std::move(text)) {}
  void Describe(nlohmann::json& out) const override {
    out["text"] = text_;
    // Tries to overwrite a field that belongs to the dump itself; the list of paths in the first
    // test shows that the attempt has no effect.
    out["path"] = "not mine to set";
  }

 private:
  std::string text_;
};

class Gauge : public Component {
 public:
  void Describe(nlohmann::json& out) const override { out["value"] = 0.25; }
};

class Broken : public Component {
 public:
  void Describe(nlohmann::json&) const override { throw std::runtime_error("no idea what I show"); }
};

TEST(SceneDump, ListsEveryObjectInHierarchyOrderWithWhatItShows) {
  World world;
  GameObject& canvas = world.CreateObject("Canvas");
  GameObject& panel = world.CreateObject("Panel", &canvas);
  world.CreateObject("Title", &panel).AddComponent<Label>("Stage 1");
  GameObject& hud = world.CreateObject("Hud", &canvas);
  hud.AddComponent<Gauge>();
  world.CreateObject("Camera");
  // Only the panel is switched off, so an inactive title must come from its parent.
  panel.SetActive(false);

  nlohmann::json dump = SceneDump::Build(world);
  ASSERT_TRUE(dump.is_array());
  std::vector<std::string> paths;
  for (auto& entry : dump) paths.push_back(entry["path"]);
  EXPECT_THAT(paths, ::testing::ElementsAre("Canvas", "Canvas/Panel", "Canvas/Panel/Title", "Canvas/Hud", "Camera"));
  // Active means active in the hierarchy: the title is hidden with its panel.
  EXPECT_EQ(dump[2]["active"], false);
  EXPECT_EQ(dump[2]["text"], "Stage 1");
  EXPECT_EQ(dump[3]["active"], true);
  EXPECT_EQ(dump[3]["value"], 0.25);
}

TEST(SceneDump, AComponentThatFailsToDescribeItselfCostsOnlyItsOwnFields) {
  World world;
  log::Capture capture;
  GameObject& object = world.CreateObject("Gold");
  // Added ahead of the Gauge, whose value in the entry then proves that describing went on after
  // the exception.
  object.AddComponent<Broken>();
  object.AddComponent<Gauge>();

  nlohmann::json entry = SceneDump::Describe(object);
  EXPECT_EQ(entry["path"], "Gold");
  EXPECT_EQ(entry["value"], 0.25);
  EXPECT_TRUE(capture.Contains("no idea what I show"));
}

}  // namespace
}  // namespace engine
