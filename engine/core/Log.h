#pragma once
// Logging at three levels through spdlog. Every line goes to one logger so tests can capture it.
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {

spdlog::logger& Logger();

template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Logger().info(fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Logger().warn(fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Logger().error(fmt::format(format, std::forward<Args>(args)...));
}

// Keeps the last lines logged while it lives; tests read them to check what the game said.
class Capture {
 public:
  explicit Capture(size_t capacity = 4096);
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::vector<LogLine> Lines() const;
  bool Contains(std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear();

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

// Silences the console (tests keep only the capture) or restores it.
void SetConsoleEnabled(bool enabled);

}  // namespace log
}  // namespace engine
