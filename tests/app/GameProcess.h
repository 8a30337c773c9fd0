#pragma once
// The game executable run as a child process, its stdout and stderr read through one pipe, so tests see what a
// player or a CI script would.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace test {

class GameProcess {
 public:
  struct Result {
    int exitCode = -1;  // 128 + signal when it was killed
    std::string output;
  };

  // Started in `folder` when one is given, else in the test's own working folder.
  explicit GameProcess(const std::vector<std::string>& args, const std::string& folder = {}) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "pipe failed";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<std::string> argv{MD_GAME_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    if (::posix_spawn(&pid_, MD_GAME_EXE, &actions, nullptr, raw.data(), environ) != 0) {
      ADD_FAILURE() << "cannot start " << MD_GAME_EXE;
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
  }

  ~GameProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Runs to the end; a run that outlives the timeout is killed and fails the test.
  static Result Run(const std::vector<std::string>& args, double timeoutSeconds = 30) {
    return GameProcess(args).Wait(timeoutSeconds);
  }

  // Reads output until it holds `fragment`; false on timeout or end of output.
  bool ReadUntil(std::string_view fragment, double timeoutSeconds) {
    const auto deadline = Deadline(timeoutSeconds);
    while (output_.find(fragment) == std::string::npos)
      if (!ReadSome(deadline)) return false;
    return true;
  }

  void Signal(int signal) { ::kill(pid_, signal); }

  // Takes in whatever output is waiting, without waiting for more, so a chatty game never blocks on the pipe.
  void ReadAvailable() {
    while (ReadSome(Clock::now() + std::chrono::milliseconds(1))) {
    }
  }

  Result Wait(double timeoutSeconds) {
    const auto deadline = Deadline(timeoutSeconds);
    while (ReadSome(deadline)) {
    }
    Result result;
    result.output = output_;
    if (pid_ <= 0) return result;
    int status = 0;
    while (true) {
      pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) break;
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the game did not end within " << timeoutSeconds << " s; output:\n" << output_;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      ::usleep(1000);
    }
    pid_ = -1;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
  }

 private:
  using Clock = std::chrono::steady_clock;

  static Clock::time_point Deadline(double seconds) {
    return Clock::now() + std::chrono::milliseconds(int64_t(seconds * 1000));
  }

  // False at end of output or when the deadline passed.
  bool ReadSome(Clock::time_point deadline) {
    if (out_ < 0) return false;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, int(left)) <= 0) return false;
    char buffer[4096];
    ssize_t got = ::read(out_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output_.append(buffer, size_t(got));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string output_;
};

}  // namespace test
