#include "store/file_safety/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

namespace orvandel::store {

namespace fs = std::filesystem;

namespace {

FileOutcome Fail(int systemError) {
  FileError error = FileError::Other;
  switch (systemError) {
    case EACCES:
    case EPERM:
    case EROFS:
      error = FileError::ReadOnly;
      break;
    case ENOSPC:
    case EDQUOT:
      error = FileError::NoSpace;
      break;
    case ENOENT:
      error = FileError::Missing;
      break;
    case EEXIST:
      error = FileError::Exists;
      break;
    case EBUSY:
    case ETXTBSY:
      error = FileError::Locked;
      break;
    case EISDIR:
      error = FileError::Folder;
      break;
    case ELOOP:
      error = FileError::LinkLoop;
      break;
    case EFBIG:
      error = FileError::TooLarge;
      break;
    case EIO:
      error = FileError::DiskError;
      break;
    case ENOTDIR:
      error = FileError::NotAFolder;
      break;
    case ENAMETOOLONG:
      error = FileError::NameTooLong;
      break;
    case EMFILE:
    case ENFILE:
      error = FileError::TooManyFiles;
      break;
    case ENOMEM:
      error = FileError::NoMemory;
      break;
    default:
      break;
  }
  return {error, systemError};
}

// The failure of a call on path with errno systemError: a name missing because it is a link
// to nothing is told as the broken link it is.
FileOutcome FailOn(const fs::path& path, int systemError) {
  struct stat st {};
  if (systemError == ENOENT && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    return {FileError::BrokenLink, systemError};
  return Fail(systemError);
}

// What a name that is not a regular file is instead.
FileOutcome NotRegular(mode_t mode) {
  if (S_ISDIR(mode)) return {FileError::Folder, EISDIR};
  if (S_ISFIFO(mode)) return {FileError::Pipe, EINVAL};
  if (S_ISSOCK(mode)) return {FileError::Socket, EINVAL};
  return {FileError::Device, EINVAL};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Fills the file just created at path and open as fd with bytes, sets its mode when asked,
// flushes and closes it. Whatever goes wrong removes the file again, so nothing half-written
// stays behind.
FileOutcome FillNewFile(int fd, const std::string& path, std::string_view bytes,
                        std::optional<mode_t> mode) {
  int error = 0;
  if (!WriteAll(fd, bytes) || (mode && ::fchmod(fd, *mode) != 0) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(path.c_str());
    return Fail(error);
  }
  return {};
}

// A complete, flushed temporary file beside target holding bytes, with the given mode.
FileOutcome WriteTemporary(const fs::path& target, std::string_view bytes, mode_t mode,
                           std::string& tempPath) {
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  tempPath = (folder / ("." + target.filename().string() + temporaryMark + "XXXXXX")).string();
  int fd = ::mkstemp(tempPath.data());
  if (fd < 0) {
    // No temporary file can be made in a folder that is not there.
    FileOutcome outcome =
        errno == ENOENT ? FileOutcome{FileError::MissingFolder, ENOENT} : Fail(errno);
    tempPath.clear();
    return outcome;
  }
  FileOutcome filled = FillNewFile(fd, tempPath, bytes, mode);
  if (!filled) tempPath.clear();
  return filled;
}

// link() refuses for want of hard links on this file system rather than for the name or the
// folder: FAT has none, some network shares refuse them or allow a single link per file.
bool NoHardLinks(int linkError) {
  return linkError == EPERM || linkError == EOPNOTSUPP || linkError == ENOTSUP ||
         linkError == EXDEV || linkError == EMLINK;
}

// Creates path, which must not exist yet, holding bytes, flushed to disk; O_EXCL refuses a name
// that exists, so nothing is ever replaced.
FileOutcome WriteExclusively(const fs::path& path, std::string_view bytes, mode_t mode) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return Fail(errno);
  return FillNewFile(fd, path.string(), bytes, std::nullopt);
}

}  // namespace

FileOutcome FailureOf(int systemError) {
  return Fail(systemError);
}

std::optional<std::string> ReadFileBytes(const fs::path& path, FileOutcome* outcome,
                                         FileIdentity* identity) {
  return ReadFileUpTo(path, maxWorkbookBytes, outcome, identity);
}

std::optional<std::string> ReadFileUpTo(const fs::path& path, std::uintmax_t maxBytes,
                                        FileOutcome* outcome, FileIdentity* identity) {
  auto report = [&](FileOutcome o) {
    if (outcome != nullptr) *outcome = o;
  };
  // Looked at before it is opened, so that opening a device has no effect; opened without
  // waiting, so that a pipe put there meanwhile cannot hold the window; looked at again, open.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    report(FailOn(path, errno));
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    report(NotRegular(st.st_mode));
    return std::nullopt;
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    report(FailOn(path, errno));
    return std::nullopt;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    FileOutcome refused = S_ISREG(st.st_mode) ? Fail(EFBIG) : NotRegular(st.st_mode);
    ::close(fd);
    report(refused);
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      report(Fail(error));
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    if (bytes.size() > maxBytes) {
      ::close(fd);
      report(Fail(EFBIG));
      return std::nullopt;
    }
  }
  if (identity != nullptr) {
    // A version written while it was read has no identity the bytes read could stand for.
    const FileIdentity before = IdentityOf(st);
    const bool steady = ::fstat(fd, &st) == 0 && SameIdentity(before, IdentityOf(st)) &&
                        static_cast<std::size_t>(st.st_size) == bytes.size();
    *identity = steady ? before : FileIdentity{};
  }
  ::close(fd);
  report({});
  return bytes;
}

bool Present(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

FileOutcome RegularOrAbsent(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return S_ISREG(st.st_mode) ? FileOutcome{} : NotRegular(st.st_mode);
}

bool HeldByAnotherProgram(const fs::path& path) {
  std::error_code ec;
  const fs::path folder = path.parent_path();
  const std::string name = path.filename().string();
  return fs::exists(folder / (".~lock." + name + "#"), ec) ||
         fs::exists(folder / ("~$" + name), ec);
}

FileOutcome ReplaceFile(const fs::path& path, std::string_view bytes,
                        const std::function<void()>& beforeRename, FileIdentity* replaced,
                        const std::function<bool()>& stillCurrent) {
  std::error_code ec;
  fs::path target = fs::canonical(path, ec);  // the file a symbolic link points to
  if (ec) return FailOn(path, ec.value());
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return FailOn(target, errno);
  if (!S_ISREG(st.st_mode)) return NotRegular(st.st_mode);
  // A file nobody may write is read-only for the store too, even for a user whom the system
  // would let replace it.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return {FileError::ReadOnly, EACCES};
  if (::access(target.c_str(), W_OK) != 0) return Fail(errno);
  if (HeldByAnotherProgram(path) || HeldByAnotherProgram(target)) return {FileError::Locked, 0};

  std::string tempPath;
  if (FileOutcome written = WriteTemporary(target, bytes, st.st_mode & 07777, tempPath); !written)
    return written;
  // Keeping the owner needs privileges; without them the new version belongs to whoever saves
  // it, with the same permission bits (set again, as a change of owner clears some of them).
  [[maybe_unused]] int owned = ::chown(tempPath.c_str(), st.st_uid, st.st_gid);
  [[maybe_unused]] int moded = ::chmod(tempPath.c_str(), st.st_mode & 07777);
  // The new version's identity, taken while only this process knows its name; a rename keeps it.
  struct stat written {};
  const bool known = replaced != nullptr && ::stat(tempPath.c_str(), &written) == 0;
  if (beforeRename) beforeRename();
  if (stillCurrent && !stillCurrent()) {
    ::unlink(tempPath.c_str());
    return {FileError::Changed, 0};
  }
  if (::rename(tempPath.c_str(), target.c_str()) != 0) {
    int error = errno;
    ::unlink(tempPath.c_str());
    return Fail(error);
  }
  SyncFolder(target.parent_path());
  if (replaced != nullptr) *replaced = known ? IdentityOf(written) : FileIdentity{};
  return {};
}

FileOutcome CreateNewFile(const fs::path& path, std::string_view bytes, LinkStep link) {
  if (link == nullptr) link = ::link;
  mode_t mask = ::umask(0);
  ::umask(mask);
  const mode_t mode = 0666 & ~mask;
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::string tempPath;
  if (FileOutcome written = WriteTemporary(path, bytes, mode, tempPath); !written) return written;
  // link() fails when the name exists, so a file that appeared meanwhile is never replaced.
  const int linked = link(tempPath.c_str(), path.c_str());
  const int linkError = linked != 0 ? errno : 0;
  ::unlink(tempPath.c_str());
  if (linked != 0 && !NoHardLinks(linkError)) return Fail(linkError);
  if (linked != 0) {
    if (FileOutcome written = WriteExclusively(path, bytes, mode); !written) return written;
  }
  SyncFolder(folder);
  return {};
}

}  // namespace orvandel::store
