#include "store/file_safety/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace orvandel::store {

namespace {

// The end compared: far more than the central directory of any workbook the suite writes or
// reads (some tens of bytes per entry).
constexpr std::size_t fingerprintBytes = 64u << 10;

}  // namespace

FileIdentity IdentityOf(const struct stat& st) {
  return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

bool SameIdentity(const FileIdentity& a, const FileIdentity& b) {
  return a.known && b.known && a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
}

bool StillHolds(const std::filesystem::path& path, const FileIdentity& identity,
                std::string_view held) {
  if (!identity.known || static_cast<std::size_t>(identity.size) != held.size()) return false;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (!SameIdentity(IdentityOf(st), identity)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  const std::size_t length = std::min(fingerprintBytes, held.size());
  std::string tail(length, '\0');
  std::size_t got = 0;
  bool same = ::fstat(fd, &st) == 0 && SameIdentity(IdentityOf(st), identity);
  while (same && got < length) {
    const ssize_t n = ::pread(fd, tail.data() + got, length - got,
                              static_cast<off_t>(held.size() - length + got));
    if (n <= 0)
      same = false;
    else
      got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return same && held.substr(held.size() - length) == tail;
}

}  // namespace orvandel::store
