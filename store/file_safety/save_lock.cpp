#include "store/file_safety/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <thread>

namespace orvandel::store {

namespace fs = std::filesystem;

namespace {

constexpr auto tryInterval = std::chrono::milliseconds(5);

FileOutcome LockFailure(int systemError) {
  switch (systemError) {
    case EACCES:
    case EPERM:
    case EROFS:
      return {FileError::ReadOnly, systemError};
    case ENOSPC:
    case EDQUOT:
      return {FileError::NoSpace, systemError};
    case ENOENT:
      return {FileError::Missing, systemError};
    case ELOOP:
      // Opened without following links, so that no link can make the lock file elsewhere.
      return {FileError::LinkedLock, systemError};
    default:
      return FailureOf(systemError);
  }
}

// The lock file is still the one at its name: a holder removes it as it releases the lock, so
// a lock taken on a file removed meanwhile guards nothing and is taken again.
bool StillInPlace(int fd, const fs::path& lockFile) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::lstat(lockFile.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool IsTemporaryOf(const std::string& name, const std::string& workbookName) {
  const std::string head = "." + workbookName + temporaryMark;
  if (name.size() != head.size() + 6 || name.compare(0, head.size(), head) != 0) return false;
  for (std::size_t i = head.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

SaveLock SaveLock::Take(const fs::path& workbook, FileOutcome* outcome, int tries) {
  SaveLock lock;
  std::error_code ec;
  lock.workbook_ = fs::weakly_canonical(workbook, ec);
  if (ec) lock.workbook_ = workbook;
  lock.lockFile_ = lock.workbook_.parent_path() /
                   ("." + lock.workbook_.filename().string() + temporaryMark + "lock");
  auto fail = [&](FileOutcome o) {
    if (outcome != nullptr) *outcome = o;
    return std::move(lock);
  };
  // A link to a device, a pipe or a folder is no workbook: nothing is made beside what it leads
  // to (a lock file in /dev).
  if (FileOutcome kind = RegularOrAbsent(workbook); !kind) return fail(kind);
  for (int pass = 0; pass < tries; ++pass) {
    int fd = ::open(lock.lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && (errno == EACCES || errno == EPERM))
      fd = ::open(lock.lockFile_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return fail(LockFailure(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (StillInPlace(fd, lock.lockFile_)) {
        lock.fd_ = fd;
        if (outcome != nullptr) *outcome = {};
        return lock;
      }
      ::close(fd);
      continue;  // taken on a lock file its holder had just removed: take the new one
    }
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK && error != EINTR) return fail(LockFailure(error));
    std::this_thread::sleep_for(tryInterval);
  }
  return fail({FileError::Busy, EWOULDBLOCK});
}

SaveLock::SaveLock(SaveLock&& other) noexcept
    : workbook_(std::move(other.workbook_)), lockFile_(std::move(other.lockFile_)), fd_(other.fd_) {
  other.fd_ = -1;
}

SaveLock::~SaveLock() {
  if (fd_ < 0) return;
  // Removed while still held, so whoever opens the name next makes a new lock file.
  ::unlink(lockFile_.c_str());
  ::close(fd_);
}

void RemoveStaleTemporaries(const SaveLock& lock) {
  if (!lock) return;
  const fs::path folder = lock.Workbook().parent_path();
  const std::string workbookName = lock.Workbook().filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsTemporaryOf(name, workbookName)) continue;
    std::error_code kind;
    if (it->symlink_status(kind).type() == fs::file_type::regular) fs::remove(it->path(), kind);
  }
}

}  // namespace orvandel::store
