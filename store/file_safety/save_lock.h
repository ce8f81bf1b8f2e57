// Saves of one workbook by several processes of the suite (two windows, the desktop program and
// the driver) take turns: each holds an advisory lock on a lock file beside the workbook while
// it re-reads the file, merges its row and replaces the file, so no save is built on a version
// another save is about to replace. The lock file is removed when the lock is released.
#pragma once

#include <filesystem>

#include "store/file_safety/atomic_file.h"

namespace orvandel::store {

class SaveLock {
 public:
  // How often Take tries, 5 ms apart, before it reports another save as Busy: far longer than
  // any save of a workbook the store reads takes.
  static constexpr int defaultTries = 2000;

  // Takes the lock of the workbook at path (the file a symbolic link points to, which need not
  // exist yet). On failure the lock is not held and outcome says why: Busy when another process
  // of the suite kept it through every try, ReadOnly when no lock file can be made beside it.
  static SaveLock Take(const std::filesystem::path& workbook, FileOutcome* outcome,
                       int tries = defaultTries);

  SaveLock(SaveLock&& other) noexcept;
  SaveLock& operator=(SaveLock&&) = delete;
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock();

  explicit operator bool() const { return fd_ >= 0; }
  // The workbook's own path with every symbolic link resolved: where its temporary files lie.
  const std::filesystem::path& Workbook() const { return workbook_; }

 private:
  SaveLock() = default;
  std::filesystem::path workbook_;
  std::filesystem::path lockFile_;
  int fd_ = -1;
};

// Removes this store's temporary files left beside the workbook by a save that was killed
// before it renamed its file. Only while holding the workbook's lock, so that no save of the
// suite is writing one; files of any other name are never touched.
void RemoveStaleTemporaries(const SaveLock& lock);

}  // namespace orvandel::store
