#include "store/binding.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "store/record_store.h"
#include "store/store_texts.h"
#include "store/xlsx/zip_archive.h"
#include "tests/store/store_test_support.h"

namespace orvandel::store {
namespace {

namespace fs = std::filesystem;
using common::NavigatorMove;

// A small window of three bound boxes and its navigator, like the worksheet windows.
class TestWindow : public common::Form {
 public:
  TestWindow(const fs::path& dataDir, std::string workbook, std::string sheet)
      : Form("FormPrueba", "Prueba") {
    for (const char* name : {"Text1", "Text2", "Text3"}) AddTextBox(name);
    AddNavigator("Data1");
    binding = std::make_unique<FormBinding>(
        *this, dataDir,
        SheetBinding{std::move(workbook),
                     std::move(sheet),
                     "Flujo uniforme",
                     {{"Text1", "SecId"}, {"Text2", "Caudal"}, {"Text3", "Froude"}}});
    onStoreError = [this](const std::string& text) { errors.push_back(text); };
  }

  std::string Shown() const {
    return Find("Text1")->Text() + "|" + Find("Text2")->Text() + "|" + Find("Text3")->Text();
  }
  void Type(const char* box, const char* text) { Find(box)->SetText(text); }
  void MoveTo(NavigatorMove move) { Navigator()->Move(move); }

  std::unique_ptr<FormBinding> binding;
  std::vector<std::string> errors;

 protected:
  void Form_Load() override { binding->Open(); }
};

class Binding : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteWorkbook(dir.path() / "rios.xlsx",
                  {Sheet("Zorbito", {{T("SecId"), T("Caudal"), T("Froude"), T("Notas")},
                                     {N(1), N(10), Cell{}, T("a")},
                                     {N(2), N(20.5), N(0.8), T("b")},
                                     {N(3), N(30), Cell{}, T("c")}})});
  }
  Cell StoredAt(int record, const char* column) const {
    StoreOpening opening = RecordStore::Open(dir.path(), "rios.xls", "Zorbito$");
    return opening.store->At(record, opening.store->ColumnIndex(column));
  }

  TempFolder dir;
};

TEST_F(Binding, OpenTypeMoveMoveBackAndClose) {
  TestWindow window(dir.path(), "rios.xls", "Zorbito$");
  window.Load();
  EXPECT_EQ(window.errors, std::vector<std::string>{});
  EXPECT_EQ(window.Navigator()->Caption(), "Flujo uniforme");
  EXPECT_EQ(window.Shown(), "1|10|");
  EXPECT_EQ(window.Navigator()->currentRow, 0);
  EXPECT_EQ(window.Navigator()->rowCount, 3);

  // A typed discharge and a mark computed into a box of numbers reach the row on the move.
  window.Type("Text2", "12.5");
  window.Type("Text3", "***");
  window.MoveTo(NavigatorMove::Next);
  EXPECT_EQ(window.Shown(), "2|20.5|0.8");
  EXPECT_EQ(StoredAt(0, "Caudal"), N(12.5));
  EXPECT_EQ(StoredAt(0, "Froude"), T("***"));

  window.MoveTo(NavigatorMove::Previous);
  EXPECT_EQ(window.Shown(), "1|12.5|***");

  // Before the first and past the last row the navigator stays where it is.
  window.MoveTo(NavigatorMove::Previous);
  EXPECT_EQ(window.Navigator()->currentRow, 0);
  EXPECT_EQ(window.Shown(), "1|12.5|***");
  window.MoveTo(NavigatorMove::Last);
  window.MoveTo(NavigatorMove::Next);
  EXPECT_EQ(window.Navigator()->currentRow, 2);
  EXPECT_EQ(window.Shown(), "3|30|");

  window.Type("Text3", "");
  window.Type("Text2", "");
  window.Close();
  EXPECT_EQ(StoredAt(2, "Caudal"), Cell{});
  EXPECT_EQ(StoredAt(2, "Notas"), T("c"));
  EXPECT_EQ(window.errors, std::vector<std::string>{});
}

