// The headless game killed with SIGKILL at random moments while it saves: the save must always be the old file or
// a new complete one, and the next start must find it whole and sweep away what the kill left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "GameProcess.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kKills = MD_CRASH_TEST_KILLS;
// A save takes a millisecond or two from its temporary file to the rename (the flush to disk is most of it); kills
// spread over this much time after the temporary appears land both before and after the rename.
constexpr int kKillWindowMicros = 2500;
constexpr const char* kTemporaryMark = ".playerData.json.tmp-";

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whole: parses, and holds the nine keys of a save in their order.
bool IsCompleteSave(const std::string& text) {
  const auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  std::vector<std::string> keys;
  for (const auto& [key, value] : doc.items()) keys.push_back(key);
  return keys == std::vector<std::string>{"attackPower", "attackCooldown", "maxHp", "gold", "useGold",
                                          "currentStage", "currentRound", "fieldItems", "equippedSlots"};
}

size_t Temporaries(const fs::path& dir) {
  size_t n = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind(kTemporaryMark, 0) == 0) ++n;
  return n;
}

// Watches the save folder for the temporary file a save begins with.
class SaveWatch {
 public:
  explicit SaveWatch(const fs::path& dir) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0 || ::inotify_add_watch(fd_, dir.c_str(), IN_CREATE) < 0) ADD_FAILURE() << "inotify failed";
  }
  ~SaveWatch() { ::close(fd_); }
  SaveWatch(const SaveWatch&) = delete;
  SaveWatch& operator=(const SaveWatch&) = delete;

  // True as soon as a save's temporary file is created; keeps the game's output flowing meanwhile.
  bool WaitForSave(GameProcess& game, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    alignas(inotify_event) char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 2) > 0) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        for (ssize_t at = 0; at < got;) {
          const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
          if (event->len > 0 && std::string_view(event->name).rfind(kTemporaryMark, 0) == 0) return true;
          at += ssize_t(sizeof(inotify_event) + event->len);
        }
      }
      game.ReadAvailable();
    }
    return false;
  }

 private:
  int fd_;
};

TEST(KillDuringSave, TheSaveIsAlwaysTheOldOrTheNewCompleteFile) {
  TempFolder temp{"md-kill"};
  const fs::path dir = temp.path() / "save";
  const fs::path save = dir / "playerData.json";
  fs::create_directories(dir);
  // A turret that fells every enemy with one shot: a round clears, and saves, every second or two of game time.
  std::ofstream(save) << R"({"attackPower": 100000, "attackCooldown": 30, "maxHp": 100000, "gold": 50})";

  std::mt19937 random(20261230);
  std::uniform_int_distribution<int> delay(0, kKillWindowMicros);
  std::string previous = Read(save);
  int kills = 0;
  int beforeRename = 0;
  int changed = 0;
  for (int run = 0; run < kKills; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    SaveWatch watch(dir);
    GameProcess game({"--headless", "--scene", "SampleScene", "--data-dir", MD_DATA_DIR, "--save-dir", dir.string(),
                      "--seed", std::to_string(run)});
    ASSERT_TRUE(watch.WaitForSave(game, 60)) << "no save began";
    ::usleep(useconds_t(delay(random)));
    game.Signal(SIGKILL);
    const auto result = game.Wait(30);
    ASSERT_EQ(result.exitCode, 128 + SIGKILL) << result.output;
    ++kills;
    EXPECT_THAT(result.output, Not(HasSubstr("손상"))) << "the start found the save broken";
    EXPECT_THAT(result.output, HasSubstr("✅ 데이터 불러오기 완료"));

    const std::string now = Read(save);
    if (now != previous) {
      ++changed;
      EXPECT_TRUE(IsCompleteSave(now)) << "neither the old save nor a complete new one:\n" << now;
    }
    // Left only when the kill came before the rename; the next start sweeps it away.
    if (Temporaries(dir) > 0) ++beforeRename;
    previous = now;
  }

  const auto last = GameProcess::Run({"--headless", "--scene", "SampleScene", "--data-dir", MD_DATA_DIR,
                                      "--save-dir", dir.string(), "--frames", "1"});
  EXPECT_EQ(last.exitCode, 0) << last.output;
  EXPECT_THAT(last.output, HasSubstr("✅ 데이터 불러오기 완료"));
  EXPECT_EQ(Temporaries(dir), 0u) << "the start did not remove what the kills left";
  EXPECT_GT(beforeRename, 0) << "no kill landed inside a write: the test proves nothing";
  // A run can save more than once before its kill, so one kill may count in both figures.
  std::cout << "crash test: " << kills << " kills during saves; " << beforeRename
            << " came before a new file was in place, " << changed
            << " found a newer save in place; the save was whole every time\n";
  RecordProperty("kills", kills);
  RecordProperty("killsBeforeRename", beforeRename);
}

}  // namespace
}  // namespace test
