/*
 * Queues file writes for one worker thread and hands their results back to whichever thread asks
 * for them. Write puts a job in the queue or updates one there, Run takes jobs out and calls
 * AtomicFile::Write, and results gather in finished_ until DeliverFinished runs their callbacks.
 * One mutex guards the queue, the running file's name and the results; wake_ signals new work,
 * ended_ signals a finished write.
 */
#include "engine/storage/BackgroundWriter.h"

#include <algorithm>
#include <utility>

#include "engine/storage/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Makes two spellings of one path compare equal ("a/../b" and "b"). The work is on the text alone,
// so symbolic links are not resolved.
fs::path Key(const fs::path& file) { return fs::absolute(file).lexically_normal(); }
}  // namespace

// The worker starts inside the initializer list, so thread_ must stay the last member: Run uses
// the others at once.
BackgroundWriter::BackgroundWriter() : thread_([this] { Run(); }) {
  if (!instance) instance = this;
}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  // The joined worker has emptied the queue, so this runs the last callbacks, on the destroying
  // thread.
  DeliverFinished();
  if (instance == this) instance = nullptr;
}

void BackgroundWriter::Write(fs::path file, std::string contents, Done done) {
  if (writeThrough_) {
    WaitIdle();
    std::string error;
    const bool ok = AtomicFile::Write(file, contents, &error);
    if (done) done(ok, error);
    return;
  }
  file = Key(file);
  {
    std::lock_guard lock(mutex_);
    auto waiting = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.file == file; });
    if (waiting != queue_.end()) {
      // The job keeps its place in the queue and collects callbacks: two requests for one file end
      // in one write, and both callbacks get its result. A job already running is no longer in the
      // queue, so a request made then gets a job of its own.
      waiting->contents = std::move(contents);
      if (done) waiting->done.push_back(std::move(done));
      return;
    }
    Job job{std::move(file), std::move(contents), {}};
    if (done) job.done.push_back(std::move(done));
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing is left to write
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Set under the same lock as the pop, so Busy sees the file as waiting or running with no gap
    // between.
    running_ = job.file;
    lock.unlock();
    std::string error;
    const bool ok = AtomicFile::Write(job.file, job.contents, &error);
    lock.lock();
    running_.clear();
    // Stored before the lock is released, so a thread woken in WaitIdle finds the result when it
    // delivers.
    finished_.push_back({std::move(job.done), ok, std::move(error)});
    ended_.notify_all();
  }
}

// A null `file` asks about all writes; otherwise the path must have gone through Key, as the
// queued ones did.
bool BackgroundWriter::Busy(const fs::path* file) const {
  if (!file) return !queue_.empty() || !running_.empty();
  return running_ == *file ||
         std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.file == *file; });
}

void BackgroundWriter::DeliverFinished() {
  std::vector<Finished> finished;
  {
    std::lock_guard lock(mutex_);
    // Callbacks run after the lock is released, so one may call Write without deadlocking on
    // mutex_.
    finished.swap(finished_);
  }
  for (Finished& f : finished)
    for (Done& done : f.done) done(f.ok, f.error);
}

void BackgroundWriter::WaitIdle() {
  {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [&] { return !Busy(nullptr); });
  }
  DeliverFinished();
}

void BackgroundWriter::SetWriteThrough(bool on) {
  // Drains the queue before the switch, so no older queued write can land after a direct one.
  WaitIdle();
  writeThrough_ = on;
}

// Leaves callbacks undelivered; they wait for the next DeliverFinished or WaitIdle.
void BackgroundWriter::WaitFor(const fs::path& file) {
  const fs::path key = Key(file);
  std::unique_lock lock(mutex_);
  ended_.wait(lock, [&] { return !Busy(&key); });
}

}  // namespace engine