TEST_F(Binding, SalirWritesTheCurrentRowBeforeTheProgramEnds) {
  TestWindow window(dir.path(), "rios.xls", "Zorbito$");
  bool ended = false;
  window.onEnd = [&] { ended = true; };
  window.Load();
  window.MoveTo(NavigatorMove::Next);
  window.Type("Text3", "0.45");
  window.End();
  EXPECT_TRUE(ended);
  EXPECT_EQ(StoredAt(1, "Froude"), N(0.45));
}

TEST_F(Binding, OnlyChangedBoxesAreWrittenSoOtherEditsSurvive) {
  TestWindow window(dir.path(), "rios.xls", "Zorbito$");
  window.Load();
  {
    // Another program changes the Froude number of the row shown in the window.
    StoreOpening other = RecordStore::Open(dir.path(), "rios.xls", "Zorbito$");
    ASSERT_TRUE(other.store->Write(0, {{"Froude", N(1.25)}}));
  }
  window.Type("Text2", "11");
  window.MoveTo(NavigatorMove::Next);
  EXPECT_EQ(StoredAt(0, "Caudal"), N(11));
  EXPECT_EQ(StoredAt(0, "Froude"), N(1.25));
  // A move that writes nothing leaves the file alone.
  const std::string before = ReadWhole(dir.path() / "rios.xlsx");
  window.MoveTo(NavigatorMove::Next);
  window.MoveTo(NavigatorMove::First);
  EXPECT_EQ(ReadWhole(dir.path() / "rios.xlsx"), before);
}

TEST_F(Binding, ARefusedWriteKeepsTheRowAndTheBoxes) {
  TestWindow window(dir.path(), "rios.xls", "Zorbito$");
  window.Load();
  ::chmod((dir.path() / "rios.xlsx").c_str(), 0444);
  const std::string before = ReadWhole(dir.path() / "rios.xlsx");
  window.Type("Text2", "99");
  window.MoveTo(NavigatorMove::Next);
  ASSERT_EQ(window.errors.size(), 1u);
  EXPECT_NE(window.errors[0].find("No se pudo guardar"), std::string::npos);
  EXPECT_EQ(window.Navigator()->currentRow, 0);
  EXPECT_EQ(window.Shown(), "1|99|");
  EXPECT_EQ(ReadWhole(dir.path() / "rios.xlsx"), before);

  // Once the file may be written again, the same move saves the row.
  ::chmod((dir.path() / "rios.xlsx").c_str(), 0644);
  window.MoveTo(NavigatorMove::Next);
  EXPECT_EQ(window.Shown(), "2|20.5|0.8");
  EXPECT_EQ(StoredAt(0, "Caudal"), N(99));
}

// Another program inserts a row above while the window shows the first one: the typed value
// goes to that row where it now is, and the window moves on from there.
TEST_F(Binding, TheWindowFollowsItsRowWhenAnotherProgramMovesIt) {
  TestWindow window(dir.path(), "rios.xls", "Zorbito$");
  window.Load();
  const fs::path file = dir.path() / "rios.xlsx";
  ASSERT_TRUE(ReplaceFile(
      file, CreateXlsx({Sheet("Zorbito", {{T("SecId"), T("Caudal"), T("Froude"), T("Notas")},
                                          {N(9), N(90)},
                                          {N(1), N(10), Cell{}, T("a")},
                                          {N(2), N(20.5), N(0.8), T("b")}})})
                .value()));
  window.Type("Text2", "12.5");
  window.MoveTo(NavigatorMove::Next);
  EXPECT_EQ(window.errors, std::vector<std::string>{});
  EXPECT_EQ(StoredAt(0, "Caudal"), N(90));
  EXPECT_EQ(StoredAt(1, "Caudal"), N(12.5));
  EXPECT_EQ(window.Navigator()->currentRow, 2);
  EXPECT_EQ(window.Shown(), "2|20.5|0.8");
}

