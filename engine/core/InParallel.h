#pragma once
// Runs independent jobs on a few threads and waits for them all: start-up work such as synthesizing every sound.
// Each job must touch only what is its own. When jobs throw, the exception of the first of them in index order is
// rethrown, so a failure reads as it would from a plain loop.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace engine {

template <typename Job>
void InParallel(size_t count, const Job& job, size_t mostThreads = 8) {
  std::vector<std::exception_ptr> errors(count);
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++) {
      try {
        job(i);
      } catch (...) {
        errors[i] = std::current_exception();
      }
    }
  };
  const size_t helpers =
      std::min({count, size_t(std::max(1u, std::thread::hardware_concurrency())), std::max<size_t>(mostThreads, 1)});
  std::vector<std::thread> threads;
  // This thread works too, so one helper fewer.
  for (size_t i = 1; i < helpers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& error : errors)
    if (error) std::rethrow_exception(error);
}

}  // namespace engine
