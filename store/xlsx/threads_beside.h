// Work done on a thread of its own beside the caller's. When the system cannot start one more
// thread the work is done at once in the calling thread instead, so a reading or a save never
// fails for want of a thread; it only takes longer. A build with ORV_WORK_IN_CALLER does all of it
// in the caller: the fuzz targets' replay, whose coverage must not depend on how threads
// interleave.
#pragma once

#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace orvandel::store {

template <typename Work>
void StartBeside(std::vector<std::thread>& threads, Work work) {
#ifdef ORV_WORK_IN_CALLER
  static_cast<void>(threads);
  work();
#else
  try {
    threads.emplace_back(work);
  } catch (const std::system_error&) {
    work();
  }
#endif
}

inline void JoinAll(std::vector<std::thread>& threads) {
  for (std::thread& thread : threads) thread.join();
  threads.clear();
}

}  // namespace orvandel::store