TEST_F(Binding, MissingWorkbookOrSheetOpensEmptyAndDoesNotNavigate) {
  struct Case {
    const char* name;
    const char* workbook;
    const char* sheet;
    const char* says;
  };
  const Case cases[] = {
      {"missing workbook", "C:\\Otro\\nada.xls", "Zorbito$", "No se encontró el libro"},
      {"missing sheet", "rios.xls", "Persecc$", "no tiene la hoja"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWindow window(dir.path(), c.workbook, c.sheet);
    window.Type("Text2", "typed before opening");
    window.Load();
    ASSERT_EQ(window.errors.size(), 1u);
    EXPECT_NE(window.errors[0].find(c.says), std::string::npos) << window.errors[0];
    EXPECT_EQ(window.Shown(), "||");
    window.Type("Text2", "5");
    window.MoveTo(NavigatorMove::Next);
    EXPECT_EQ(window.Shown(), "|5|");
    EXPECT_EQ(window.Navigator()->currentRow, -1);
    window.Close();
    EXPECT_EQ(window.errors.size(), 1u);
  }
}

// An engineer's older workbook lacks a column the window binds: the first save appends it at the
// end of the header row and says so once; every other part of the package keeps its bytes.
TEST(BindingColumns, AMissingColumnIsAppendedByTheFirstSaveAndSaidOnce) {
  TempFolder dir;
  const fs::path file = dir.path() / "rios.xlsx";
  fs::copy_file(fs::path(ORV_TEST_DATA) / "store_sheets.xlsx", file);
  const std::string before = ReadWhole(file);
  auto added = [](const std::vector<std::string>& texts) {
    return std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
      return text.find("no tenía las columnas \"Froude\"; se añadieron al final") !=
             std::string::npos;
    });
  };
  {
    TestWindow window(dir.path(), "rios.xls", "Zorbito$");
    window.Load();
    EXPECT_TRUE(window.errors.empty());
    window.Type("Text2", "4");
    window.Type("Text3", "1.1");
    window.MoveTo(NavigatorMove::Next);
    window.Type("Text3", "0.9");
    window.Close();
    EXPECT_EQ(added(window.errors), 1);
    EXPECT_EQ(window.errors.size(), 1u);
  }
  StoreOpening opening = RecordStore::Open(dir.path(), "rios.xls", "Zorbito$");
  ASSERT_TRUE(opening.store) << OpeningError(opening);
  const RecordStore& stored = *opening.store;
  ASSERT_EQ(stored.ColumnNames().back(), "Froude");
  EXPECT_EQ(stored.At(0, stored.ColumnIndex("Froude")), N(1.1));
  EXPECT_EQ(stored.At(1, stored.ColumnIndex("Froude")), N(0.9));
  EXPECT_EQ(stored.At(0, stored.ColumnIndex("Caudal")), N(4));
  // The formula of the sheet stays, the other sheet, the styles and the properties keep their
  // bytes; only the edited sheet (and the strings of its new header) changed.
  const ZipReader was(before);
  const std::string after = ReadWhole(file);
  const ZipReader now(after);
  EXPECT_NE(now.Read("xl/worksheets/sheet1.xml").value().find("<f>C2*2</f>"), std::string::npos);
  for (const char* part : {"xl/worksheets/sheet2.xml", "xl/styles.xml", "docProps/app.xml",
                           "docProps/core.xml", "docProps/custom.xml", "xl/_rels/workbook.xml.rels",
                           "[Content_Types].xml", "_rels/.rels"}) {
    SCOPED_TRACE(part);
    EXPECT_TRUE(now.Read(part) == was.Read(part));
  }
  // The workbook part only asks spreadsheet programs to calculate again on opening.
  std::string workbook = was.Read("xl/workbook.xml").value();
  const std::string calcEnd = "iterateDelta=\"0.001\"";
  ASSERT_NE(workbook.find(calcEnd + "/>"), std::string::npos);
  workbook.insert(workbook.find(calcEnd + "/>") + calcEnd.size(), " fullCalcOnLoad=\"1\"");
  EXPECT_EQ(now.Read("xl/workbook.xml"), workbook);
  // Said once: the next window finds the column and says nothing.
  TestWindow again(dir.path(), "rios.xls", "Zorbito$");
  again.Load();
  again.Type("Text3", "1.3");
  again.Close();
  EXPECT_TRUE(again.errors.empty());
}

