#include <gtest/gtest.h>

#include <filesystem>

#include "store/locations.h"
#include "store/record_store.h"
#include "store/store_texts.h"
#include "tests/store/store_test_support.h"

namespace orvandel::store {
namespace {

namespace fs = std::filesystem;

// The natural-channel header as its window declares it: data, bank-full figures and results.
SampleSheetHeader NaturalChannelHeader() {
  SampleSheetHeader header{"Zorbito", {"SecId", "No#secciones"}};
  for (const char* prefix : {"z", "t"}) {
    for (int k = 1; k <= 15; ++k) header.columns.push_back(prefix + std::to_string(k));
  }
  for (const char* name :
       {"Rugosidad", "So",     "Zfondo",    "Zdesborde",  "T lleno",      "Altura",
        "Q lleno",   "Caudal", "caudal cp", "caudal lli", "Zagua",        "Profundidad",
        "prof lli",  "Ancho",  "ancho cp",  "Velocidad",  "velocidad cp", "velocidad lli",
        "Ycritica",  "Yc cp",  "Froude",    "Fr cp",      "ancho zi",     "rugosidad zi"})
    header.columns.emplace_back(name);
  return header;
}

// The scour window's header: the section data, its results, then the reach's table.
SampleSheetHeader ScourHeader() {
  SampleSheetHeader header{"secciones ", {"No#secciones", "SecId", "Abscisa"}};
  for (const char* prefix : {"z", "t"}) {
    for (int k = 1; k <= 15; ++k) header.columns.push_back(prefix + std::to_string(k));
  }
  for (const char* name : {"Rugosidad", "ancho zi",   "Pendiente", "rugosidad zi", "Zfondo",
                           "Zdesborde", "T lleno",    "Altura",    "Q lleno",      "Caudal",
                           "caudal cp", "caudal lli", "Zagua",     "Profundidad",  "prof lli",
                           "Ancho",     "ancho cp",   "Velocidad", "velocidad cp", "velocidad lli",
                           "Ycritica",  "Yc cp",      "Froude",    "Fr cp",        "Darrastre"})
    header.columns.emplace_back(name);
  for (int k = 1; k <= 38; ++k) {
    for (const char* prefix : {"Za", "V", "Ys"})
      header.columns.push_back(prefix + std::to_string(k));
  }
  return header;
}

// A reach header as the profile windows declare it, with the slope column of the sheet.
SampleSheetHeader ReachHeader(const char* sheet, const char* slope) {
  SampleSheetHeader header{sheet, {"SecId", "No# secciones", "Caudal", "Rugosidad", slope}};
  for (const char* prefix : {"z", "t", "Abscisa", "Tipo", "Za", "V"}) {
    for (int k = 1; k <= 15; ++k) header.columns.push_back(prefix + std::to_string(k));
  }
  header.columns.emplace_back("Ancho Zi");
  header.columns.emplace_back("Rugosidad Zi");
  return header;
}

TEST(SeedDataFolder, SampleWorkbooksForEveryWorksheetWindow) {
  TempFolder dir;
  fs::path data = dir.path() / "datos";
  ASSERT_TRUE(SeedDataFolder(data, {NaturalChannelHeader(), ReachHeader("Persecc", "Si"),
                                    ReachHeader("Percanal", "So"), ScourHeader()}));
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
    ASSERT_TRUE(opening.store) << OpeningError(opening);
    EXPECT_EQ(OpeningNotice(opening), "");
    EXPECT_EQ(static_cast<int>(opening.store->ColumnNames().size()), c.columns);
    EXPECT_EQ(opening.store->RecordCount(), c.rows);
    for (const char* column : c.someColumns)
      EXPECT_GE(opening.store->ColumnIndex(column), 0) << column;
    // Each row is a section of the reach, numbered from 1.
    for (int r = 0; r < c.rows; ++r)
      EXPECT_EQ(opening.store->At(r, opening.store->ColumnIndex("SecId")), N(r + 1));
  }
}

TEST(SeedDataFolder, ADeclaredHeaderIsWrittenInItsOrderWithTheSampleDataByName) {
  TempFolder dir;
  ASSERT_TRUE(SeedDataFolder(dir.path()));
  EXPECT_FALSE(fs::exists(dir.path() / "rios.xlsx")) << "no header, no natural-channel sample";
  EXPECT_FALSE(fs::exists(dir.path() / "Quenvaro" / "Quenvaro.xlsx")) << "nor a scour sample";
  EXPECT_FALSE(fs::exists(dir.path() / "Programas" / "Datos" / "Rios.xlsx")) << "nor reach sample";

  ASSERT_TRUE(SeedDataFolder(dir.path(), {{"Zorbito", {"Caudal", "No#secciones", "z2", "Ancho"}}}));
  StoreOpening opening = RecordStore::Open(dir.path(), "rios.xls", "Zorbito$");
  ASSERT_TRUE(opening.store) << OpeningError(opening);
  EXPECT_EQ(opening.store->ColumnNames(),
            (std::vector<std::string>{"Caudal", "No#secciones", "z2", "Ancho"}));
  EXPECT_EQ(opening.store->RecordCount(), 3);
  EXPECT_EQ(opening.store->At(0, 0), N(35));
  EXPECT_EQ(opening.store->At(2, 1), N(3));
  EXPECT_EQ(opening.store->At(0, 2), N(100.45));
  EXPECT_EQ(opening.store->At(0, 3), Cell{});
}

TEST(SeedDataFolder, NeverReplacesOrShadowsTheEngineersWorkbooks) {
  TempFolder dir;
  fs::create_directories(dir.path() / "programas" / "datos");
  std::ofstream(dir.path() / "programas" / "datos" / "RIOS.XLS") << "legacy";
  std::ofstream(dir.path() / "rios.xlsx") << "mine";
  ASSERT_TRUE(SeedDataFolder(dir.path(), {NaturalChannelHeader(), ScourHeader()}));
  EXPECT_EQ(ReadWhole(dir.path() / "rios.xlsx"), "mine");
  EXPECT_FALSE(fs::exists(dir.path() / "programas" / "datos" / "RIOS.xlsx"));
  EXPECT_FALSE(fs::exists(dir.path() / "programas" / "datos" / "Rios.xlsx"));
  EXPECT_TRUE(fs::exists(dir.path() / "Quenvaro" / "Quenvaro.xlsx"));
  EXPECT_FALSE(SeedDataFolder(dir.path() / "rios.xlsx" / "dentro"));
}

}  // namespace
}  // namespace orvandel::store
