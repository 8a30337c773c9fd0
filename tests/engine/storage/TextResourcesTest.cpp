/*
 * Checks that text resources are found by a logical path below the Resources folder and that paths
 * of any other shape are refused. The table test builds one folder tree with files inside and
 * outside Resources, then compares both the loaded text and whether a warning was logged. Missing
 * resources are an ordinary result without a warning; malformed or escaping paths give the same
 * nullopt but are logged.
 */
#include "engine/storage/TextResources.h"

#include "TempDir.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Since nullopt stands for both missing and refused, warns is what tells the two apart.
struct LookupCase {
  const char* name;
  const char* logicalPath;
  std::optional<std::string> expected;
  bool warns;
};

class TextResourcesLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(TextResourcesLookup, FindsOnlyWhatIsInsideResources) {
  const LookupCase& c = GetParam();
  test::TempDir temp;
  std::filesystem::path data = temp.Path() / "data";
  temp.WriteFile("data/Resources/Stages/w1.json", "{\"waves\": []}");
  temp.WriteFile("data/Resources/top.json", "top");
  // Files a path escape would reach: a lookup must never return them.
  temp.WriteFile("data/secret.json", "secret");
  temp.WriteFile("outside.json", "outside");
  // Carries the .json ending so that "Stages/folder" leads to something that exists but cannot be
  // read as a file.
  std::filesystem::create_directories(data / "Resources/Stages/folder.json");

  log::Capture capture;
  TextResources resources(data);
  EXPECT_EQ(resources.Load(c.logicalPath), c.expected);
  EXPECT_EQ(capture.Contains("text resource"), c.warns) << "log lines: " << capture.Lines().size();
}

// "Stages/w1.json" is merely missing, because the ending is added again and w1.json.json is looked
// for. "Stages//w1" and "./Stages/w1" would reach a real file on disk, yet are refused for their
// form.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextResourcesLookup,
    ::testing::Values(LookupCase{"Present", "Stages/w1", "{\"waves\": []}", false},
                      LookupCase{"PresentAtTop", "top", "top", false},
                      LookupCase{"Missing", "Stages/w9", std::nullopt, false},
                      LookupCase{"ExtensionGiven", "Stages/w1.json", std::nullopt, false},
                      LookupCase{"ParentEscape", "../secret", std::nullopt, true},
                      LookupCase{"NestedEscape", "Stages/../../secret", std::nullopt, true},
                      LookupCase{"DeepEscape", "../../outside", std::nullopt, true},
                      LookupCase{"Absolute", "/etc/hostname", std::nullopt, true},
                      LookupCase{"Empty", "", std::nullopt, true},
                      LookupCase{"EmptySegment", "Stages//w1", std::nullopt, true},
                      LookupCase{"TrailingSlash", "Stages/", std::nullopt, true},
                      LookupCase{"DotSegment", "./Stages/w1", std::nullopt, true},
                      LookupCase{"Backslash", "Stages\\w1", std::nullopt, true},
                      LookupCase{"FolderNotFile", "Stages/folder", std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextResources, WarningNamesTheRefusedPath) {
  test::TempDir temp;
  log::Capture capture;
  TextResources resources(temp.Path());

  // One ".." cancels Stages and the second climbs out of Resources, so the path must be judged as
  // a whole, not by its first segment.
  EXPECT_FALSE(resources.Load("Stages/../../secret"));
  EXPECT_TRUE(capture.Contains("'Stages/../../secret'"));
  EXPECT_TRUE(capture.Contains("leave the Resources folder"));
}

TEST(TextResources, MissingDataFolderIsNotAnError) {
  test::TempDir temp;
  // Construction must succeed without the folder; the lookup then reports an ordinary miss.
  TextResources resources(temp.Path() / "no-such-data");
  EXPECT_EQ(resources.Load("Stages/w1"), std::nullopt);
}

}  // namespace
}  // namespace engine
