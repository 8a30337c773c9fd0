// The first-run guide seen from outside: a first start of the executable is guided, a start with a save is not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameProcess.h"
#include "support/TempFolder.h"

namespace test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(GuideApp, AFirstStartIsGuidedAndAStartWithASaveIsNot) {
  TempFolder temp("md-app-guide");
  const std::string saves = (temp.path() / "save").string();
  const std::vector<std::string> args{"--headless", "--data-dir", MD_DATA_DIR, "--scene", "SampleScene",
                                      "--save-dir", saves, "--frames", "30"};

  auto first = GameProcess::Run(args);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_THAT(first.output, HasSubstr("첫 실행 - 가이드 시작"));
  EXPECT_THAT(first.output, Not(HasSubstr("[E]")));

  temp.Write("save/playerData.json", R"({"currentStage": 1, "currentRound": 2})");
  auto second = GameProcess::Run(args);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_THAT(second.output, HasSubstr("세이브 파일 있음 - 가이드 스킵"));
  EXPECT_THAT(second.output, Not(HasSubstr("첫 실행")));
}

}  // namespace
}  // namespace test
