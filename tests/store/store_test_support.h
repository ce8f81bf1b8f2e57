// Helpers shared by the store tests: a temporary folder removed at the end of each test,
// whole-file reads for byte comparisons, an in-place overwrite as some programs save, and a reader
// of workbooks independent of the suite.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace orvandel::store {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orv-store-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace orvandel::store

#include "store/file_safety/atomic_file.h"
#include "store/xlsx/xlsx.h"

namespace orvandel::store {

// Writes bytes over the file in place, as some programs save, and puts its modification time
// back: the file keeps its inode and its time.
inline void OverwriteInPlaceKeepingTime(const std::filesystem::path& file,
                                        const std::string& bytes) {
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  {
    std::ofstream out(file, std::ios::binary | std::ios::in | std::ios::trunc);
    out << bytes;
  }
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  ASSERT_EQ(after.st_ino, before.st_ino);
}

// Replaces the file in a child process that ends (exit status 3) once its temporary file is
// complete, before the rename, as a save killed there would; the child's wait status.
inline int ReplaceStoppedBeforeRename(const std::filesystem::path& file) {
  const pid_t child = fork();
  if (child == 0) {
    ReplaceFile(file, "half a workbook", [] { _exit(3); });
    _exit(0);
  }
  int status = -1;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return status;
}

// A sheet from rows of cells, the first row being the column names.
inline SheetCells Sheet(std::string name, const std::vector<std::vector<Cell>>& rows) {
  SheetCells sheet;
  sheet.name = std::move(name);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      sheet.cells[{static_cast<int>(r), static_cast<int>(c)}] = rows[r][c];
  }
  return sheet;
}

inline void WriteWorkbook(const std::filesystem::path& file,
                          const std::vector<SheetCells>& sheets) {
  std::optional<std::string> bytes = CreateXlsx(sheets);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.value();
}

inline Cell N(double value) {
  return Cell::Number(value);
}
inline Cell T(std::string text) {
  return Cell::Text(std::move(text));
}

}  // namespace orvandel::store

namespace orvandel::store {

// What a reader with nothing of the suite makes of a workbook (tests/store/independent_reader.py,
// Python's zipfile and expat): exit status 0 and a JSON object of sheet names and cell texts, or
// exit status 1 and the part it refused.
// A shell command's exit status and everything it wrote.
struct CommandOutput {
  int status = -1;
  std::string out;
};

inline CommandOutput RunCommand(const std::string& command) {
  CommandOutput run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

using IndependentReading = CommandOutput;

inline IndependentReading ReadIndependently(const std::filesystem::path& file) {
  return RunCommand("python3 '" ORV_TEST_DATA "/../store/independent_reader.py' '" + file.string() +
                    "' 2>&1");
}

// The same reader's view of the workbook's calculation properties: a JSON object of the
// attributes of its calcPr element, or null.
inline IndependentReading ReadCalculationIndependently(const std::filesystem::path& file) {
  return RunCommand("python3 '" ORV_TEST_DATA "/../store/independent_reader.py' --calculation '" +
                    file.string() + "' 2>&1");
}

}  // namespace orvandel::store