// A header that reaches the sheet's last column leaves no place for a missing column: the other
// boxes are kept, the one typed into is not, and the window says so.
TEST(BindingColumns, AColumnThatFindsNoPlaceIsARowNotKept) {
  TempFolder dir;
  SheetCells sheet = Sheet("Zorbito", {{T("SecId"), T("Caudal")}, {N(1), N(10)}});
  sheet.cells[{0, 16383}] = T("Fin");
  WriteWorkbook(dir.path() / "rios.xlsx", {sheet});
  TestWindow window(dir.path(), "rios.xls", "Zorbito$");
  window.Load();
  window.Type("Text2", "4");
  window.Type("Text3", "1.1");
  window.MoveTo(NavigatorMove::Next);
  ASSERT_EQ(window.errors.size(), 1u);
  EXPECT_NE(window.errors[0].find("no tiene las columnas \"Froude\""), std::string::npos)
      << window.errors[0];
  EXPECT_EQ(window.Shown(), "1|4|1.1");
  StoreOpening opening = RecordStore::Open(dir.path(), "rios.xls", "Zorbito$");
  EXPECT_EQ(opening.store->At(0, opening.store->ColumnIndex("Caudal")), N(4));
  EXPECT_EQ(opening.store->ColumnIndex("Froude"), -1);
}

// A box whose text reads as the number its cell holds ("20.50" over 20.5) is no change: nothing
// is saved.
TEST_F(Binding, ATextReadingAsTheNumberHeldIsNoChange) {
  const std::string before = ReadWhole(dir.path() / "rios.xlsx");
  TestWindow window(dir.path(), "rios.xls", "Zorbito$");
  window.Load();
  window.MoveTo(NavigatorMove::Next);
  window.Type("Text2", "20.50");
  window.Type("Text1", " 2 ");
  window.MoveTo(NavigatorMove::Previous);
  window.Close();
  EXPECT_TRUE(window.errors.empty());
  EXPECT_TRUE(ReadWhole(dir.path() / "rios.xlsx") == before);
}

TEST_F(Binding, ClosingAfterTheBindingIsGoneWritesNothing) {
  TestWindow window(dir.path(), "rios.xls", "Zorbito$");
  window.Load();
  const std::string before = ReadWhole(dir.path() / "rios.xlsx");
  window.Type("Text2", "7");
  window.binding.reset();
  window.MoveTo(NavigatorMove::Next);
  window.Close();
  EXPECT_EQ(ReadWhole(dir.path() / "rios.xlsx"), before);
}

TEST(BindingImport, SaysOnceWhereTheResultsNowGo) {
  TempFolder dir;
  fs::copy_file(fs::path(ORV_TEST_DATA) / "store_legacy_biff8.xls", dir.path() / "rios.xls");
  auto imported = [](const std::vector<std::string>& texts) {
    return std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
      return text.find("se importó") != std::string::npos;
    });
  };
  {
    TestWindow first(dir.path(), "rios.xls", "Zorbito$");
    first.Load();
    ASSERT_EQ(imported(first.errors), 1);
    EXPECT_NE(first.errors[0].find((dir.path() / "rios.xlsx").string()), std::string::npos);
    EXPECT_EQ(first.Shown(), "1|0.123456789012345|");
  }
  TestWindow second(dir.path(), "rios.xls", "Zorbito$");
  second.Load();
  EXPECT_EQ(imported(second.errors), 0);
  EXPECT_EQ(second.Shown(), "1|0.123456789012345|");
}

TEST(NumberedColumns, StepThroughTheBoxesOfATable) {
  std::vector<BoundColumn> z = NumberedColumns("z", 1, 15, 1, 2);
  ASSERT_EQ(z.size(), 15u);
  EXPECT_EQ(z[0].box, "Text1");
  EXPECT_EQ(z[0].column, "z1");
  EXPECT_EQ(z[14].box, "Text29");
  EXPECT_EQ(z[14].column, "z15");
}

