#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <string>

#include "store/record_store.h"
#include "store/store_texts.h"
#include "store/xlsx/sheet_segments.h"
#include "store/xlsx/zip_archive.h"
#include "tests/store/store_test_support.h"

namespace orvandel::store {
namespace {

namespace fs = std::filesystem;

// A sheet of `rows` records under a header: SecId, then a few numbers and a text per row.
std::vector<std::vector<Cell>> Rows(int rows) {
  std::vector<std::vector<Cell>> out{{T("SecId"), T("Caudal"), T("Cota"), T("Nombre")}};
  for (int r = 0; r < rows; ++r)
    out.push_back({N(r + 1), N(0.25 * r), N(1000.0 + r / 7.0), T("sección " + std::to_string(r))});
  return out;
}

std::string Inflate(std::string_view stream) {
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
  std::string out;
  char chunk[65536];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - z.avail_out);
  }
  EXPECT_EQ(status, Z_STREAM_END);
  EXPECT_EQ(z.avail_in, 0u) << "bytes after the end of the stream";
  inflateEnd(&z);
  return out;
}

std::string RowXml(int r, std::string_view value) {
  return "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" +
         std::string(value) + "</v></c></row>";
}

std::string SheetXml(int rows, int changedRow = 0, std::string_view changedValue = "") {
  std::string xml = "<worksheet><sheetData>";
  for (int r = 1; r <= rows; ++r)
    xml += RowXml(r, r == changedRow ? changedValue : std::to_string(r * 3));
  return xml + "</sheetData></worksheet>";
}

