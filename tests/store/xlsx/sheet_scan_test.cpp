// The one-pass reading of a sheet against the tree reader, which stays the reference: on every
// sheet the pass takes it gives the tree's status and exactly the tree's table, and a sheet it
// does not take is read by the tree, so an open always gives what the tree gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "store/xlsx/xlsx.h"
#include "store/xlsx/zip_archive.h"

namespace orvandel::store {
namespace {

const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

// The store's own one-sheet workbook with its sheet and shared strings parts replaced.
std::string Package(const std::string& sheetXml, const std::string& sharedXml) {
  SheetCells sheet{"Hoja", {}};
  sheet.cells[{0, 0}] = Cell::Text("x");
  std::map<std::string, std::string> replaced{{"xl/worksheets/sheet1.xml", sheetXml},
                                              {"xl/sharedStrings.xml", sharedXml}};
  return RewriteZip(CreateXlsx({sheet}).value(), replaced).value();
}

std::string Sheet(const std::string& rows) {
  return "<worksheet " + ns + "><sheetData>" + rows + "</sheetData></worksheet>";
}

const std::string shared = "<sst " + ns +
                           "><si><t>Caudal</t></si><si><r><t>Co</t></r><r><rPr/><t>ta</t></r>"
                           "</si><si><t/></si><si><t>a_x000D_b</t></si></sst>";

struct Case {
  const char* name;
  std::string sheet;
  std::string shared = ::orvandel::store::shared;
  bool scanned = true;  // the pass takes it, rather than leaving it to the tree
};

TEST(SheetScan, GivesTheTreesTableOrLeavesTheSheetToIt) {
  const std::string header =
      "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
      "<c r=\"C1\" t=\"inlineStr\"><is><t>Nota</t></is></c></row>";
  std::string tooManyRows;
  for (long i = 0; i <= maxSheetRows; ++i) tooManyRows += "<row/>";
  const Case cases[] = {
      {"shared and inline strings, numbers",
       Sheet(header + "<row r=\"2\"><c r=\"A2\"><v>2.5</v>"
                      "</c><c r=\"B2\" t=\"s\"><v>3</v></c>"
                      "<c r=\"C2\" t=\"s\"><v>1</v></c></row>")},
      {"namespace prefixes",
       "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
       "<x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c></x:row><x:row>"
       "<x:c><x:v>4</x:v></x:c></x:row></x:sheetData></x:worksheet>"},
      {"implicit row and cell numbers",
       Sheet("<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c></row><row><c><v>1</v></c>"
             "<c r=\"B2\"><v>2</v></c><c><v>3</v></c></row><row/><row><c r=\"B4\"><v>5</v></c>"
             "</row>")},
      {"rows out of order and repeated",
       Sheet(header + "<row r=\"5\"><c r=\"A5\"><v>5</v></c></row><row r=\"3\"><c r=\"A3\">"
                      "<v>3</v></c><c r=\"B3\"><v>33</v></c></row><row r=\"3\"><c r=\"A3\">"
                      "<v>-3</v></c></row><row><c r=\"A4\"><v>4</v></c></row>")},
      {"numbers and references that are no place",
       Sheet(header + "<row r=\"0\"><c r=\"A0\"><v>1</v></c></row><row r=\"x\"><c><v>1</v>"
                      "</c></row><row r=\"2\"><c r=\"A3\"><v>9</v></c><c r=\"1A\"><v>9</v></c>"
                      "<c r=\"XFE2\"><v>9</v></c><c r=\"B2\"><v>7</v></c><c r=\"\"><v>9</v></c>"
                      "</row><row r=\"1048577\"><c><v>1</v></c></row>")},
      {"the last row and column a sheet has",
       Sheet(header + "<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c><c r=\"A1048576\">"
                      "<v>2</v></c></row><row><c><v>3</v></c></row>")},
      {"every type of cell",
       Sheet(header + "<row r=\"2\"><c r=\"A2\" t=\"str\"><v>a_x0041_</v></c><c r=\"B2\" t=\"d\">"
                      "<v>2024-01-01</v></c><c r=\"C2\" t=\"e\"><v>#N/A</v></c></row>"
                      "<row r=\"3\"><c r=\"A3\" t=\"b\"><v>1</v></c><c r=\"B3\" t=\"b\"><v>0</v>"
                      "</c><c r=\"C3\" t=\"n\"><v>1e3</v></c></row><row r=\"4\"><c r=\"A4\">"
                      "<v>abc_x0041_</v></c><c r=\"B4\" t=\"s\"><v>9</v></c><c r=\"C4\" t=\"s\">"
                      "<v>-1</v></c></row><row r=\"5\"><c r=\"A5\" t=\"s\"><v>3</v></c><c r=\"B5\">"
                      "<v></v></c><c r=\"C5\" t=\"inlineStr\"><v>1</v></c></row><row r=\"6\">"
                      "<c r=\"A6\"><f>1+1</f><v>2</v></c><c r=\"B6\" t=\"s\"><v>1.5</v></c>"
                      "<c r=\"C6\"><v> 7 </v></c></row><row r=\"7\"><c r=\"A7\" t=\"s\"><v>2</v>"
                      "</c></row>")},
      {"inline rich text, phonetic reading, nested text",
       Sheet(header + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><r><t>a</t></r><r><rPr/>"
                      "<t>b</t><t>x</t></r><rPh><t>no</t></rPh><t>c<x>no</x>d</t></is><is><t>"
                      "no</t></is></c><c r=\"B2\" t=\"inlineStr\"><v>1</v></c><c r=\"C2\" "
                      "t=\"inlineStr\"><is><r><x><t>no</t></x><t>e</t></r></is></c></row>")},
      {"entities, character references, line breaks",
       Sheet(header + "<row r=\"2\"><c r=\"A2\" t=\"str\"><v>&lt;&amp;&gt;&quot;&apos;&#233;"
                      "&#xE9;&#x1F600;&bogus;&#x;&#;&#12a;&amp&#X41;</v></c><c r=\"B2\" "
                      "t=\"inlineStr\"><is><t>l1\r\nl2\rl3&#13;_x000a_</t></is></c></row>")},
      {"comments and CDATA in values",
       Sheet(header + "<row r=\"2\"><c r=\"A2\"><v><!--c-->5</v></c><c r=\"B2\"><v><![CDATA[7]]>"
                      "</v></c><c r=\"C2\" t=\"str\"><v>1<!--x-->2</v></c></row><row r=\"3\">"
                      "<c r=\"A3\"><v> </v></c><c r=\"B3\" t=\"str\"><v><x/>9<![CDATA[y]]></v>"
                      "</c><c r=\"C3\" t=\"str\"><v><![CDATA[]]>z</v></c></row>")},
      {"header: periods, numbers, repeated columns, empty first rows",
       Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v></v></c></row><row r=\"2\"><c r=\"A2\">"
             "<v>1.5</v></c><c r=\"B2\" t=\"inlineStr\"><is><t>Q.m</t></is></c><c r=\"B2\" "
             "t=\"inlineStr\"><is><t>otra</t></is></c><c r=\"D2\" t=\"s\"><v>2</v></c></row>"
             "<row r=\"3\"><c r=\"A3\"><v>1</v></c><c r=\"B3\"><v>2</v></c><c r=\"C3\"><v>3</v>"
             "</c></row>")},
      {"records up to the last with a value",
       Sheet(header + "<row r=\"2\"><c r=\"A2\"><v>1</v></c></row><row r=\"4\"><c r=\"B4\" "
                      "t=\"str\"><v></v></c><c r=\"D4\"><v>8</v></c></row><row r=\"6\"><c "
                      "r=\"C6\" t=\"s\"><v>2</v></c></row>")},
      {"empty texts before the header, numbered after it",
       Sheet("<row r=\"4\"><c r=\"A4\" t=\"str\"><v></v></c><c r=\"B4\" t=\"str\"><v></v></c>"
             "</row>" +
             header +
             "<row r=\"4\"><c r=\"B4\"><v>6</v></c></row><row r=\"5\"><c r=\"A5\">"
             "<v>1</v></c></row>")},
      {"a header alone", Sheet(header)},
      {"no rows", "<worksheet " + ns + "/>"},
      {"declaration, byte order mark, comments and blanks around the root",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone='yes'?>\n<!-- a -->"
       "<worksheet " +
           ns + " >\r\n<sheetData >" + header + "</sheetData ></worksheet >\n<!-- b -->\n"},
      {"attributes with references, blanks and odd quoting",
       Sheet("<row r = '1' spans=\"1:3\"><c r=\"&#65;1\" t=\"&#115;\"><v>0</v></c><c r=\"B1\" "
             "t='s' s=\"a>b\"><v>1</v></c></row><row r=\"2\"><c r=\"A2&#9;\"><v>1</v></c>"
             "<c r=\"B2\" t=\"s\t\"><v>0</v></c></row>")},
      {"sheetData twice and elements the reader passes by",
       "<worksheet " + ns + "><sheetPr><row r=\"1\"><c><v>9</v></c></row></sheetPr><sheetData>" +
           header +
           "<row r=\"2\"><c r=\"A2\"><v>1</v><extLst/></c><x/></row></sheetData>"
           "<sheetData><row r=\"3\"><c r=\"A3\"><v>3</v></c></row></sheetData>"
           "</worksheet>"},
      {"shared strings with prefixes and a bad item",
       Sheet(header + "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c></row>"),
       "<x:sst xmlns:x=\"m\"><x:si><x:t>Q</x:t></x:si><x:si><x:r><x:t>a&amp;b</x:t></x:r></x:si>"
       "<x:si><x:t>c</x:t><x:t>d</x:t></x:si><si><t>no prefix</t></si></x:sst>"},
      {"shared strings that are no XML", Sheet(header), "<sst><si>", false},
      {"more rows than a sheet may hold",
       "<worksheet><sheetData>" + tooManyRows + "</sheetData></worksheet>"},
      {"not a worksheet", "<chartsheet " + ns + "/>", shared, false},
      {"a DOCTYPE", "<!DOCTYPE worksheet>" + Sheet(header), shared, false},
      {"a processing instruction", Sheet(header + "<?pi x?>"), shared, false},
      {"another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + Sheet(header),
       shared, false},
      {"a NUL character", Sheet(header + std::string("\0", 1)), shared, false},
      {"a reference to NUL", Sheet("<row><c t=\"str\"><v>a&#0;b</v></c></row>"), shared, false},
      {"a reference to a surrogate", Sheet("<row><c t=\"str\"><v>&#xD800;</v></c></row>"), shared,
       false},
      {"< inside a comment", Sheet(header + "<!-- <row> -->"), shared, false},
      {"< inside CDATA", Sheet("<row><c t=\"str\"><v><![CDATA[<]]></v></c></row>"), shared, false},
      {"text beside the root", Sheet(header) + "text", shared, false},
      {"a second root", Sheet(header) + "<worksheet/>", shared, false},
      {"an unclosed element", "<worksheet " + ns + "><sheetData>" + header, shared, false},
      {"a mismatched end tag", Sheet(header + "<row></rows>"), shared, false},
      {"attributes not apart", Sheet("<row r=\"1\"t=\"2\"></row>"), shared, false},
      {"an odd character in a name", Sheet("<row r=\"1\"><c=/></row>"), shared, false},
      {"shared strings with a DOCTYPE", Sheet(header), "<!DOCTYPE sst><sst/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string package = Package(c.sheet, c.shared);
    SheetTable tree;
    const XlsxStatus treeStatus = ReadXlsxSheetTree(package, "Hoja", tree);
    SheetTable scanned;
    const std::optional<XlsxStatus> scanStatus = ScanXlsxSheet(package, "Hoja", scanned);
    ASSERT_EQ(scanStatus.has_value(), c.scanned);
    if (scanStatus) {
      ASSERT_EQ(*scanStatus, treeStatus);
      if (treeStatus == XlsxStatus::Ok) {
        EXPECT_TRUE(scanned.SameAs(tree));
      }
    }
    SheetTable opened;
    ASSERT_EQ(ReadXlsxSheet(package, "Hoja", opened), treeStatus);
    if (treeStatus == XlsxStatus::Ok) {
      EXPECT_TRUE(opened.SameAs(tree));
    }
  }
}

// A sheet of some 2 MB, which is read in stretches of rows side by side as it inflates: rows of
// a number, a shared string, an inline text and a text value, with `change` making row n (1
// being the header) into another text.
std::string LargeSheet(const std::function<std::string(int, const std::string&)>& change) {
  std::string rows;
  for (int n = 1; n <= 12000; ++n) {
    const std::string r = std::to_string(n);
    const std::string row =
        n == 1 ? "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                 "<c r=\"C1\" t=\"inlineStr\"><is><t>Nota</t></is></c><c r=\"D1\" t=\"str\">"
                 "<v>Otra</v></c></row>"
               : "<row r=\"" + r + "\"><c r=\"A" + r + "\"><v>" + r + ".25</v></c><c r=\"B" + r +
                     "\" t=\"s\"><v>" + std::to_string(n % 4) + "</v></c><c r=\"C" + r +
                     "\" t=\"inlineStr\"><is><t>n" + r + "</t></is></c><c r=\"D" + r +
                     "\" t=\"str\"><v>&#233;" + r + "</v></c></row>";
    rows += change(n, row);
  }
  return Sheet(rows);
}

TEST(SheetScan, LargeSheetsInStretchesReadAsInOnePass) {
  using Change = std::function<std::string(int, const std::string&)>;
  std::string tooManyCells;
  for (long i = 0; i <= maxSheetCells; ++i) tooManyCells += "<c/>";
  const struct {
    const char* name;
    Change change;
    bool scanned;
  } cases[] = {
      {"rows in order", [](int, const std::string& row) { return row; }, true},
      {"rows numbered implicitly",
       [](int n, const std::string& row) {
         return n == 1 ? row : "<row><c><v>" + std::to_string(n) + "</v></c></row>";
       },
       true},
      {"row tags inside cells",
       [](int n, const std::string& row) {
         return n == 1 ? row
                       : "<row r=\"" + std::to_string(n) + "\"><c><v>1</v><x><row/></x></c></row>";
       },
       true},
      {"rows repeated and out of order",
       [](int n, const std::string& row) {
         if (n == 10000) return row + "<row r=\"3\"><c r=\"A3\"><v>-3</v></c></row>";
         if (n == 11000) return std::string("<row r=\"7000\"><c r=\"B7000\"><v>7</v></c></row>");
         return row;
       },
       true},
      {"rows past the last a sheet has",
       [](int n, const std::string& row) {
         return n == 6000 ? "<row r=\"1048576\"><c><v>1</v></c></row><row><c><v>2</v></c></row>"
                          : row;
       },
       true},
      {"more cells than a sheet may hold, spread over the stretches",
       [&](int n, const std::string& row) {
         return n == 2 ? row + "<row>" + tooManyCells + "</row>" : row;
       },
       true},
      {"malformed near the end",
       [](int n, const std::string& row) { return n == 11990 ? row + "<row></rows>" : row; },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string package = Package(LargeSheet(c.change), shared);
    SheetTable tree;
    const XlsxStatus treeStatus = ReadXlsxSheetTree(package, "Hoja", tree);
    SheetTable scanned;
    const std::optional<XlsxStatus> scanStatus = ScanXlsxSheet(package, "Hoja", scanned);
    ASSERT_EQ(scanStatus.has_value(), c.scanned);
    if (!scanStatus) continue;
    ASSERT_EQ(*scanStatus, treeStatus);
    if (treeStatus == XlsxStatus::Ok) {
      EXPECT_GT(tree.recordCount, 1000);
      EXPECT_TRUE(scanned.SameAs(tree));
    }
  }
}

}  // namespace
}  // namespace orvandel::store
