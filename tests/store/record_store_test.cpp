#include "store/record_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "store/file_safety/atomic_file.h"
#include "store/store_texts.h"
#include "store/xlsx/zip_archive.h"
#include "tests/store/store_test_support.h"

namespace orvandel::store {
namespace {

namespace fs = std::filesystem;

// A copy of the workbook a spreadsheet program wrote: two sheets, styles, document properties,
// inline and shared strings, formulas.
fs::path CopyFixture(const TempFolder& dir, const char* name = "rios.xlsx") {
  fs::path file = dir.path() / name;
  fs::copy_file(fs::path(ORV_TEST_DATA) / "store_sheets.xlsx", file);
  return file;
}

std::unique_ptr<RecordStore> OpenOrFail(const fs::path& file, std::string_view sheet) {
  StoreOpening opening = RecordStore::OpenFile(file, sheet);
  EXPECT_TRUE(OpeningError(opening).empty()) << OpeningError(opening);
  return std::move(opening.store);
}

TEST(RecordStore, ReadsRowsByNamedColumns) {
  TempFolder dir;
  auto store = OpenOrFail(CopyFixture(dir), "Zorbito$");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->RecordCount(), 3);
  // A period of a header is addressed as "#", in any letter case.
  const int sections = store->ColumnIndex("no# SECCIONES");
  const int discharge = store->ColumnIndex("Caudal");
  const int name = store->ColumnIndex("Nombre");
  const int twice = store->ColumnIndex("Doble");
  ASSERT_GE(sections, 0);
  EXPECT_EQ(store->ColumnIndex("No. secciones"), -1);
  EXPECT_EQ(store->At(0, sections), N(3));
  EXPECT_EQ(store->At(0, discharge), N(0.123456789012345));
  EXPECT_EQ(store->At(0, name), T("Río Sécó"));
  EXPECT_EQ(store->At(0, twice), N(0.24691357802469));  // a formula's cached result
  EXPECT_EQ(store->At(1, twice), T("Ñandú ñ!"));
  // A number in a column of texts, and a number of many decimals.
  EXPECT_EQ(store->At(2, name), N(65536.5));
  EXPECT_EQ(store->At(2, twice), N(1e-7));
}

TEST(RecordStore, SheetNamesWithABlankNeedTheirApostrophes) {
  TempFolder dir;
  fs::path file = CopyFixture(dir);
  auto store = OpenOrFail(file, "'secciones '$");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->At(0, store->ColumnIndex("SecId")), N(7));
  StoreOpening without = RecordStore::OpenFile(file, "secciones$");
  EXPECT_FALSE(without.store);
  EXPECT_NE(OpeningError(without).find("no tiene la hoja \"secciones\""), std::string::npos)
      << OpeningError(without);
}

TEST(RecordStore, NumbersAndMarksComeBackExactly) {
  TempFolder dir;
  fs::path file = dir.path() / "libro.xlsx";
  struct Case {
    const char* name;
    Cell value;
  };
  const Case cases[] = {
      {"sum that is not 0.3", N(0.1 + 0.2)},
      {"small", N(1e-7)},
      {"negative", N(-12.345)},
      {"integer", N(42)},
      {"large", N(123456789.125)},
      {"critical mark", T("Yc>h")},
      {"Froude mark", T("***")},
      {"flood-plain mark", T("---")},
      {"empty", Cell{}},
  };
  std::vector<std::vector<Cell>> rows = {{T("SecId"), T("Valor")}};
  for (std::size_t i = 0; i < std::size(cases); ++i) rows.push_back({N(double(i + 1)), N(-1)});
  WriteWorkbook(file, {Sheet("Hoja", rows)});

  auto store = OpenOrFail(file, "Hoja$");
  ASSERT_TRUE(store);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    ASSERT_TRUE(store->Write(static_cast<int>(i), {{"Valor", cases[i].value}}));

  auto reread = OpenOrFail(file, "Hoja$");
  ASSERT_TRUE(reread);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(reread->At(static_cast<int>(i), 1), cases[i].value);
    EXPECT_EQ(store->At(static_cast<int>(i), 1), cases[i].value);
  }
}

