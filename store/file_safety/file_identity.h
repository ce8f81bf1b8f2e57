// Which version of a workbook a file holds, told without reading it whole: the file's identity
// (device, inode, size, modification time) and the bytes at its end, where a zip package keeps
// the directory of its entries with every entry's CRC-32 and sizes.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <string_view>

struct stat;

namespace orvandel::store {

struct FileIdentity {
  bool known = false;  // false: the version on disk must be read to be told
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
};

FileIdentity IdentityOf(const struct stat& st);
bool SameIdentity(const FileIdentity& a, const FileIdentity& b);

// Whether the regular file at path (through any symbolic link) still has this identity and
// ends with the bytes `held` ends with, so that it holds `held`. False whenever that cannot be
// told (unknown identity, a missing or other file, a read error): the caller then reads it.
bool StillHolds(const std::filesystem::path& path, const FileIdentity& identity,
                std::string_view held);

}  // namespace orvandel::store
