#include "store/legacy/legacy_xls.h"
#include "store/store_texts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "store/legacy/ole2.h"
#include "store/record_store.h"
#include "store/store_texts.h"
#include "tests/store/store_test_support.h"

namespace orvandel::store {
namespace {

namespace fs = std::filesystem;

class LegacyImport : public ::testing::TestWithParam<const char*> {};

// Both fixtures hold the same cells, written by a spreadsheet program as Excel 5.0 and as
// Excel 97: numbers of many decimals, whole numbers, accented texts, formulas with a number and
// with a text result, and a second sheet whose name ends in a blank.
TEST_P(LegacyImport, ValuesComeOverExactlyIntoAWorkbookBesideIt) {
  TempFolder dir;
  fs::path legacy = dir.path() / "rios.xls";
  fs::copy_file(fs::path(ORV_TEST_DATA) / GetParam(), legacy);
  const std::string original = ReadWhole(legacy);

  StoreOpening opening = RecordStore::Open(dir.path(), "RIOS.XLS", "Zorbito$");
  ASSERT_TRUE(opening.store) << OpeningError(opening);
  const fs::path workbook = dir.path() / "rios.xlsx";
  EXPECT_EQ(opening.store->File(), workbook);
  EXPECT_NE(OpeningNotice(opening).find(workbook.string()), std::string::npos)
      << OpeningNotice(opening);

  const RecordStore& s = *opening.store;
  ASSERT_EQ(s.RecordCount(), 3);
  auto at = [&](int record, const char* column) { return s.At(record, s.ColumnIndex(column)); };
  EXPECT_EQ(at(0, "SecId"), N(1));
  EXPECT_EQ(at(2, "SecId"), N(3));
  EXPECT_EQ(at(1, "No# secciones"), N(3));
  EXPECT_EQ(at(0, "Caudal"), N(0.123456789012345));
  EXPECT_EQ(at(1, "Caudal"), N(1250));
  EXPECT_EQ(at(2, "Caudal"), N(-2.718281828459045));
  EXPECT_EQ(at(0, "Nombre"), T("Río Sécó"));
  EXPECT_EQ(at(1, "Nombre"), T("Ñandú ñ"));
  EXPECT_EQ(at(2, "Nombre"), N(65536.5));
  EXPECT_EQ(at(0, "Doble"), N(0.24691357802469));
  EXPECT_EQ(at(1, "Doble"), T("Ñandú ñ!"));
  EXPECT_EQ(at(2, "Doble"), N(1e-7));

  StoreOpening other = RecordStore::Open(dir.path(), "rios.xls", "'secciones '$");
  ASSERT_TRUE(other.store) << OpeningError(other);
  EXPECT_EQ(OpeningNotice(other), "");  // imported once only
  EXPECT_EQ(other.store->At(0, 0), N(7));

  // From now on results go to the new workbook; the legacy one is never touched.
  ASSERT_TRUE(opening.store->Write(0, {{"Caudal", T("Yc>h")}}));
  StoreOpening again = RecordStore::Open(dir.path(), "rios.xls", "Zorbito$");
  ASSERT_TRUE(again.store);
  EXPECT_EQ(again.store->At(0, again.store->ColumnIndex("Caudal")), T("Yc>h"));
  EXPECT_EQ(ReadWhole(legacy), original);
}

INSTANTIATE_TEST_SUITE_P(Formats, LegacyImport,
                         ::testing::Values("store_legacy_biff5.xls", "store_legacy_biff8.xls"));

TEST(LegacyImportFailure, ADamagedFileIsRefusedAndNothingIsCreated) {
  TempFolder dir;
  std::string damaged = ReadWhole(fs::path(ORV_TEST_DATA) / "store_legacy_biff8.xls");
  damaged.resize(damaged.size() / 2);
  std::ofstream(dir.path() / "rios.xls", std::ios::binary) << damaged;
  std::ofstream(dir.path() / "texto.xls") << "no es un libro";
  for (const char* name : {"rios.xls", "texto.xls"}) {
    SCOPED_TRACE(name);
    StoreOpening opening = RecordStore::Open(dir.path(), name, "Zorbito$");
    EXPECT_FALSE(opening.store);
    EXPECT_NE(OpeningError(opening).find("no es un libro de Excel 5.0"), std::string::npos)
        << OpeningError(opening);
  }
  EXPECT_FALSE(fs::exists(dir.path() / "rios.xlsx"));
  EXPECT_FALSE(fs::exists(dir.path() / "texto.xlsx"));
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

constexpr std::uint32_t noEntry = 0xFFFFFFFF;

struct DirectoryEntry {
  std::string name;
  char type;  // 1 storage, 2 stream, 5 root
  std::uint32_t right = noEntry;
  std::uint32_t child = noEntry;
  std::string data;  // of a stream, at most one sector
};

// A compound file of 512-byte sectors without a mini stream: the allocation table in sector 0,
// the directory (up to four entries) in sector 1, then one sector for each stream in turn.
std::string CompoundFile(const std::vector<DirectoryEntry>& entries) {
  constexpr std::uint32_t end = 0xFFFFFFFE;
  std::size_t streams = 0;
  for (const DirectoryEntry& entry : entries) streams += entry.type == 2 ? 1 : 0;
  std::string file(512 * (3 + streams), '\0');
  const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::copy(std::begin(signature), std::end(signature), file.begin());
  file[0x18] = 0x3E;
  file[0x1A] = 3;
  file[0x1C] = '\xFE';
  file[0x1D] = '\xFF';
  file[0x1E] = 9;
  file[0x20] = 6;
  Put32(file, 0x2C, 1);    // one sector of allocation table
  Put32(file, 0x30, 1);    // the directory
  Put32(file, 0x38, 0);    // no stream is small enough for the mini stream
  Put32(file, 0x3C, end);  // no mini allocation table
  Put32(file, 0x44, end);  // no further table sectors
  for (std::size_t i = 0; i < 109; ++i) Put32(file, 0x4C + 4 * i, i == 0 ? 0 : noEntry);
  for (std::size_t i = 0; i < 128; ++i)
    Put32(file, 512 + 4 * i, i == 0 ? 0xFFFFFFFD : i < 2 + streams ? end : noEntry);

  std::uint32_t sector = 2;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const DirectoryEntry& entry = entries[e];
    const std::size_t at = 1024 + 128 * e;
    for (std::size_t i = 0; i < entry.name.size(); ++i) file[at + 2 * i] = entry.name[i];
    file[at + 0x40] = static_cast<char>(2 * (entry.name.size() + 1));
    file[at + 0x42] = entry.type;
    file[at + 0x43] = 1;
    Put32(file, at + 0x44, noEntry);
    Put32(file, at + 0x48, entry.right);
    Put32(file, at + 0x4C, entry.child);
    Put32(file, at + 0x74, entry.type == 2 ? sector : end);
    Put32(file, at + 0x78, static_cast<std::uint32_t>(entry.data.size()));
    if (entry.type == 2) {
      EXPECT_LE(entry.data.size(), 512u);
      std::copy(entry.data.begin(), entry.data.end(), file.begin() + 512 * (sector + 1));
      ++sector;
    }
  }
  return file;
}

// Under the root, a storage of an embedded object holds a "Workbook" of its own and comes first
// in the directory; the root's "Workbook" is the storage's right sibling.
TEST(CompoundFile, TheWorkbookIsTheRootsNotAnEmbeddedObjects) {
  const std::string file = CompoundFile({
      {"Root Entry", 5, noEntry, 1, ""},
      {"MBD0001", 1, 3, 2, ""},
      {"Workbook", 2, noEntry, noEntry, "ajeno"},
      {"Workbook", 2, noEntry, noEntry, "propio"},
  });
  EXPECT_EQ(ReadCompoundStream(file, {"Workbook", "Book"}), "propio");
}

std::string Record(std::uint16_t type, const std::string& data) {
  std::string record(4, '\0');
  record[0] = static_cast<char>(type & 0xFF);
  record[1] = static_cast<char>(type >> 8);
  record[2] = static_cast<char>(data.size() & 0xFF);
  record[3] = static_cast<char>(data.size() >> 8);
  return record + data;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// An Excel 97 workbook of one sheet whose two cells are shared strings. The first string's
// header fills its record to the end, so its characters start in the CONTINUE record, which
// begins, as for any string continued there, with a flags byte.
TEST(LegacyWorkbook, SharedStringWhoseCharactersAllStartInTheNextRecord) {
  const std::string bof = Bytes({0x00, 0x06, 0x05, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const std::string sheetBof = Bytes({0x00, 0x06, 0x10, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const std::string sst = Record(0x00FC, Bytes({2, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0x00})) +
                          Record(0x003C, Bytes({0x00, 'R', 'i', 'o', 2, 0, 0x00, 'S', 'i'}));
  auto boundSheet = [](std::uint32_t offset) {
    std::string data(4, '\0');
    Put32(data, 0, offset);
    return Record(0x0085, data + Bytes({0, 0, 4, 0, 'H', 'o', 'j', 'a'}));
  };
  const std::size_t globalsSize =
      Record(0x0809, bof).size() + boundSheet(0).size() + sst.size() + Record(0x000A, "").size();
  const std::string stream =
      Record(0x0809, bof) + boundSheet(static_cast<std::uint32_t>(globalsSize)) + sst +
      Record(0x000A, "") + Record(0x0809, sheetBof) +
      Record(0x00FD, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) +
      Record(0x00FD, Bytes({0, 0, 1, 0, 0, 0, 1, 0, 0, 0})) + Record(0x000A, "");
  const std::string file = CompoundFile({
      {"Root Entry", 5, noEntry, 1, ""},
      {"Workbook", 2, noEntry, noEntry, stream},
  });
  std::vector<SheetCells> sheets;
  ASSERT_EQ(ReadLegacyWorkbook(file, sheets), LegacyStatus::Ok);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].name, "Hoja");
  EXPECT_EQ((sheets[0].cells[{0, 0}]), T("Rio"));
  EXPECT_EQ((sheets[0].cells[{0, 1}]), T("Si"));
}

// An Excel 97 workbook whose sheets each hold a header text in A1 and the number 1 below it.
std::string LegacyBookOfSheets(const std::vector<std::pair<std::string, std::string>>& sheets) {
  const std::string bof = Bytes({0x00, 0x06, 0x05, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const std::string sheetBof = Bytes({0x00, 0x06, 0x10, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  auto counted = [](const std::string& text) {
    return std::string(1, static_cast<char>(text.size())) + std::string(1, '\0') + text;
  };
  auto boundSheet = [&](std::uint32_t offset, const std::string& name) {
    std::string data(4, '\0');
    Put32(data, 0, offset);
    return Record(0x0085, data + Bytes({0, 0}) + counted(name));
  };
  std::string sst(8, '\0');
  Put32(sst, 0, static_cast<std::uint32_t>(sheets.size()));
  Put32(sst, 4, static_cast<std::uint32_t>(sheets.size()));
  std::vector<std::string> bodies;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    sst += counted(sheets[i].second).insert(1, 1, '\0');  // a 16-bit count of 8-bit characters
    std::string number = Bytes({1, 0, 0, 0, 0, 0}) + std::string(8, '\0');
    number[13] = 0x3F;
    number[12] = static_cast<char>(0xF0);  // 1.0
    std::string label = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Put32(label, 6, static_cast<std::uint32_t>(i));
    bodies.push_back(Record(0x0809, sheetBof) + Record(0x00FD, label) + Record(0x0203, number) +
                     Record(0x000A, ""));
  }
  std::size_t offset =
      Record(0x0809, bof).size() + Record(0x00FC, sst).size() + Record(0x000A, "").size();
  for (const auto& [name, header] : sheets) offset += boundSheet(0, name).size();
  std::string globals = Record(0x0809, bof);
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    globals += boundSheet(static_cast<std::uint32_t>(offset), sheets[i].first);
    offset += bodies[i].size();
  }
  std::string stream = globals + Record(0x00FC, sst) + Record(0x000A, "");
  for (const std::string& body : bodies) stream += body;
  return CompoundFile(
      {{"Root Entry", 5, noEntry, 1, ""}, {"Workbook", 2, noEntry, noEntry, stream}});
}

// Names and texts a legacy sheet may hold but XML may not: the import still gives a workbook
// the suite and other programs read, so it never blocks the next opening.
TEST(LegacyImport, ControlCharactersInSheetNamesAndTextsMakeAReadableWorkbook) {
  TempFolder dir;
  std::ofstream(dir.path() / "rios.xls", std::ios::binary) << LegacyBookOfSheets(
      {{std::string("Ho\x01ja\0", 6), "Caudal"}, {"Zorbito", std::string("Sec\x02Id\r")}});
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening == 0 ? "importing" : "opening the import");
    StoreOpening zorbito = RecordStore::Open(dir.path(), "rios.xls", "Zorbito$");
    ASSERT_TRUE(zorbito.store) << OpeningError(zorbito);
    EXPECT_EQ(zorbito.store->ColumnNames(), std::vector<std::string>{"Sec\x02Id\r"});
    EXPECT_EQ(zorbito.store->At(0, 0), N(1));
    StoreOpening other =
        RecordStore::OpenFile(dir.path() / "rios.xlsx", std::string("'Ho\x01ja\0'$", 9));
    ASSERT_TRUE(other.store) << OpeningError(other);
    EXPECT_EQ(other.store->At(0, other.store->ColumnIndex("Caudal")), N(1));
  }
  const IndependentReading others = ReadIndependently(dir.path() / "rios.xlsx");
  ASSERT_EQ(others.status, 0) << others.out;
  EXPECT_NE(others.out.find("\"sheets\": [\"Ho_x0001_ja_x0000_\", \"Zorbito\"]"), std::string::npos)
      << others.out;
}

}  // namespace
}  // namespace orvandel::store
