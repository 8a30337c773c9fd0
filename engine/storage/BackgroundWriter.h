#pragma once
// Atomic file writes (AtomicFile::Write: temporary file, fsync, rename) done on a thread of their own, so a frame
// that saves does not wait for the disk. Writes run one at a time in the order asked; a write still waiting when a
// newer one for the same file comes takes the newer contents, so the last state always wins and no stale state is
// written after it. A read of the file through AtomicFile::Read waits for its pending writes, and whoever owns the
// writer waits for all of them before the program ends.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class BackgroundWriter {
 public:
  // How a write ended: ok, or the reason (naming the file) it did not.
  using Done = std::function<void(bool ok, const std::string& error)>;

  // The live writer, so AtomicFile::Read can wait for a file's pending writes: the first made while none lived.
  static inline BackgroundWriter* instance = nullptr;

  BackgroundWriter();
  // Finishes every write asked for first.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // `done` runs on the thread that calls DeliverFinished or WaitIdle, once the contents (these or newer ones for
  // the same file) are on disk or failed to be.
  void Write(std::filesystem::path file, std::string contents, Done done = {});
  // Runs the `done` of the writes that ended since the last call.
  void DeliverFinished();
  // Blocks until every write asked for so far has ended, then delivers.
  void WaitIdle();
  // Blocks until no write of `file` is waiting or running.
  void WaitFor(const std::filesystem::path& file);
  // From now on each Write is done, and its `done` run, before Write returns: for tests that read a file the
  // moment the game asks for it to be written.
  void SetWriteThrough(bool on);

 private:
  struct Job {
    std::filesystem::path file;
    std::string contents;
    std::vector<Done> done;
  };
  struct Finished {
    std::vector<Done> done;
    bool ok;
    std::string error;
  };
  void Run();
  bool Busy(const std::filesystem::path* file) const;  // with mutex_ held

  mutable std::mutex mutex_;
  std::condition_variable wake_, ended_;
  std::deque<Job> queue_;
  std::filesystem::path running_;  // empty when idle
  std::vector<Finished> finished_;
  bool stopping_ = false;
  bool writeThrough_ = false;
  std::thread thread_;
};

}  // namespace engine