TEST(RecordStore, WritesOnlyTheChangedCells) {
  TempFolder dir;
  fs::path file = CopyFixture(dir);
  const std::string before = ReadWhole(file);
  auto store = OpenOrFail(file, "Zorbito$");
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->Write(1, {{"Caudal", N(99.5)}, {"Nombre", T("***")}}));
  const std::string after = ReadWhole(file);

  ZipReader old(before);
  ZipReader now(after);
  for (const char* entry : {"xl/worksheets/sheet2.xml", "xl/styles.xml", "docProps/app.xml",
                            "docProps/core.xml", "docProps/custom.xml",
                            "xl/_rels/workbook.xml.rels", "[Content_Types].xml", "_rels/.rels"}) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(old.Read(entry), now.Read(entry));
  }
  // The workbook only asks spreadsheet programs to calculate its formulas again on opening.
  std::string workbook = old.Read("xl/workbook.xml").value();
  const std::string calcEnd = "iterateDelta=\"0.001\"";
  ASSERT_NE(workbook.find(calcEnd + "/>"), std::string::npos);
  workbook.insert(workbook.find(calcEnd + "/>") + calcEnd.size(), " fullCalcOnLoad=\"1\"");
  EXPECT_EQ(now.Read("xl/workbook.xml"), workbook);
  std::string sheet = now.Read("xl/worksheets/sheet1.xml").value();
  EXPECT_NE(sheet.find("<f>C2*2</f>"), std::string::npos);
  EXPECT_NE(sheet.find("<cols>"), std::string::npos);

  // Every other cell of both sheets reads as before.
  for (const char* address : {"Zorbito$", "'secciones '$"}) {
    SheetTable was;
    SheetTable is;
    ASSERT_EQ(ReadXlsxSheet(before, SheetNameFromAddress(address), was), XlsxStatus::Ok);
    ASSERT_EQ(ReadXlsxSheet(after, SheetNameFromAddress(address), is), XlsxStatus::Ok);
    ASSERT_EQ(was.columnNames, is.columnNames);
    ASSERT_EQ(was.recordCount, is.recordCount);
    for (int r = 0; r < was.recordCount; ++r) {
      for (int c = 0; c < static_cast<int>(was.columnNames.size()); ++c) {
        bool edited = std::string_view(address) == "Zorbito$" && r == 1 &&
                      (was.columnNames[c] == "Caudal" || was.columnNames[c] == "Nombre");
        if (!edited) {
          EXPECT_EQ(was.At(r, c), is.At(r, c)) << address << " " << r << "," << c;
        }
      }
    }
  }
  EXPECT_EQ(store->At(1, store->ColumnIndex("Caudal")), N(99.5));
  EXPECT_EQ(OpenOrFail(file, "Zorbito$")->At(1, store->ColumnIndex("Nombre")), T("***"));
}

TEST(RecordStore, MarkInANumberColumnAndBack) {
  TempFolder dir;
  fs::path file = CopyFixture(dir);
  auto store = OpenOrFail(file, "Zorbito$");
  ASSERT_TRUE(store);
  const int discharge = store->ColumnIndex("Caudal");
  ASSERT_TRUE(store->Write(0, {{"Caudal", T("Yc>h")}}));
  EXPECT_EQ(OpenOrFail(file, "Zorbito$")->At(0, discharge), T("Yc>h"));
  ASSERT_TRUE(store->Write(0, {{"Caudal", N(2.5)}}));
  EXPECT_EQ(OpenOrFail(file, "Zorbito$")->At(0, discharge), N(2.5));
}

// A package around one sheet written as other programs write it, optionally with the order in
// which a spreadsheet program last calculated its formulas.
std::string PackageOfSheet(const std::string& sheetXml, const std::string& calcChain = "") {
  const std::string rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const std::string pkgRels = "http://schemas.openxmlformats.org/package/2006/relationships";
  const std::string types = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
  std::vector<std::pair<std::string, std::string>> entries = {
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Override "
       "PartName=\"/xl/workbook.xml\" ContentType=\"" +
           types + "sheet.main+xml\"/>" +
           (calcChain.empty() ? ""
                              : "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"" + types +
                                    "calcChain+xml\"/>") +
           "</Types>"},
      {"_rels/.rels", "<Relationships xmlns=\"" + pkgRels + "\"><Relationship Id=\"rId1\" Type=\"" +
                          rels + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml",
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
           rels +
           "\"><sheets><sheet name=\"Hoja\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"" + pkgRels + "\"><Relationship Id=\"rId1\" Type=\"" + rels +
           "/worksheet\" Target=\"worksheets/sheet1.xml\"/>" +
           (calcChain.empty() ? ""
                              : "<Relationship Id=\"rId2\" Type=\"" + rels +
                                    "/calcChain\" Target=\"calcChain.xml\"/>") +
           "</Relationships>"},
      {"xl/worksheets/sheet1.xml", sheetXml},
  };
  if (!calcChain.empty()) entries.emplace_back("xl/calcChain.xml", calcChain);
  return CreateZip(entries).value();
}

