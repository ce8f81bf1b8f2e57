#include <gtest/gtest.h>

#include <filesystem>

#include "store/locations.h"
#include "store/record_store.h"
#include "store_test_support.h"

namespace orvandel::store {
namespace {

namespace fs = std::filesystem;

TEST(SeedDataFolder, SampleWorkbooksForEveryWorksheetWindow) {
  TempFolder dir;
  fs::path data = dir.path() / "datos";
  ASSERT_TRUE(SeedDataFolder(data));
  struct Case {
    const char* location;
    const char* sheet;
    int columns;
    int rows;
    std::vector<const char*> someColumns;
  };
  const Case cases[] = {
      {"rios.xls", "Zorbito$", 56, 3, {"No#secciones", "z15", "t15", "T lleno", "rugosidad zi"}},
      {"C:\\Programas\\Datos\\Rios.xls",
       "Persecc$",
       97,
       5,
       {"No# secciones", "Si", "Abscisa8", "Tipo15", "V15", "Ancho Zi", "Rugosidad Zi"}},
      {"C:\\Programas\\Datos\\Rios.xls", "Percanal$", 97, 5, {"So", "Za1"}},
      {"C:\\Quenvaro\\Quenvaro.xls",
       "'secciones '$",
       172,
       5,
       {"No#secciones", "Darrastre", "Abscisa", "Ys38", "velocidad lli"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    StoreOpening opening = RecordStore::Open(data, c.location, c.sheet);
    ASSERT_TRUE(opening.store) << opening.error;
    EXPECT_EQ(opening.notice, "");
    EXPECT_EQ(static_cast<int>(opening.store->ColumnNames().size()), c.columns);
    EXPECT_EQ(opening.store->RecordCount(), c.rows);
    for (const char* column : c.someColumns)
      EXPECT_GE(opening.store->ColumnIndex(column), 0) << column;
    // Each row is a section of the reach, numbered from 1.
    for (int r = 0; r < c.rows; ++r)
      EXPECT_EQ(opening.store->At(r, opening.store->ColumnIndex("SecId")), N(r + 1));
  }
}

TEST(SeedDataFolder, NeverReplacesOrShadowsTheEngineersWorkbooks) {
  TempFolder dir;
  fs::create_directories(dir.path() / "programas" / "datos");
  std::ofstream(dir.path() / "programas" / "datos" / "RIOS.XLS") << "legacy";
  std::ofstream(dir.path() / "rios.xlsx") << "mine";
  ASSERT_TRUE(SeedDataFolder(dir.path()));
  EXPECT_EQ(ReadWhole(dir.path() / "rios.xlsx"), "mine");
  EXPECT_FALSE(fs::exists(dir.path() / "programas" / "datos" / "RIOS.xlsx"));
  EXPECT_FALSE(fs::exists(dir.path() / "programas" / "datos" / "Rios.xlsx"));
  EXPECT_TRUE(fs::exists(dir.path() / "Quenvaro" / "Quenvaro.xlsx"));
  EXPECT_FALSE(SeedDataFolder(dir.path() / "rios.xlsx" / "dentro"));
}

}  // namespace
}  // namespace orvandel::store