// Another program (a spreadsheet) saves the workbook while the window is open.
TEST_F(Binding, AForeignSaveShowsInARowWithoutChangesAndNeverOverwritesATypedOne) {
  TestWindow window(dir.path(), "rios.xls", "Zorbito$");
  window.Load();
  window.MoveTo(NavigatorMove::Next);
  const auto foreignSave = [this](std::vector<std::pair<std::string, Cell>> cells) {
    StoreOpening other = RecordStore::Open(dir.path(), "rios.xls", "Zorbito$");
    ASSERT_NE(other.store, nullptr);
    ASSERT_TRUE(other.store->Write(1, cells));
  };

  EXPECT_FALSE(window.binding->Refresh()) << "nothing was saved since the row was loaded";
  foreignSave({{"Caudal", N(21)}, {"Froude", N(0.9)}});
  ASSERT_EQ(window.DataFiles().size(), 1U);
  window.DataFiles().front().reload();
  EXPECT_EQ(window.Shown(), "2|21|0.9");
  EXPECT_EQ(window.Navigator()->currentRow, 1);

  // A typed change stays on screen; saving it keeps the other program's cell beside it.
  window.Type("Text2", "22");
  foreignSave({{"Froude", N(0.95)}});
  EXPECT_FALSE(window.binding->Refresh());
  EXPECT_EQ(window.Shown(), "2|22|0.9");
  ASSERT_TRUE(window.DataFiles().front().keep());
  EXPECT_EQ(StoredAt(1, "Caudal"), N(22));
  EXPECT_EQ(StoredAt(1, "Froude"), N(0.95));

  // The window's own save is no foreign one: the row is not loaded again.
  EXPECT_FALSE(window.binding->Refresh());
  EXPECT_EQ(window.errors, std::vector<std::string>{});
}

// Moves while saves are deferred write nothing; a row come back to shows what it was left with;
// one save then writes every row left, and the row on screen keeps its change for its own move.
TEST_F(Binding, DeferredMovesSaveTheRowsLeftInOneSave) {
  TestWindow window(dir.path(), "rios.xls", "Zorbito$");
  window.Load();
  const std::string before = ReadWhole(dir.path() / "rios.xlsx");
  window.binding->DeferSaves();
  window.Type("Text3", "1.1");
  window.MoveTo(NavigatorMove::Next);
  window.Type("Text3", "2.2");
  window.MoveTo(NavigatorMove::Next);
  window.MoveTo(NavigatorMove::Previous);
  EXPECT_EQ(window.Shown(), "2|20.5|2.2");
  window.MoveTo(NavigatorMove::Next);
  window.Type("Text3", "3.3");
  EXPECT_EQ(ReadWhole(dir.path() / "rios.xlsx"), before);
  EXPECT_TRUE(window.binding->SaveDeferred());
  EXPECT_EQ(StoredAt(0, "Froude"), N(1.1));
  EXPECT_EQ(StoredAt(1, "Froude"), N(2.2));
  EXPECT_EQ(StoredAt(2, "Froude"), Cell{});
  EXPECT_EQ(window.Shown(), "3|30|3.3");
  window.Close();
  EXPECT_EQ(StoredAt(2, "Froude"), N(3.3));
  EXPECT_TRUE(window.errors.empty());
}

// Many rows' boxes in one save: a text that reads as its cell is no change, the row on screen
// shows what was saved, and a scratch binding opened on texts reads and writes no workbook.
TEST_F(Binding, RowsSavedTogetherAndAScratchCopyThatKeepsNothing) {
  TestWindow window(dir.path(), "rios.xls", "Zorbito$");
  window.Load();
  EXPECT_EQ(window.binding->RowTexts(1),
            (FormBinding::BoxTexts{{"Text1", "2"}, {"Text2", "20.5"}, {"Text3", "0.8"}}));
  ASSERT_EQ(window.binding->EveryRowTexts().size(), 3u);
  EXPECT_TRUE(window.binding->SaveRows(
      {{0, {{"Text3", "0.5"}}}, {1, {{"Text2", "20.50"}}}, {2, {{"Text3", "0.7"}}}}));
  EXPECT_EQ(window.Shown(), "1|10|0.5");
  EXPECT_EQ(StoredAt(1, "Caudal"), N(20.5));
  EXPECT_EQ(StoredAt(2, "Froude"), N(0.7));

  const std::string saved = ReadWhole(dir.path() / "rios.xlsx");
  TestWindow scratch(dir.path() / "ninguna", "rios.xls", "Zorbito$");
  scratch.binding->OpenOnTexts(window.binding->RowTexts(2));
  scratch.Load();
  EXPECT_EQ(scratch.Shown(), "3|30|0.7");
  scratch.Type("Text2", "99");
  scratch.Close();
  EXPECT_FALSE(fs::exists(dir.path() / "ninguna"));
  EXPECT_EQ(ReadWhole(dir.path() / "rios.xlsx"), saved);
  EXPECT_TRUE(scratch.errors.empty());
}

}  // namespace
}  // namespace orvandel::store
