#include "store/file_safety/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <string>

#include "tests/store/store_test_support.h"

namespace orvandel::store {
namespace {

namespace fs = std::filesystem;

std::ptrdiff_t EntriesIn(const fs::path& folder) {
  return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

// File systems that refuse hard links, each as link(2) fails there.
template <int Errno>
int LinkRefused(const char*, const char*) {
  errno = Errno;
  return -1;
}

TEST(CreateNewFile, WritesANewFileAndNeverReplacesOneWithOrWithoutHardLinks) {
  struct Case {
    const char* name;
    LinkStep link;
  };
  const Case cases[] = {
      {"hard links", nullptr},
      {"FAT: link not permitted", LinkRefused<EPERM>},
      {"share without link support", LinkRefused<EOPNOTSUPP>},
      {"share across devices", LinkRefused<EXDEV>},
      {"share with a single link per file", LinkRefused<EMLINK>},
  };
  const mode_t mask = ::umask(0);
  ::umask(mask);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path file = dir.path() / "rios.xlsx";
    const std::string bytes(100000, 'x');
    ASSERT_TRUE(CreateNewFile(file, bytes, c.link));
    EXPECT_EQ(ReadWhole(file), bytes);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
    EXPECT_EQ(EntriesIn(dir.path()), 1);

    FileOutcome again = CreateNewFile(file, "another workbook", c.link);
    EXPECT_EQ(again.error, FileError::Exists);
    EXPECT_EQ(ReadWhole(file), bytes);
    EXPECT_EQ(EntriesIn(dir.path()), 1);
  }
}

TEST(CreateNewFile, AFileCreatedMeanwhileIsKeptWhenHardLinksAreMissing) {
  TempFolder dir;
  const fs::path file = dir.path() / "rios.xlsx";
  // Another program creates the workbook between the temporary file and its naming.
  static const fs::path* shared = &file;
  LinkStep othersFirst = [](const char*, const char*) {
    std::ofstream(*shared) << "the engineer's own";
    errno = EPERM;
    return -1;
  };
  EXPECT_EQ(CreateNewFile(file, "imported", othersFirst).error, FileError::Exists);
  EXPECT_EQ(ReadWhole(file), "the engineer's own");
  EXPECT_EQ(EntriesIn(dir.path()), 1);
}

TEST(CreateNewFile, OtherLinkFailuresAreReportedAsTheyAre) {
  TempFolder dir;
  const fs::path file = dir.path() / "rios.xlsx";
  FileOutcome outcome = CreateNewFile(file, "imported", LinkRefused<EACCES>);
  EXPECT_EQ(outcome.error, FileError::ReadOnly);
  EXPECT_EQ(outcome.systemError, EACCES);
  EXPECT_EQ(EntriesIn(dir.path()), 0);
}

TEST(CreateNewFile, AWriteFailingWithoutHardLinksLeavesNoPartialFile) {
  TempFolder dir;
  const fs::path file = dir.path() / "rios.xlsx";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The file system fills up once the temporary file is complete: the direct write stops
    // after a few bytes.
    LinkStep fillsUp = [](const char*, const char*) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = 4096;
      ::setrlimit(RLIMIT_FSIZE, &limit);
      errno = EPERM;
      return -1;
    };
    FileOutcome outcome = CreateNewFile(file, std::string(100000, 'x'), fillsUp);
    _exit(!outcome && outcome.systemError == EFBIG ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(EntriesIn(dir.path()), 0);
}

}  // namespace
}  // namespace orvandel::store