// The sheet deflated again after an edit: the stream inflates to the new text with its CRC, and
// only the segments holding changed text are deflated anew.
TEST(SheetSegments, OnlyChangedSegmentsAreDeflatedAgain) {
  const std::string before = SheetXml(200);
  const std::optional<SheetSegments> first = DeflateSegments(before, "", nullptr, {});
  ASSERT_TRUE(first);
  ASSERT_EQ(first->segments.size(), 7u);  // the head, then rows 32, 64, ... 192
  struct Case {
    const char* name;
    std::string after;
    std::string previousXml;  // what the segments held are said to come from
    std::vector<long> deflatedAnew;
  };
  const Case cases[] = {
      {"a row of the head", SheetXml(200, 5, "77"), before, {0}},
      {"a row starting a segment", SheetXml(200, 64, "77"), before, {64}},
      {"a row that grows", SheetXml(200, 100, "123456789.5"), before, {96}},
      {"the last row", SheetXml(200, 200, "1"), before, {192}},
      {"rows added at the end", SheetXml(230), before, {192, 224}},
      {"nothing", before, before, {}},
      // Texts of the same length at every place: only a comparison of the texts tells them.
      {"segments held for other text", SheetXml(200, 40, "121"), SheetXml(200, 40, "999"), {32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<SheetSegments> second =
        DeflateSegments(c.after, "", &*first, c.previousXml);
    ASSERT_TRUE(second);
    const std::string stream = second->Stream();
    EXPECT_EQ(stream.size(), second->deflatedSize);
    EXPECT_TRUE(second->StreamIs(stream));
    EXPECT_EQ(Inflate(stream), c.after);
    EXPECT_EQ(second->crc, crc32(0L, reinterpret_cast<const Bytef*>(c.after.data()),
                                 static_cast<uInt>(c.after.size())));
    EXPECT_EQ(second->xmlSize, c.after.size());
    std::vector<long> anew;
    for (const SheetSegment& segment : second->segments) {
      const SheetSegment* held = nullptr;
      for (const SheetSegment& old : first->segments)
        if (old.firstRow == segment.firstRow) held = &old;
      if (held == nullptr || held->deflated != segment.deflated) anew.push_back(segment.firstRow);
    }
    EXPECT_EQ(anew, c.deflatedAnew);
  }
}

// A sheet large enough to be deflated on several threads gives, segment for segment, the bytes of
// one compressor reset before each segment, and a stream that inflates to the sheet with its CRC.
TEST(SheetSegments, DeflatingOnThreadsGivesTheBytesOfOneCompressor) {
  std::string before = "<worksheet><sheetData>", after = before;
  for (int r = 1; r <= 60000; ++r) {  // about 3 MB: several shares of text
    before += RowXml(r, std::to_string(r * 3));
    after += RowXml(r, r % 64 == 5 ? "7" : std::to_string(r * 3));  // every other segment
  }
  before += "</sheetData></worksheet>";
  after += "</sheetData></worksheet>";
  z_stream z{};
  ASSERT_EQ(deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
  auto serial = [&](std::string_view text) {
    EXPECT_EQ(deflateReset(&z), Z_OK);
    std::string out(deflateBound(&z, text.size()) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FULL_FLUSH), Z_OK);
    out.resize(out.size() - z.avail_out);
    return out;
  };
  const std::optional<SheetSegments> whole = DeflateSegments(before, "", nullptr, {});
  ASSERT_TRUE(whole);
  // Half the segments lent by the sheet as it was, the other half deflated on threads.
  const std::optional<SheetSegments> edited = DeflateSegments(after, "", &*whole, before);
  ASSERT_TRUE(edited);
  for (const auto& [segments, xml] : {std::pair{&*whole, &before}, std::pair{&*edited, &after}}) {
    std::string expected;
    for (const SheetSegment& segment : segments->segments)
      expected += serial(std::string_view(*xml).substr(segment.xmlStart, segment.xmlSize));
    expected += std::string("\x03\x00", 2);
    EXPECT_EQ(segments->Stream(), expected);
    EXPECT_EQ(segments->deflatedSize, expected.size());
    EXPECT_EQ(Inflate(expected), *xml);
    EXPECT_EQ(segments->crc, crc32(0L, reinterpret_cast<const Bytef*>(xml->data()),
                                   static_cast<uInt>(xml->size())));
  }
  deflateEnd(&z);
}

TEST(SheetSegments, SegmentsStartAtRowTagsOfTheSheetsPrefixOnly) {
  const std::string xml =
      "<x:worksheet><x:sheetData><x:row r=\"31\"/><x:row r=\"32\" spans=\"1:2\"><x:c/></x:row>"
      "<x:rowBreaks/><x:row r=\"64\">&lt;x:row r=\"96\"&gt;</x:row><x:row r=\"32\"/>"
      "<x:row spans=\"1:1\"/><x:row  r=\"96\"/><row r=\"128\"/></x:sheetData></x:worksheet>";
  const std::vector<std::pair<long, std::size_t>> starts = SegmentStarts(xml, "x:");
  std::vector<long> rows;
  for (const auto& [row, at] : starts) {
    rows.push_back(row);
    if (row != 0) {
      EXPECT_EQ(xml.compare(at, 6, "<x:row"), 0) << row;
    }
  }
  // A row number out of order starts nothing, nor a tag without its number, nor text, nor a tag
  // of another prefix or name.
  EXPECT_EQ(rows, (std::vector<long>{0, 32, 64, 96}));
}

// An edit of the package the edit before wrote, made on the edited rows alone, gives every entry
// an edit of the whole sheet gives, and holds the sheet as it then stands; where the rows cannot be
// edited alone (no row yet, a formula, text between the rows) the whole sheet is edited.
TEST(WrittenSheet, EditingTheRowsAloneGivesWhatEditingTheWholeSheetGives) {
  std::vector<std::vector<Cell>> rows = Rows(100);
  rows[12].resize(2);  // record 11 has no Cota nor Nombre
  rows[40].clear();    // nor any cell at all in record 39
  const std::string created = CreateXlsx({Sheet("Zorbito", rows)}).value();
  const std::string spreadsheet = ReadWhole(fs::path(ORV_TEST_DATA) / "store_sheets.xlsx");
  struct Case {
    const char* name;
    const std::string* workbook;
    std::vector<CellEdit> edits;
  };
  const Case cases[] = {
      {"a number over a number", &created, {{5, "Caudal", N(9.5)}}},
      {"a new text", &created, {{5, "Nombre", T("nueva <&> \"x\" ")}}},
      {"a text already shared", &created, {{6, "Nombre", T("sección 3")}}},
      {"a cell emptied", &created, {{7, "Cota", Cell{}}}},
      {"cells the row lacks", &created, {{11, "Nombre", T("x")}, {11, "Cota", N(4)}}},
      {"a row starting a segment", &created, {{30, "Caudal", N(-1)}}},
      {"the last row", &created, {{99, "Caudal", N(1e300)}}},
      {"two records, the later first", &created, {{60, "Cota", N(2)}, {3, "Cota", N(3)}}},
      {"a column the sheet lacks", &created, {{4, "Pendiente", N(2)}}},
      {"a record with no cells", &created, {{39, "Caudal", N(8)}}},
      {"a record beyond the last", &created, {{150, "Caudal", N(1)}}},
      {"rows with text between them", &spreadsheet, {{0, "Caudal", N(2)}}},
      {"a formula giving way", &spreadsheet, {{0, "Doble", N(1)}}},
  };
  const char* entries[] = {"[Content_Types].xml",
                           "_rels/.rels",
                           "xl/workbook.xml",
                           "xl/_rels/workbook.xml.rels",
                           "xl/worksheets/sheet1.xml",
                           "xl/worksheets/sheet2.xml",
                           "xl/styles.xml",
                           "xl/sharedStrings.xml",
                           "docProps/app.xml",
                           "xl/calcChain.xml"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WrittenSheet written;
    std::string once;
    ASSERT_EQ(EditXlsxSheet(*c.workbook, "Zorbito", {{1, "Caudal", N(0.5)}}, once, &written),
              XlsxStatus::Ok);
    std::string alone;
    std::string whole;
    ASSERT_EQ(EditXlsxSheet(once, "Zorbito", c.edits, alone, &written), XlsxStatus::Ok);
    ASSERT_EQ(EditXlsxSheet(once, "Zorbito", c.edits, whole), XlsxStatus::Ok);
    const ZipReader aloneZip(alone);
    const ZipReader wholeZip(whole);
    for (const char* entry : entries)
      EXPECT_EQ(aloneZip.Read(entry), wholeZip.Read(entry)) << entry;
    EXPECT_EQ(written.Xml(), aloneZip.Read("xl/worksheets/sheet1.xml").value_or(""));
    // And once more from there, so that what the rows alone left is what is held.
    std::string again;
    std::string againWhole;
    ASSERT_EQ(EditXlsxSheet(alone, "Zorbito", {{2, "Nombre", T("otra")}}, again, &written),
              XlsxStatus::Ok);
    ASSERT_EQ(EditXlsxSheet(alone, "Zorbito", {{2, "Nombre", T("otra")}}, againWhole),
              XlsxStatus::Ok);
    for (const char* entry : entries)
      EXPECT_EQ(ZipReader(again).Read(entry), ZipReader(againWhole).Read(entry)) << entry;
    // The first save after opening: the sheet held from the package itself, whether the store
    // wrote it by editing or by creating it.
    for (const std::string* opened : {static_cast<const std::string*>(&once), c.workbook}) {
      WrittenSheet held;
      const bool holds = HoldWrittenSheet(*opened, "Zorbito", held);
      EXPECT_EQ(holds, c.workbook == &created);
      std::string first;
      std::string firstWhole;
      ASSERT_EQ(EditXlsxSheet(*opened, "Zorbito", c.edits, first, &held), XlsxStatus::Ok);
      ASSERT_EQ(EditXlsxSheet(*opened, "Zorbito", c.edits, firstWhole), XlsxStatus::Ok);
      for (const char* entry : entries)
        EXPECT_EQ(ZipReader(first).Read(entry), ZipReader(firstWhole).Read(entry)) << entry;
      EXPECT_EQ(held.Xml(), ZipReader(first).Read("xl/worksheets/sheet1.xml").value_or(""));
    }
  }
}

// A package other than the one the sheet was written into is edited whole, even when its sheet's
// entry is the very one written.
TEST(WrittenSheet, AnotherPackageIsEditedWhole) {
  const std::string created = CreateXlsx({Sheet("Zorbito", Rows(50))}).value();
  WrittenSheet written;
  std::string once;
  ASSERT_EQ(EditXlsxSheet(created, "Zorbito", {{1, "Caudal", N(0.5)}}, once, &written),
            XlsxStatus::Ok);
  // Another program renames the header's shared text: the sheet entry stays byte for byte.
  const ZipReader zip(once);
  std::string strings = zip.Read("xl/sharedStrings.xml").value();
  const std::size_t at = strings.find(">Caudal<");
  ASSERT_NE(at, std::string::npos);
  strings.replace(at, 8, ">Gasto<");
  const std::string foreign = RewriteZip(once, {{"xl/sharedStrings.xml", strings}}).value();
  std::string edited;
  ASSERT_EQ(EditXlsxSheet(foreign, "Zorbito", {{3, "Caudal", N(7)}, {3, "Gasto", N(8)}}, edited,
                          &written),
            XlsxStatus::Ok);
  SheetTable table;
  ASSERT_EQ(ReadXlsxSheet(edited, "Zorbito", table), XlsxStatus::Ok);
  const int discharge = table.ColumnIndex("Gasto");
  ASSERT_GE(discharge, 0);
  EXPECT_EQ(table.ColumnIndex("Caudal"), -1);
  EXPECT_EQ(table.At(3, discharge), N(8));
}

fs::path LargeWorkbook(const TempFolder& dir, int rows) {
  const fs::path file = dir.path() / "rios.xlsx";
  WriteWorkbook(file, {Sheet("Zorbito", Rows(rows))});
  return file;
}

// What a reader independent of the suite sees in the workbook, beside what it sees in one built
// whole from the cells expected.
void ExpectOthersReadTheCells(const fs::path& file, const std::vector<std::vector<Cell>>& rows) {
  const IndependentReading seen = ReadIndependently(file);
  ASSERT_EQ(seen.status, 0) << seen.out;
  const fs::path expectedFile = file.parent_path() / "esperado.xlsx";
  WriteWorkbook(expectedFile, {Sheet("Zorbito", rows)});
  const IndependentReading expected = ReadIndependently(expectedFile);
  ASSERT_EQ(expected.status, 0) << expected.out;
  EXPECT_EQ(seen.out, expected.out);
}

// Saves of single rows into a sheet of many segments, with another program's save in between:
// every value reads back in the suite and in an independent reader, and a save whose sheet the
// store had deflated itself reuses the compressed bytes of the rows it did not change.
TEST(SegmentedSheet, RowsSavedAmongManyReadBackEverywhere) {
  constexpr int rowCount = 300;
  TempFolder dir;
  const fs::path file = LargeWorkbook(dir, rowCount);
  std::vector<std::vector<Cell>> expected = Rows(rowCount);
  StoreOpening opening = RecordStore::OpenFile(file, "Zorbito$");
  ASSERT_TRUE(opening.store) << OpeningError(opening);
  RecordStore& store = *opening.store;

  ASSERT_TRUE(store.Write(10, {{"Caudal", N(1.5)}}));
  expected[11][1] = N(1.5);
  const std::optional<std::string> firstStream =
      ZipReader(ReadWhole(file)).ReadDeflated("xl/worksheets/sheet1.xml");
  ASSERT_TRUE(firstStream);

  ASSERT_TRUE(store.Write(250, {{"Nombre", T("aguas abajo")}, {"Cota", N(998.125)}}));
  expected[251][3] = T("aguas abajo");
  expected[251][2] = N(998.125);
  const std::optional<std::string> secondStream =
      ZipReader(ReadWhole(file)).ReadDeflated("xl/worksheets/sheet1.xml");
  ASSERT_TRUE(secondStream);
  // Row 252 of the sheet lies in the segment from row 224: everything before it is kept.
  std::size_t same = 0;
  while (same < firstStream->size() && (*firstStream)[same] == (*secondStream)[same]) ++same;
  EXPECT_GT(same, firstStream->size() * 2 / 3);
  ExpectOthersReadTheCells(file, expected);

  // Another program saves its change to a row, then the store saves another.
  std::string foreign;
  ASSERT_EQ(EditXlsxSheet(ReadWhole(file), "Zorbito", {{100, "Caudal", N(777)}}, foreign),
            XlsxStatus::Ok);
  ASSERT_TRUE(ReplaceFile(file, foreign));
  expected[101][1] = N(777);
  ASSERT_TRUE(store.Write(20, {{"Caudal", N(-2)}}));
  expected[21][1] = N(-2);
  ASSERT_TRUE(store.Write(120, {{"Caudal", N(3)}}));
  expected[121][1] = N(3);
  ExpectOthersReadTheCells(file, expected);

  StoreOpening again = RecordStore::OpenFile(file, "Zorbito$");
  ASSERT_TRUE(again.store) << OpeningError(again);
  ASSERT_EQ(again.store->RecordCount(), rowCount);
  for (int r = 0; r < rowCount; ++r) {
    for (int c = 0; c < 4; ++c)
      ASSERT_EQ(again.store->At(r, c), expected[static_cast<std::size_t>(r + 1)][c])
          << r << "," << c;
  }
}

// A process saving row after row is killed at some moment: the workbook is whole, each row holds
// what it held or what was saved into it, and the rows saved are those before some row.
TEST(SegmentedSheet, AKillMidSaveLeavesAWholeWorkbook) {
  constexpr int rowCount = 2000;
  TempFolder dir;
  const fs::path file = LargeWorkbook(dir, rowCount);
  for (const int delayMs : {5, 40, 150}) {
    SCOPED_TRACE(delayMs);
    const pid_t child = fork();
    if (child == 0) {
      StoreOpening opening = RecordStore::OpenFile(file, "Zorbito$");
      if (!opening.store) _exit(2);
      for (int r = 0; r < rowCount; ++r) opening.store->Write(r, {{"Caudal", N(-1.0 - r)}});
      _exit(0);
    }
    ASSERT_GT(child, 0);
    ::usleep(static_cast<useconds_t>(delayMs) * 1000);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    StoreOpening opening = RecordStore::OpenFile(file, "Zorbito$");
    ASSERT_TRUE(opening.store) << OpeningError(opening);
    const IndependentReading seen = ReadIndependently(file);
    ASSERT_EQ(seen.status, 0) << seen.out;
    bool saving = true;
    for (int r = 0; r < rowCount; ++r) {
      const Cell& cell = opening.store->At(r, 1);
      if (cell == N(-1.0 - r)) {
        ASSERT_TRUE(saving) << "row " << r << " saved after one that was not";
      } else {
        ASSERT_EQ(cell, N(0.25 * r)) << r;
        saving = false;
      }
    }
  }
}

}  // namespace
}  // namespace orvandel::store
