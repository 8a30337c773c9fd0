/*
 * Builds the one shared logger and lets its outputs change while it runs. A message goes to each
 * sink in the logger's list: the console, unless disabled, and an in-memory sink per living
 * Capture. The Capture readers take the same mutex that guards the storing of a line.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <deque>
#include <mutex>

namespace engine::log {

namespace {
// Must return the same instance each time, since SetConsoleEnabled finds the console in the list
// by pointer equality.
std::shared_ptr<spdlog::sinks::sink> ConsoleSink() {
  static auto sink = [] {
    auto s = std::make_shared<spdlog::sinks::stdout_sink_mt>();
    s->set_pattern("[%L] %v");
    return s;
  }();
  return sink;
}
}  // namespace

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = std::make_shared<spdlog::logger>("game", ConsoleSink());
    l->set_level(spdlog::level::info);
    l->flush_on(spdlog::level::info);
    return l;
  }();
  return *logger;
}

void SetConsoleEnabled(bool enabled) {
  auto& sinks = Logger().sinks();
  auto console = ConsoleSink();
  auto it = std::find(sinks.begin(), sinks.end(), console);
  // The search result keeps repeated calls harmless: enabling twice does not print each line
  // twice.
  if (enabled && it == sinks.end()) sinks.push_back(console);
  if (!enabled && it != sinks.end()) sinks.erase(it);
}

struct Capture::Sink : spdlog::sinks::base_sink<std::mutex> {
  explicit Sink(size_t capacity) : capacity(capacity) {}
  size_t capacity;
  std::deque<LogLine> lines;

  // base_sink calls this with its mutex already held, so it must not lock again.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    LogLevel level = msg.level >= spdlog::level::err    ? LogLevel::Error
                     : msg.level == spdlog::level::warn ? LogLevel::Warning
                                                        : LogLevel::Info;
    // Drops the oldest line first: with a capacity of 3, the fourth line pushes out the first.
    if (lines.size() == capacity) lines.pop_front();
    // The payload is only a view of the message, so the text is copied to outlive this call.
    lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}

  std::mutex& Mutex() { return mutex_; }
};

Capture::Capture(size_t capacity) : sink_(std::make_shared<Sink>(capacity)) {
  Logger().sinks().push_back(sink_);
}

Capture::~Capture() {
  auto& sinks = Logger().sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<LogLine> Capture::Lines() const {
  std::lock_guard lock(sink_->Mutex());
  return {sink_->lines.begin(), sink_->lines.end()};
}

bool Capture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts matching lines, not occurrences: a line holding the fragment twice adds 1.
size_t Capture::Count(std::string_view fragment) const {
  std::lock_guard lock(sink_->Mutex());
  return std::count_if(sink_->lines.begin(), sink_->lines.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

void Capture::Clear() {
  std::lock_guard lock(sink_->Mutex());
  sink_->lines.clear();
}

}  // namespace engine::log
