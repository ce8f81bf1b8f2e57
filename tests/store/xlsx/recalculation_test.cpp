// A save that changes cells asks spreadsheet programs to calculate every formula again when they
// open the workbook, since another sheet's formula may read a changed cell and its cached result
// would be shown stale; nothing else of the workbook part changes.
#include <gtest/gtest.h>

#include <filesystem>

#include "store/record_store.h"
#include "store/store_texts.h"
#include "store/xlsx/xlsx_internal.h"
#include "store/xlsx/zip_archive.h"
#include "tests/store/store_test_support.h"

namespace orvandel::store {
namespace {

namespace fs = std::filesystem;

TEST(Recalculation, TheWorkbookAsksForItWithEveryOtherByteKept) {
  const std::string open = "<workbook xmlns=\"m\">\n  <sheets><sheet name=\"H\"/></sheets>\n";
  const struct {
    const char* name;
    std::string before;
    std::optional<std::string> after;  // none: it asks already
  } cases[] = {
      {"calculation properties without the flag",
       open + "  <calcPr calcId='191029' iterate = \"1\" />\n</workbook>",
       open + "  <calcPr calcId='191029' iterate = \"1\" fullCalcOnLoad=\"1\" />\n</workbook>"},
      {"the flag off", open + "<calcPr fullCalcOnLoad = '0'\tcalcId=\"1\"></calcPr></workbook>",
       open + "<calcPr fullCalcOnLoad = '1'\tcalcId=\"1\"></calcPr></workbook>"},
      {"the flag on already", open + "<calcPr fullCalcOnLoad=\"1\"/></workbook>", std::nullopt},
      {"the flag on, spelled true", open + "<calcPr fullCalcOnLoad=\"true\"/></workbook>",
       std::nullopt},
      {"no calculation properties: before what must follow them",
       open + "<definedNames/><!-- c --><webPublishing/><extLst/></workbook>",
       open + "<definedNames/><!-- c --><calcPr fullCalcOnLoad=\"1\"/><webPublishing/><extLst/>"
              "</workbook>"},
      {"no calculation properties: at the end", open + "</workbook >\n<!-- </workbook> -->",
       open + "<calcPr fullCalcOnLoad=\"1\"/></workbook >\n<!-- </workbook> -->"},
      {"a namespace prefix", "<x:workbook xmlns:x=\"m\"><x:sheets/><x:calcPr/></x:workbook>",
       "<x:workbook xmlns:x=\"m\"><x:sheets/><x:calcPr fullCalcOnLoad=\"1\"/></x:workbook>"},
      {"a prefixed workbook without them", "<x:workbook xmlns:x=\"m\"><x:sheets/></x:workbook>",
       "<x:workbook xmlns:x=\"m\"><x:sheets/><x:calcPr fullCalcOnLoad=\"1\"/></x:workbook>"},
      {"no workbook XML", "<workbook>", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithFullCalcOnLoad(c.before), c.after);
  }
}

// The engineer's workbook, saved by the store first whole (another program's layout), then with
// its rows alone: an independent reader finds the request, and the second save, which finds it,
// leaves the workbook part as the first wrote it.
TEST(Recalculation, EverySaveThatChangesCellsLeavesTheRequest) {
  TempFolder dir;
  const fs::path file = dir.path() / "rios.xlsx";
  fs::copy_file(fs::path(ORV_TEST_DATA) / "store_sheets.xlsx", file);
  const IndependentReading before = ReadCalculationIndependently(file);
  ASSERT_EQ(before.status, 0) << before.out;
  EXPECT_EQ(before.out.find("fullCalcOnLoad"), std::string::npos) << before.out;

  StoreOpening opening = RecordStore::OpenFile(file, "Zorbito$");
  ASSERT_TRUE(opening.store) << OpeningError(opening);
  ASSERT_TRUE(opening.store->Write(1, {{"Caudal", N(55.5)}}));
  const IndependentReading first = ReadCalculationIndependently(file);
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_NE(first.out.find("\"fullCalcOnLoad\": \"1\""), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("\"iterateCount\": \"100\""), std::string::npos) << first.out;
  const std::optional<std::string> workbook = ZipReader(ReadWhole(file)).Read("xl/workbook.xml");

  ASSERT_TRUE(opening.store->Write(2, {{"Caudal", N(7)}}));
  EXPECT_EQ(ZipReader(ReadWhole(file)).Read("xl/workbook.xml"), workbook);
  const IndependentReading second = ReadCalculationIndependently(file);
  EXPECT_EQ(second.out, first.out);
}

// A workbook the store wrote, whose first save edits its rows alone, gets the element.
TEST(Recalculation, AWorkbookWithoutCalculationPropertiesGetsThem) {
  TempFolder dir;
  const fs::path file = dir.path() / "rios.xlsx";
  WriteWorkbook(file, {Sheet("Zorbito", {{T("SecId"), T("Caudal")}, {N(1), N(40)}})});
  StoreOpening opening = RecordStore::OpenFile(file, "Zorbito$");
  ASSERT_TRUE(opening.store) << OpeningError(opening);
  EXPECT_EQ(ReadCalculationIndependently(file).out, "null\n");
  ASSERT_TRUE(opening.store->Write(0, {{"Caudal", N(55.5)}}));
  EXPECT_EQ(ReadCalculationIndependently(file).out, "{\"fullCalcOnLoad\": \"1\"}\n");
}

}  // namespace
}  // namespace orvandel::store
