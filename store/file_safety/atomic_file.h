// The one place where the suite's files are opened. Whole-file reads and writes that never leave
// a half-written workbook: a new version is written completely to a temporary file in the same
// folder, flushed to disk and renamed over the old one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "store/file_safety/file_identity.h"

namespace orvandel::store {

enum class FileError : std::uint8_t {
  None,
  Missing,        // the file does not exist
  ReadOnly,       // the file or its folder may not be written
  Locked,         // a spreadsheet program holds the file open
  NoSpace,        // the disk is full
  Exists,         // a new file would replace one that exists
  Busy,           // another process of the suite is saving the workbook and did not finish in time
  Folder,         // the name is a folder
  Pipe,           // the name is a named pipe (FIFO): reading it would wait for a writer
  Device,         // the name is a device (/dev/zero, a terminal)
  Socket,         // the name is a socket
  LinkLoop,       // a symbolic link that leads back to itself
  BrokenLink,     // a symbolic link to a file that does not exist
  TooLarge,       // larger than any workbook the store reads
  Changed,        // another program replaced the file while this version was being written
  MissingFolder,  // the folder a new file would go in does not exist
  NotAFolder,     // a part of the path is a file, not a folder
  NameTooLong,    // the name or the path is longer than the system allows
  TooManyFiles,   // the process or the system has too many files open
  NoMemory,       // the system had no memory for the call
  DiskError,      // the disk failed to read or write
  LinkedLock,     // the lock file beside the workbook is a symbolic link, which is never followed
  Other,          // any other failure of the system: systemError tells it
};

struct FileOutcome {
  FileError error = FileError::None;
  int systemError = 0;  // errno of the failing call, for the message
  explicit operator bool() const { return error == FileError::None; }
};

// What a failing call's errno stands for.
FileOutcome FailureOf(int systemError);

// Files larger than this are not workbooks the store reads whole.
constexpr std::uintmax_t maxWorkbookBytes = 512u << 20;

// The whole file, read without ever waiting on it: anything but a regular file (a folder, a
// named pipe, a device, a socket, a broken or looping link) is refused as what it is. identity,
// when given, receives the file's identity, unknown when the file changed while it was read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, FileOutcome* outcome,
                                         FileIdentity* identity = nullptr);

// The same for any small file the suite reads whole (a field survey): a file of more than
// maxBytes is refused as TooLarge.
std::optional<std::string> ReadFileUpTo(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                        FileOutcome* outcome, FileIdentity* identity = nullptr);

// Something stands at the name, even a link to nothing.
bool Present(const std::filesystem::path& path);
// Both names lead to one file (through any links).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The temporary files this store writes beside a workbook are named after it with this mark
// and six random characters: ".rios.xlsx.orv-Ab12Cd". The mark tells them from any other
// program's temporary files.
constexpr const char* temporaryMark = ".orv-";

// Replaces an existing file by bytes, keeping its permissions; through a symbolic link the file
// it points to is replaced. beforeRename runs once the temporary file is complete (a test uses it
// to stop the process there). stillCurrent, when given, is asked last, just before the rename:
// false (the file is no longer the version the bytes were made from) gives Changed and renames
// nothing. On failure the file is exactly as it was and no temporary file is left behind.
// replaced, when given, receives the identity of the new version.
FileOutcome ReplaceFile(const std::filesystem::path& path, std::string_view bytes,
                        const std::function<void()>& beforeRename = {},
                        FileIdentity* replaced = nullptr,
                        const std::function<bool()>& stillCurrent = {});

// The step that gives the complete temporary file its name without replacing anything, with the
// signature and errno convention of link(2). Only a test passes its own, to act out a file system
// without hard links.
using LinkStep = int (*)(const char* existing, const char* created);

// Writes a new file the same way; refuses to replace a file that exists. Where the file system
// has no hard links (FAT on USB sticks, some network shares), the file is instead created
// exclusively and written in place; a failure there removes what was written.
FileOutcome CreateNewFile(const std::filesystem::path& path, std::string_view bytes,
                          LinkStep link = nullptr);

// Nothing at all at path (through any link), or a regular file there: the failure that a named
// pipe, device, socket or folder in its place is, so that it is refused before anything is made
// beside it.
FileOutcome RegularOrAbsent(const std::filesystem::path& path);

// A spreadsheet program marks a workbook it has open with a lock file beside it.
bool HeldByAnotherProgram(const std::filesystem::path& path);

}  // namespace orvandel::store
