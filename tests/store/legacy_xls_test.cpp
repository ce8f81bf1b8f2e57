#include "store/legacy_xls.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "store/record_store.h"
#include "store_test_support.h"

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
  ASSERT_TRUE(opening.store) << opening.error;
  const fs::path workbook = dir.path() / "rios.xlsx";
  EXPECT_EQ(opening.store->File(), workbook);
  EXPECT_NE(opening.notice.find(workbook.string()), std::string::npos) << opening.notice;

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
  ASSERT_TRUE(other.store) << other.error;
  EXPECT_EQ(other.notice, "");  // imported once only
  EXPECT_EQ(other.store->At(0, 0), N(7));

  // From now on results go to the new workbook; the legacy one is never touched.
  ASSERT_EQ(opening.store->Write(0, {{"Caudal", T("Yc>h")}}), "");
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
    EXPECT_NE(opening.error.find("no es un libro de Excel 5.0"), std::string::npos)
        << opening.error;
  }
  EXPECT_FALSE(fs::exists(dir.path() / "rios.xlsx"));
  EXPECT_FALSE(fs::exists(dir.path() / "texto.xlsx"));
}

}  // namespace
}  // namespace orvandel::store