TEST(RecordStore, EditsOfSheetsFromOtherProgramsKeepEveryOtherCell) {
  const std::string ns = "\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
  const std::string header =
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>A</t></is></c><c r=\"B1\" "
      "t=\"inlineStr\"><is><t>B</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><t>C</t></is></c>"
      "</row>";
  struct Case {
    const char* name;
    std::string sheet;
    std::vector<CellEdit> edits;
    std::vector<std::vector<Cell>> records;  // columns A to C after the edits
  };
  const Case cases[] = {
      {"cells numbered by their place, one emptied",
       "<worksheet xmlns=" + ns + "><sheetData>" + header +
           "<row><c><v>1</v></c><c><v>2</v></c><c><v>3</v></c></row></sheetData></worksheet>",
       {{0, "B", Cell{}}},
       {{N(1), Cell{}, N(3)}}},
      {"namespace prefix, texts XML must escape, blanks around",
       "<x:worksheet xmlns:x=" + ns +
           "><x:dimension ref=\"A1:C2\"/><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" "
           "t=\"inlineStr\"><x:is><x:t>A</x:t></x:is></x:c><x:c r=\"B1\" t=\"inlineStr\"><x:is>"
           "<x:t>B</x:t></x:is></x:c><x:c r=\"C1\" t=\"inlineStr\"><x:is><x:t>C</x:t></x:is>"
           "</x:c></x:row><x:row r=\"2\"><x:c r=\"A2\"><x:v>1</x:v></x:c></x:row></x:sheetData>"
           "</x:worksheet>",
       {{0, "b", T("  a<&>\"' ")}, {2, "C", T("Río _x0041_")}},
       {{N(1), T("  a<&>\"' "), Cell{}}, {}, {Cell{}, Cell{}, T("Río _x0041_")}}},
      {"formula, boolean and error cells",
       "<worksheet xmlns=" + ns + "><sheetData>" + header +
           "<row r=\"2\"><c r=\"A2\" s=\"1\"><f>C2*2</f><v>4</v></c><c r=\"B2\" t=\"b\"><v>1</v>"
           "</c><c r=\"C2\" t=\"e\"><v>#N/A</v></c></row></sheetData></worksheet>",
       {{0, "A", N(0.5)}},
       {{N(0.5), N(1), Cell{}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string edited;
    ASSERT_EQ(EditXlsxSheet(PackageOfSheet(c.sheet), "Hoja", c.edits, edited), XlsxStatus::Ok);
    SheetTable table;
    ASSERT_EQ(ReadXlsxSheet(edited, "Hoja", table), XlsxStatus::Ok);
    ASSERT_EQ(table.columnNames, (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(table.recordCount, static_cast<int>(c.records.size()));
    for (int r = 0; r < table.recordCount; ++r) {
      for (int col = 0; col < 3; ++col) {
        const std::vector<Cell>& want = c.records[static_cast<std::size_t>(r)];
        EXPECT_EQ(table.At(r, col), col < static_cast<int>(want.size()) ? want[col] : Cell{})
            << "record " << r << ", column " << col;
      }
    }
  }
}

// A spreadsheet program reports a workbook as damaged when its cached order of calculation names
// a cell that holds no formula: the cache goes once a formula gives way to a value.
TEST(RecordStore, AFormulaGivingWayToAValueTakesTheCalculationOrderWithIt) {
  const std::string sheet =
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Caudal</t></is></c><c r=\"B1\" "
      "t=\"inlineStr\"><is><t>Doble</t></is></c></row><row r=\"2\"><c r=\"A2\"><v>2</v></c><c "
      "r=\"B2\"><f>A2*2</f><v>4</v></c></row></sheetData></worksheet>";
  const std::string chain =
      "<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><c r=\"B2\" "
      "i=\"1\"/></calcChain>";
  const std::string package = PackageOfSheet(sheet, chain);
  struct Case {
    const char* name;
    const char* column;
    bool chainKept;
  };
  const Case cases[] = {
      {"a value over a value", "Caudal", true},
      {"a value over a formula", "Doble", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string edited;
    ASSERT_EQ(EditXlsxSheet(package, "Hoja", {{0, c.column, N(9)}}, edited), XlsxStatus::Ok);
    ZipReader zip(edited);
    EXPECT_EQ(zip.Has("xl/calcChain.xml"), c.chainKept);
    const std::string rels = zip.Read("xl/_rels/workbook.xml.rels").value();
    const std::string types = zip.Read("[Content_Types].xml").value();
    EXPECT_EQ(rels.find("calcChain") != std::string::npos, c.chainKept) << rels;
    EXPECT_EQ(types.find("calcChain") != std::string::npos, c.chainKept) << types;
    EXPECT_NE(rels.find("worksheets/sheet1.xml"), std::string::npos) << rels;
    EXPECT_NE(types.find("/xl/workbook.xml"), std::string::npos) << types;
    SheetTable table;
    ASSERT_EQ(ReadXlsxSheet(edited, "Hoja", table), XlsxStatus::Ok);
    EXPECT_EQ(table.At(0, table.ColumnIndex(c.column)), N(9));
  }
}

// Whatever is typed, every part of the saved workbook is XML other programs accept: a stray
// byte becomes U+FFFD, a character XML forbids is written as "_xHHHH_", and both readers agree
// on what the cell holds. The sheet keeps its texts inline, or in the shared strings.
TEST(RecordStore, TextsXmlCannotHoldAreSavedSoEveryReaderAcceptsThem) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string typed;
    std::string readBack;   // by the suite
    std::string othersSee;  // by a reader that knows nothing of the escapes, as JSON
  };
  const Case cases[] = {
      {"stray byte", "B\xFF", "B" + fffd, "B" + fffd},
      {"U+FFFE", "\xEF\xBF\xBE", "\xEF\xBF\xBE", "_xFFFE_"},
      {"U+FFFF", "\xEF\xBF\xBF", "\xEF\xBF\xBF", "_xFFFF_"},
      {"lone surrogate", "\xED\xA0\x80", fffd + fffd + fffd, fffd + fffd + fffd},
      {"above U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd, fffd + fffd + fffd + fffd},
      {"sequence cut short", "ancho \xC3", "ancho " + fffd, "ancho " + fffd},
      {"carriage return", "a\rb", "a\rb", "a_x000D_b"},
      {"control character", std::string("a\x01") + "b", std::string("a\x01") + "b", "a_x0001_b"},
      {"tab and line feed", "a\tb\nc", "a\tb\nc", "a\\tb\\nc"},
      {"literal escape", "_x0041_", "_x0041_", "_x005F_x0041_"},
      {"literal escape head before a control character", std::string("_x0041\x01"),
       std::string("_x0041\x01"), "_x005F_x0041_x0001_"},
  };
  const std::string inlineSheet =
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>SecId</t></is></c><c r=\"B1\" "
      "t=\"inlineStr\"><is><t>Nombre</t></is></c></row><row r=\"2\"><c r=\"A2\"><v>1</v></c>"
      "</row></sheetData></worksheet>";
  for (const bool shared : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (shared ? ", shared strings" : ", inline"));
      TempFolder dir;
      const fs::path file = dir.path() / "libro.xlsx";
      if (shared) {
        WriteWorkbook(file, {Sheet("Hoja", {{T("SecId"), T("Nombre")}, {N(1)}})});
      } else {
        std::ofstream(file, std::ios::binary) << PackageOfSheet(inlineSheet);
      }
      auto store = OpenOrFail(file, "Hoja$");
      ASSERT_TRUE(store);
      ASSERT_TRUE(store->Write(0, {{"Nombre", T(c.typed)}}));
      EXPECT_EQ(store->At(0, 1), T(c.readBack));
      EXPECT_EQ(OpenOrFail(file, "Hoja$")->At(0, 1), T(c.readBack));
      const IndependentReading others = ReadIndependently(file);
      ASSERT_EQ(others.status, 0) << others.out;
      EXPECT_NE(others.out.find("\"B2\": \"" + c.othersSee + "\""), std::string::npos)
          << others.out;
    }
  }
}

// Escapes written by other programs: a character beyond U+FFFF as its two surrogates, and a lone
// surrogate, which stands for no character.
TEST(RecordStore, ReadsTheEscapesOtherProgramsWrite) {
  const std::string sheet =
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>A_x000D_B</t></is></c><c r=\"B1\" "
      "t=\"inlineStr\"><is><t>C</t></is></c></row><row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is>"
      "<t>_xD83C__xDF0A_ r_x00ed_o</t></is></c><c r=\"B2\" t=\"inlineStr\"><is><t>_xDC00_x"
      "</t></is></c></row></sheetData></worksheet>";
  SheetTable table;
  ASSERT_EQ(ReadXlsxSheet(PackageOfSheet(sheet), "Hoja", table), XlsxStatus::Ok);
  EXPECT_EQ(table.columnNames, (std::vector<std::string>{"A\rB", "C"}));
  EXPECT_EQ(table.At(0, 0), T("\xF0\x9F\x8C\x8A r\xC3\xADo"));
  EXPECT_EQ(table.At(0, 1), T("\xEF\xBF\xBDx"));
}

// A small file may inflate to a sheet of millions of empty rows or cells: beyond the bounds it
// is refused, with the bounds said, before its tree is built.
TEST(RecordStore, ASheetExpandingBeyondItsBoundsIsRefused) {
  const std::string head =
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>SecId</t></is></c></row>";
  auto repeated = [](const char* element, long times) {
    std::string out;
    out.reserve(static_cast<std::size_t>(times) * std::strlen(element));
    for (long i = 0; i < times; ++i) out += element;
    return out;
  };
  struct Case {
    const char* name;
    std::string sheetData;  // after the header row
    bool opens;
  };
  const Case cases[] = {
      {"as many rows as a sheet holds", repeated("<row/>", maxSheetRows - 1), true},
      {"one row more", repeated("<row/>", maxSheetRows), false},
      {"too many cells", "<row>" + repeated("<c/>", maxSheetCells) + "</row>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path file = dir.path() / "rios.xlsx";
    std::ofstream(file, std::ios::binary)
        << PackageOfSheet(head + c.sheetData + "</sheetData></worksheet>");
    StoreOpening opening = RecordStore::OpenFile(file, "Hoja$");
    EXPECT_EQ(static_cast<bool>(opening.store), c.opens);
    EXPECT_EQ(OpeningError(opening),
              c.opens ? ""
                      : "La hoja \"Hoja\" del libro \"" + file.string() +
                            "\" es demasiado grande para abrirla; una hoja puede tener hasta "
                            "1.048.576 filas y 4.194.304 celdas, en no más de 256 MB.");
  }
}

// The package's directory names the second sheet's entry as the first's, as a damaged or crafted
// file may: which entry is the sheet would depend on the reader, and a save would replace one and
// leave the other to be read as the sheet the next time.
TEST(RecordStore, APackageNamingAnEntryTwiceIsNoWorkbook) {
  const std::string workbook = ReadWhole(fs::path(ORV_TEST_DATA) / "store_sheets.xlsx");
  SheetTable sound;
  ASSERT_EQ(ReadXlsxSheet(workbook, "Zorbito", sound), XlsxStatus::Ok);
  ASSERT_FALSE(sound.columnNames.empty());
  const std::string second = "xl/worksheets/sheet2.xml";
  for (const char* twin : {"xl/worksheets/sheet1.xml", "XL/Worksheets/Sheet1.xml"}) {
    SCOPED_TRACE(twin);
    std::string bytes = workbook;
    const std::size_t directory = bytes.rfind(second);
    ASSERT_NE(directory, std::string::npos);
    bytes.replace(directory, second.size(), twin);
    SheetTable table;
    EXPECT_EQ(ReadXlsxSheet(bytes, "Zorbito", table), XlsxStatus::NotWorkbook);
    std::string edited;
    EXPECT_EQ(
        EditXlsxSheet(bytes, "Zorbito", {{0, sound.columnNames.front(), Cell::Number(1)}}, edited),
        XlsxStatus::NotWorkbook);
    EXPECT_TRUE(edited.empty());
  }
}

TEST(RecordStore, TrailingBlankRowsAreNoRecordsButGapsAre) {
  TempFolder dir;
  fs::path file = dir.path() / "libro.xlsx";
  SheetCells sheet = Sheet("Hoja", {{T("SecId"), T("Caudal")}, {N(1), N(10)}, {}, {N(3), N(30)}});
  sheet.cells[{8, 1}] = T("");  // a row that only looks used
  sheet.cells[{9, 7}] = N(5);   // a value outside the named columns
  WriteWorkbook(file, {sheet});
  auto store = OpenOrFail(file, "Hoja$");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->RecordCount(), 3);
  EXPECT_EQ(store->At(1, 0), Cell{});
  EXPECT_EQ(store->At(2, 1), N(30));
}

TEST(RecordStore, KeepsAnEditMadeOnDiskMeanwhile) {
  struct Case {
    const char* name;
    bool savedFirst;  // the store saved a row before the other program's edit
    bool inPlace;     // the other program wrote over the file and put its time back
  };
  const Case cases[] = {
      {"replaced after opening", false, false},
      {"replaced between two saves", true, false},
      {"written in place between two saves", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    fs::path file = CopyFixture(dir);
    auto store = OpenOrFail(file, "Zorbito$");
    ASSERT_TRUE(store);
    const int discharge = store->ColumnIndex("Caudal");
    if (c.savedFirst) {
      ASSERT_TRUE(store->Write(1, {{"Caudal", N(2.5)}}));
    }

    // A spreadsheet program saves its own change to another row.
    std::string foreign;
    const double value = 777;
    ASSERT_EQ(EditXlsxSheet(ReadWhole(file), "Zorbito", {{2, "Caudal", N(value)}}, foreign),
              XlsxStatus::Ok);
    if (c.inPlace) {
      OverwriteInPlaceKeepingTime(file, foreign);
    } else {
      ASSERT_TRUE(ReplaceFile(file, foreign));
    }

    ASSERT_TRUE(store->Write(0, {{"Caudal", N(1.5)}}));
    auto reread = OpenOrFail(file, "Zorbito$");
    EXPECT_EQ(reread->At(0, discharge), N(1.5));
    EXPECT_EQ(reread->At(2, discharge), N(value));
    EXPECT_EQ(store->At(2, discharge), N(value));
    if (c.savedFirst) {
      EXPECT_EQ(reread->At(1, discharge), N(2.5));
    }
  }
}

// Another program reshaped the sheet while the first row was loaded: the row is written where
// it now lies, found by its cells as loaded, or nowhere when it cannot be told where or when
// the other program changed the very cell being written.
TEST(RecordStore, ARowIsWrittenWhereAnotherProgramMovedItOrNowhere) {
  using Rows = std::vector<std::vector<Cell>>;
  const std::vector<Cell> first = {N(1), N(10), T("a")};
  const std::vector<Cell> second = {N(2), N(20), T("b")};
  const std::vector<Cell> third = {N(3), N(30), T("c")};
  struct Case {
    const char* name;
    Rows saved;   // by the other program
    int landsAt;  // -1: refused
  };
  const Case cases[] = {
      {"another row edited", {first, {N(2), N(77), T("b")}, third}, 0},
      {"a row inserted above", {{N(9), N(0), T("nueva")}, first, second, third}, 1},
      {"rows sorted", {third, second, first}, 2},
      {"a column moved", {{N(10), N(1), T("a")}, {N(20), N(2), T("b")}}, 0},
      {"the row deleted", {second, third}, -1},
      {"the row edited in another cell", {{N(1), N(11), T("a")}, second, third}, 0},
      {"the written cell edited", {{N(1), N(10), T("z")}, second, third}, -1},
      {"the row copied, then moved", {second, first, first}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path file = dir.path() / "rios.xlsx";
    const std::vector<Cell> header = {T("SecId"), T("Caudal"), T("Nombre")};
    WriteWorkbook(file, {Sheet("Zorbito", {header, first, second, third})});
    auto store = OpenOrFail(file, "Zorbito$");
    ASSERT_TRUE(store);

    Rows rows = {std::string(c.name) == "a column moved"
                     ? std::vector<Cell>{T("Caudal"), T("SecId"), T("Nombre")}
                     : header};
    rows.insert(rows.end(), c.saved.begin(), c.saved.end());
    ASSERT_TRUE(ReplaceFile(file, CreateXlsx({Sheet("Zorbito", rows)}).value()));
    const std::string before = ReadWhole(file);

    const SaveOutcome outcome = store->Write(0, {{"Nombre", T("Yc>h")}});
    const std::string error = SaveMessage(*store, outcome);
    const int landed = outcome.landedAt.front();
    auto reread = OpenOrFail(file, "Zorbito$");
    const int name = reread->ColumnIndex("Nombre");
    if (c.landsAt < 0) {
      EXPECT_EQ(error, "El libro \"" + file.string() +
                           "\" cambió en otro programa: la fila 1 ya no está en su lugar, o el "
                           "otro programa cambió las mismas casillas; no se guardó nada. Anote "
                           "los valores de la ventana y vuelva a abrirla para ver el libro como "
                           "quedó.");
      EXPECT_EQ(ReadWhole(file), before);
      EXPECT_EQ(store->At(0, 2), T("a"));
      continue;
    }
    ASSERT_EQ(error, "");
    EXPECT_EQ(landed, c.landsAt);
    for (int r = 0; r < reread->RecordCount(); ++r) {
      const Cell& was = c.saved[static_cast<std::size_t>(r)][2];
      EXPECT_EQ(reread->At(r, name), r == c.landsAt ? T("Yc>h") : was) << "record " << r;
    }
    EXPECT_EQ(store->At(c.landsAt, store->ColumnIndex("Nombre")), T("Yc>h"));
  }
}

// A canal of sections alike but for their number and bed level. Another program deletes the
// section open in a window; the section after it takes its place, differing from the one loaded
// only in its number and bed level. It is another row: nothing is written into it.
TEST(RecordStore, ANeighbourTakingThePlaceOfADeletedRowIsNeverWritten) {
  struct Case {
    const char* name;
    const char* key;  // the first column: the section number, or a name standing for it
    bool deleted;     // the other program deleted the row; otherwise it edited its bed level
  };
  const Case cases[] = {
      {"numbered sections, the row deleted", "SecId", true},
      {"named sections, the row deleted", "Tramo", true},
      {"numbered sections, the bed level edited in place", "SecId", false},
  };
  auto section = [](const Case& c, int k, double bed) {
    Cell key = std::string(c.key) == "SecId" ? N(k) : T("C-" + std::to_string(k));
    return std::vector<Cell>{key, N(12.5), N(0.015), N(3), N(1.5), N(bed), N(0.001), T("canal")};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path file = dir.path() / "rios.xlsx";
    const std::vector<Cell> header = {T(c.key),   T("Caudal"), T("Rugosidad"), T("Ancho"),
                                      T("Talud"), T("Zfondo"), T("Pendiente"), T("Notas")};
    WriteWorkbook(file, {Sheet("Percanal", {header, section(c, 1, 100), section(c, 2, 99.9),
                                            section(c, 3, 99.8), section(c, 4, 99.7)})});
    auto store = OpenOrFail(file, "Percanal$");
    ASSERT_TRUE(store);
    std::vector<std::vector<Cell>> saved = {header, section(c, 1, 100)};
    if (!c.deleted) saved.push_back(section(c, 2, 99.85));
    saved.push_back(section(c, 3, 99.8));
    saved.push_back(section(c, 4, 99.7));
    ASSERT_TRUE(ReplaceFile(file, CreateXlsx({Sheet("Percanal", saved)}).value()));
    const std::string before = ReadWhole(file);

    const std::string error = SaveMessage(*store, store->Write(1, {{"Caudal", N(14)}}));
    if (c.deleted) {
      EXPECT_NE(error.find("la fila 2 ya no está en su lugar"), std::string::npos) << error;
      EXPECT_TRUE(ReadWhole(file) == before);
    } else {
      ASSERT_EQ(error, "");
      auto reread = OpenOrFail(file, "Percanal$");
      EXPECT_EQ(reread->At(1, reread->ColumnIndex("Caudal")), N(14));
      EXPECT_EQ(reread->At(1, reread->ColumnIndex("Zfondo")), N(99.85));
    }
  }
}

TEST(RecordStore, RefusedWritesLeaveTheFileAsItWas) {
  struct Case {
    const char* name;
    void (*prepare)(const fs::path& file);
    const char* reason;
  };
  const Case cases[] = {
      {"read-only file", [](const fs::path& f) { ::chmod(f.c_str(), 0444); }, "solo lectura"},
      {"open in a spreadsheet program",
       [](const fs::path& f) {
         std::ofstream(f.parent_path() / (".~lock." + f.filename().string() + "#")) << "x";
       },
       "abierto en otro programa"},
      {"no longer a workbook",
       [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "not a zip"; },
       "ya no es un libro"},
      {"deleted", [](const fs::path& f) { fs::remove(f); }, "ya no existe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    fs::path file = CopyFixture(dir);
    auto store = OpenOrFail(file, "Zorbito$");
    ASSERT_TRUE(store);
    c.prepare(file);
    const bool exists = fs::exists(file);
    const std::string before = exists ? ReadWhole(file) : "";
    std::string error = SaveMessage(*store, store->Write(0, {{"Caudal", N(5)}}));
    EXPECT_EQ(error.rfind("No se pudo guardar la fila 1 en el libro", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(fs::exists(file), exists);
    if (exists) {
      EXPECT_EQ(ReadWhole(file), before);
    }
    EXPECT_EQ(store->At(0, store->ColumnIndex("Caudal")), N(0.123456789012345));
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              c.name == std::string("open in a spreadsheet program") ? 2 : (exists ? 1 : 0));
  }
}

TEST(RecordStore, OpeningFailuresSayWhy) {
  TempFolder dir;
  std::ofstream(dir.path() / "texto.xlsx") << "hola";
  CopyFixture(dir);
  struct Case {
    const char* name;
    const char* location;
    const char* sheet;
    const char* says;
  };
  const Case cases[] = {
      {"missing workbook", "C:\\Datos\\nada.xlsx", "Hoja$", "No se encontró el libro"},
      {"missing legacy workbook", "nada.xls", "Hoja$", "No se encontró el libro"},
      {"not a workbook", "texto.xlsx", "Hoja$", "no es un libro de trabajo"},
      {"missing sheet", "rios.xls", "Percanal$", "no tiene la hoja \"Percanal\""},
      {"outside the data folder", "..\\rios.xlsx", "Zorbito$", "fuera de la carpeta de datos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreOpening opening = RecordStore::Open(dir.path(), c.location, c.sheet);
    EXPECT_FALSE(opening.store);
    EXPECT_NE(OpeningError(opening).find(c.says), std::string::npos) << OpeningError(opening);
  }
}

// In place of the workbook, something that is not a file: opening and saving say what it is,
// in Spanish throughout, and never wait on it (an alarm ends the test if they do).
TEST(RecordStore, WhatIsNotARegularFileIsRefusedAsWhatItIs) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& at);
    const char* reason;
  };
  const Case cases[] = {
      {"named pipe", [](const fs::path& at) { ::mkfifo(at.c_str(), 0644); },
       "es una tubería con nombre (FIFO), no un archivo"},
      {"link to a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
       "es un dispositivo, no un archivo"},
      {"folder", [](const fs::path& at) { fs::create_directory(at); },
       "es una carpeta, no un archivo"},
      {"link loop", [](const fs::path& at) { fs::create_symlink(at.filename(), at); },
       "es un enlace simbólico que forma un ciclo y no lleva a ningún archivo"},
      {"link to nothing", [](const fs::path& at) { fs::create_symlink("nada.xlsx", at); },
       "es un enlace simbólico a un archivo que no existe"},
  };
  ::alarm(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path workbook = dir.path() / "rios.xlsx";
    c.make(workbook);
    StoreOpening opening = RecordStore::Open(dir.path(), "RIOS.XLS", "Zorbito$");
    EXPECT_FALSE(opening.store);
    EXPECT_EQ(OpeningError(opening),
              "No se pudo leer el libro \"" + workbook.string() + "\": " + c.reason + ".");
    EXPECT_EQ(OpeningNotice(opening), "");

    // The same in place of a workbook that was open.
    fs::remove(workbook);
    CopyFixture(dir);
    auto store = OpenOrFail(workbook, "Zorbito$");
    ASSERT_TRUE(store);
    fs::remove(workbook);
    c.make(workbook);
    EXPECT_EQ(SaveMessage(*store, store->Write(0, {{"Caudal", N(5)}})),
              "No se pudo guardar la fila 1 en el libro \"" + workbook.string() +
                  "\": " + c.reason + ".");
  }
  ::alarm(0);
}

TEST(ReplaceFile, AStopBeforeTheRenameLeavesTheOldFile) {
  TempFolder dir;
  fs::path file = CopyFixture(dir);
  const std::string before = ReadWhole(file);
  const int status = ReplaceStoppedBeforeRename(file);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(ReadWhole(file), before);
  EXPECT_TRUE(OpenOrFail(file, "Zorbito$"));
}

TEST(ReplaceFile, KeepsPermissionsAndReplacesALinkTarget) {
  TempFolder dir;
  fs::create_directories(dir.path() / "real");
  fs::path target = CopyFixture(dir, "real/rios.xlsx");
  fs::path link = dir.path() / "rios.xlsx";
  fs::create_symlink("real/rios.xlsx", link);
  ::chmod(target.c_str(), 0640);

  auto store = OpenOrFail(link, "Zorbito$");
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->Write(0, {{"Caudal", N(8)}}));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(OpenOrFail(target, "Zorbito$")->At(0, store->ColumnIndex("Caudal")), N(8));
}

}  // namespace
}  // namespace orvandel::store
