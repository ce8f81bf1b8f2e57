#include "store/file_safety/file_identity.h"

#include <gtest/gtest.h>

#include <string>

#include "store/file_safety/atomic_file.h"
#include "tests/store/store_test_support.h"

namespace orvandel::store {
namespace {

// The file holds what was read as long as nothing wrote it; any write shows, in its identity or,
// when the writer kept the inode, the size and the time, in the bytes at its end.
TEST(FileIdentity, TellsAFileStillHoldingWhatWasReadFromOneWrittenMeanwhile) {
  TempFolder dir;
  const std::filesystem::path file = dir.path() / "rios.xlsx";
  const std::string held(100'000, 'a');
  std::string lastByteChanged = held;
  lastByteChanged.back() = 'b';
  std::string firstByteChanged = held;
  firstByteChanged.front() = 'b';

  struct Case {
    const char* name;
    const std::string* written;  // written over the file in place, time kept; none: left alone
    bool replaced;               // replaced by a new file holding the same bytes
    bool holds;
  };
  const Case cases[] = {
      {"left alone", nullptr, false, true},
      {"same bytes written in place", &held, false, true},
      {"same bytes in a new file", nullptr, true, false},
      {"its end changed in place", &lastByteChanged, false, false},
      {"its start changed in place, its end kept", &firstByteChanged, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << held; }
    FileOutcome read;
    FileIdentity identity;
    ASSERT_EQ(ReadFileBytes(file, &read, &identity), held);
    ASSERT_TRUE(identity.known);
    if (c.written != nullptr) OverwriteInPlaceKeepingTime(file, *c.written);
    if (c.replaced) {
      ASSERT_TRUE(ReplaceFile(file, held));
    }
    EXPECT_EQ(StillHolds(file, identity, held), c.holds);
  }
  EXPECT_FALSE(StillHolds(file, FileIdentity{}, held));
  EXPECT_FALSE(StillHolds(dir.path() / "missing.xlsx", FileIdentity{}, held));
}

// A save tells the identity of the version it wrote, which then still holds its bytes.
TEST(FileIdentity, AReplacedFileHoldsWhatWasWritten) {
  TempFolder dir;
  const std::filesystem::path file = dir.path() / "rios.xlsx";
  std::ofstream(file, std::ios::binary) << "old";
  FileIdentity identity;
  ASSERT_TRUE(ReplaceFile(file, "new version", {}, &identity));
  EXPECT_TRUE(StillHolds(file, identity, "new version"));
  EXPECT_FALSE(StillHolds(file, identity, "old version"));
}

}  // namespace
}  // namespace orvandel::store
