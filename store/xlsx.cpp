/*
 * Reads, edits and creates xlsx workbooks held in memory as zip packages. Reading and editing
 * resolve the package's parts through its relationships, find the sheet by name, parse it, and
 * take the first row holding a value as the header that names the columns. An edit first tries to
 * change just the touched rows of the sheet kept from the last write; when that does not apply, it
 * parses the sheet whole, writes it out again and fills the kept state anew. Texts go to the
 * shared strings when that part loads, else into the cell. Creating a workbook builds its parts
 * directly as text.
 */
#include "store/xlsx.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "store/ascii_case.h"
#include "store/sheet_segments.h"
#include "store/xml_text.h"
#include "store/zip_archive.h"

namespace orvandel::store {

namespace {

// X, F and D are letters 24, 6 and 4, and 24 * 676 + 6 * 26 + 4 = 16384. Columns and rows count
// from 1 throughout, except in the cells given to CreateXlsx.
constexpr int maxColumn = 16384;  // XFD
constexpr int maxRow = 1048576;

// parse_ws_pcdata keeps text made only of whitespace, which pugixml otherwise drops, so a cell of
// blanks keeps its value and TakeRow notices blanks between rows. parse_declaration keeps the XML
// declaration as a node, so Serialize writes it back.
constexpr unsigned xmlParse = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata;

// Element and attribute names without their namespace prefix.
std::string_view Local(const char* name) {
  // "x:row" gives "row". The result is a view into name, so it must not outlive the node's name.
  std::string_view n(name);
  std::size_t colon = n.find(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// The colon belongs to the result: "x:row" gives "x:" and "row" gives an empty string. New
// elements can therefore be named prefix + "c" without asking whether there is a prefix.
std::string Prefix(const char* name) {
  std::string_view n(name);
  std::size_t colon = n.find(':');
  return colon == std::string_view::npos ? std::string() : std::string(n.substr(0, colon + 1));
}

// Gives a null node when there is no such child. pugixml lets a null node be walked and queried as
// an empty one, so callers may chain on the result without a check.
pugi::xml_node Child(pugi::xml_node parent, std::string_view local) {
  for (pugi::xml_node node : parent.children()) {
    if (node.type() == pugi::node_element && Local(node.name()) == local) return node;
  }
  return {};
}

// The declaration, and perhaps comments, are children of the document too, so its first child need
// not be the root.
pugi::xml_node RootElement(const pugi::xml_document& doc) {
  return doc.document_element();
}

// pugixml hands over its output in pieces, so each call appends.
struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, std::size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

// Raw format adds no indents or line breaks, which would become text between the cells. No
// declaration is invented for a document without one, which lets TakeRow compare a lone row with
// its source; a declaration that was parsed is still written.
std::string Serialize(const pugi::xml_document& doc) {
  StringWriter writer;
  doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(writer.out);
}

// The text of a shared or inline string item: its plain text, or its rich runs joined; phonetic
// readings are not part of the text.
std::string ItemText(pugi::xml_node item) {
  // Looks at direct children alone: a plain t, or the t inside each r. Runs "ab" and "c" give
  // "abc". Readings sit in elements of another name and are passed over. Escapes are decoded once,
  // on the joined text.
  std::string text;
  for (pugi::xml_node node : item.children()) {
    if (node.type() != pugi::node_element) continue;
    std::string_view name = Local(node.name());
    if (name == "t") {
      text += node.text().get();
    } else if (name == "r") {
      if (pugi::xml_node t = Child(node, "t")) text += t.text().get();
    }
  }
  return DecodeXmlText(text);
}

// "AB12" to column 28, row 12; false for anything else.
bool ParseReference(std::string_view ref, int& column, int& row) {
  // For "AB12", A makes col 1 and B makes it 1 * 26 + 2 = 28. Both limits are tested after every
  // character, so a long run of letters or digits stops before it can overflow. column and row are
  // written on success alone.
  std::size_t i = 0;
  long col = 0;
  while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
    col = col * 26 + (FoldAscii(ref[i]) - 'a' + 1);
    if (col > maxColumn) return false;
    ++i;
  }
  if (i == 0 || i == ref.size()) return false;
  long r = 0;
  for (; i < ref.size(); ++i) {
    if (ref[i] < '0' || ref[i] > '9') return false;
    r = r * 10 + (ref[i] - '0');
    if (r > maxRow) return false;
  }
  if (r == 0) return false;
  column = static_cast<int>(col);
  row = static_cast<int>(r);
  return true;
}

// Letters are digits 1 to 26 with no zero, hence the minus one at each step. 28 gives 27 % 26 = 1,
// B, then 27 / 26 = 1 gives A: "AB". 26 gives Z and stops. A column below 1 gives an empty string.
std::string ColumnLetters(int column) {
  std::string letters;
  while (column > 0) {
    int d = (column - 1) % 26;
    letters.insert(letters.begin(), static_cast<char>('A' + d));
    column = (column - 1) / 26;
  }
  return letters;
}

std::string Reference(int column, int row) {
  return ColumnLetters(column) + std::to_string(row);
}

// Seven digits are enough for maxRow, and the length limit keeps r from overflowing. Signs, blanks
// and 0 are refused, and row keeps its value on failure.
bool ParseRowNumber(const char* text, int& row) {
  std::string_view t(text);
  if (t.empty() || t.size() > 7) return false;
  long r = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    r = r * 10 + (c - '0');
  }
  if (r < 1 || r > maxRow) return false;
  row = static_cast<int>(r);
  return true;
}

// ---- Package parts ----

struct SheetPart {
  // Decoded when read from the workbook, so it compares directly with the name a caller gives.
  std::string name;
  // A path from the package root without a leading slash, as ResolveTarget builds it.
  std::string part;
};

// Paths as the relationships spell them. Before an entry is replaced or removed, its path goes
// through zip.StoredName, so that it matches the name the package uses. The sheets keep the order
// of the workbook.
struct PackageParts {
  std::string workbook;
  std::string sharedStrings;  // empty when the package has none
  std::string calcChain;      // the order formulas were last calculated in; empty when none
  std::vector<SheetPart> sheets;
};

// Keeps the final slash: "xl/workbook.xml" gives "xl/". A part at the root gives an empty string,
// so folder + name is right in both cases.
std::string FolderOf(std::string_view part) {
  std::size_t slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// A relationship target taken from the folder of its source part.
std::string ResolveTarget(std::string_view sourceFolder, std::string_view target) {
  // A leading slash means the target counts from the package root. From "xl/",
  // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", while "/xl/styles.xml" becomes
  // "xl/styles.xml".
  std::string joined = !target.empty() && target.front() == '/'
                           ? std::string(target.substr(1))
                           : std::string(sourceFolder) + std::string(target);
  std::vector<std::string> parts;
  std::size_t start = 0;
  // start may equal the size, after a final slash or for an empty target. substr allows that and
  // gives an empty piece, which is skipped; the next start lies beyond the size and ends the loop.
  while (start <= joined.size()) {
    std::size_t slash = joined.find('/', start);
    if (slash == std::string::npos) slash = joined.size();
    std::string piece = joined.substr(start, slash - start);
    if (piece == "..") {
      // A ".." above the root is ignored, so "../../a.xml" from "xl/" gives "a.xml".
      if (!parts.empty()) parts.pop_back();
    } else if (!piece.empty() && piece != ".") {
      parts.push_back(piece);
    }
    start = slash + 1;
  }
  std::string out;
  for (const std::string& piece : parts) out += (out.empty() ? "" : "/") + piece;
  return out;
}

// Parses without counting elements first, unlike LoadBoundedXml. False stands both for a part that
// cannot be read and for XML that does not parse; the callers treat them alike.
bool LoadXml(const ZipReader& zip, std::string_view part, pugi::xml_document& doc) {
  std::optional<std::string> text = zip.Read(part);
  if (!text) return false;
  return static_cast<bool>(doc.load_buffer(text->data(), text->size(), xmlParse));
}

// Counts the elements of an XML text before it is parsed, so that a part that would expand
// beyond the bounds is refused without building its tree: all elements, and those of one local
// name (a sheet's "row" and "c", the shared strings' "si").
struct ElementCounts {
  long all = 0;
  long rows = 0;
  long cells = 0;
  long items = 0;
};

// Looks at each "<" without parsing and skips end tags, declarations, comments and CDATA openings
// by the character that follows. Something like a tag inside a comment or CDATA is counted as
// well, so the counts may exceed what the tree would hold. Prefixes are cut off, so "x:c" counts
// as a cell.
ElementCounts CountElements(std::string_view xml) {
  ElementCounts counts;
  for (std::size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
    std::size_t start = at + 1;
    if (start >= xml.size() || xml[start] == '/' || xml[start] == '?' || xml[start] == '!')
      continue;
    std::size_t end = start;
    while (end < xml.size() && std::strchr(" \t\r\n/>", xml[end]) == nullptr) ++end;
    std::string_view name = xml.substr(start, end - start);
    if (std::size_t colon = name.find(':'); colon != std::string_view::npos)
      name.remove_prefix(colon + 1);
    ++counts.all;
    if (name == "row") ++counts.rows;
    if (name == "c") ++counts.cells;
    if (name == "si") ++counts.items;
  }
  return counts;
}

// Loads a sheet or shared strings part within the bounds of what a sheet may expand to; kept,
// when given, receives the part's text.
XlsxStatus LoadBoundedXml(const ZipReader& zip, std::string_view part, pugi::xml_document& doc,
                          std::string* kept = nullptr) {
  // Tells a part that is too large to read from one that is missing or damaged, since callers
  // report the two differently.
  bool tooLarge = false;
  std::optional<std::string> text = zip.Read(part, &tooLarge);
  if (!text) return tooLarge ? XlsxStatus::TooLarge : XlsxStatus::NotWorkbook;
  const ElementCounts counts = CountElements(*text);
  // Counted before load_buffer, because the tree takes far more memory than the text. Shared
  // string items share the limit for cells.
  if (counts.rows > maxSheetRows || counts.cells > maxSheetCells || counts.items > maxSheetCells ||
      counts.all > maxSheetElements)
    return XlsxStatus::TooLarge;
  if (!doc.load_buffer(text->data(), text->size(), xmlParse)) return XlsxStatus::NotWorkbook;
  // load_buffer works on a copy of its own, so the text can be moved away while the tree stays
  // valid. kept is untouched unless the status is Ok.
  if (kept != nullptr) *kept = std::move(*text);
  return XlsxStatus::Ok;
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", the place the package format sets for a
// part's relationships.
std::string RelsPartOf(std::string_view part) {
  std::string folder = FolderOf(part);
  return folder + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
}

// The size is compared first because the subtraction would wrap for a text shorter than the tail.
bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Fails only when the workbook part cannot be loaded or its root is not a workbook. Missing
// relationships or shared strings leave fields empty instead, and parts is not filled before the
// workbook has passed.
bool ResolveParts(const ZipReader& zip, PackageParts& parts) {
  // The usual place, kept when the root relationships are missing or name no office document.
  std::string workbook = "xl/workbook.xml";
  pugi::xml_document rootRels;
  if (LoadXml(zip, "_rels/.rels", rootRels)) {
    for (pugi::xml_node rel : RootElement(rootRels).children()) {
      // Compared by the end of the Type, because the transitional and strict forms of the format
      // put different bases before the same last word.
      if (Local(rel.name()) == "Relationship" &&
          EndsWith(rel.attribute("Type").value(), "/officeDocument")) {
        workbook = ResolveTarget("", rel.attribute("Target").value());
        break;
      }
    }
  }
  pugi::xml_document book;
  if (!LoadXml(zip, workbook, book)) return false;
  pugi::xml_node bookRoot = RootElement(book);
  if (Local(bookRoot.name()) != "workbook") return false;
  parts.workbook = workbook;

  // Relationship id to part path. Sheets name their part by such an id, so this must be filled
  // before the sheets are walked.
  std::unordered_map<std::string, std::string> targets;
  std::string folder = FolderOf(workbook);
  pugi::xml_document rels;
  if (LoadXml(zip, RelsPartOf(workbook), rels)) {
    for (pugi::xml_node rel : RootElement(rels).children()) {
      if (Local(rel.name()) != "Relationship") continue;
      std::string target = ResolveTarget(folder, rel.attribute("Target").value());
      targets[rel.attribute("Id").value()] = target;
      if (EndsWith(rel.attribute("Type").value(), "/sharedStrings")) parts.sharedStrings = target;
      if (EndsWith(rel.attribute("Type").value(), "/calcChain")) parts.calcChain = target;
    }
  }
  // A workbook without the relationship may still have the part in its usual place.
  if (parts.sharedStrings.empty() && zip.Has(folder + "sharedStrings.xml"))
    parts.sharedStrings = folder + "sharedStrings.xml";
  // A relationship may name a part the package lacks. Clearing it makes an empty path the one sign
  // of "no shared strings" for the code that follows.
  if (!parts.sharedStrings.empty() && !zip.Has(parts.sharedStrings)) parts.sharedStrings.clear();

  for (pugi::xml_node sheet : Child(bookRoot, "sheets").children()) {
    if (Local(sheet.name()) != "sheet") continue;
    std::string id;
    // The relationship id is an attribute with a prefix the producer chose, usually r:id. The
    // colon is required so that a plain id attribute is not taken for it.
    for (pugi::xml_attribute attr : sheet.attributes()) {
      std::string_view name(attr.name());
      if (name.find(':') != std::string_view::npos && Local(attr.name()) == "id") id = attr.value();
    }
    auto it = targets.find(id);
    // A sheet whose id leads nowhere is left out, and asking for it later gives MissingSheet.
    if (it == targets.end()) continue;
    parts.sheets.push_back({DecodeXmlText(sheet.attribute("name").value()), it->second});
  }
  return true;
}

// The shared strings; a part that cannot be read gives none, one beyond the bounds TooLarge.
XlsxStatus ReadSharedStrings(const ZipReader& zip, const std::string& part,
                             std::vector<std::string>& strings) {
  strings.clear();
  if (part.empty()) return XlsxStatus::Ok;
  pugi::xml_document doc;
  XlsxStatus status = LoadBoundedXml(zip, part, doc);
  // With no strings read, cells that refer to them come out empty, but the sheet's numbers and
  // inline texts can still be read.
  if (status != XlsxStatus::Ok) return status == XlsxStatus::TooLarge ? status : XlsxStatus::Ok;
  for (pugi::xml_node item : RootElement(doc).children()) {
    // Empty items are added too, since cells refer to a string by its position among the si
    // elements; skipping one would shift all that follow.
    if (Local(item.name()) == "si") strings.push_back(ItemText(item));
  }
  return XlsxStatus::Ok;
}

// ---- Sheet cells ----

Cell CellOf(pugi::xml_node c, const std::vector<std::string>& shared) {
  // Turns the stored type and value into a cell. A formula is not looked at: its cell gives the
  // result stored in v. Error values read as empty, dates of type "d" as text, and a value without
  // a special type as a number or, when it does not parse as one, as its text.
  std::string_view type = c.attribute("t").value();
  pugi::xml_node v = Child(c, "v");
  // Handled before v is required, because an inline string keeps its text in an is element and has
  // no need of v.
  if (type == "inlineStr") {
    pugi::xml_node is = Child(c, "is");
    return is ? Cell::Text(ItemText(is)) : Cell{};
  }
  if (!v) return {};
  std::string_view value = v.text().get();
  if (type == "s") {
    std::optional<double> index = ReadFileNumber(value);
    // Valid positions run from 0 to size - 1: with 3 strings, 3 is refused and the cell reads as
    // empty. The test is made on the double, before the cast, since casting a negative or huge
    // double to an index is undefined.
    if (!index || *index < 0 || *index >= static_cast<double>(shared.size())) return {};
    return Cell::Text(shared[static_cast<std::size_t>(*index)]);
  }
  if (type == "str" || type == "d") return Cell::Text(DecodeXmlText(value));
  if (type == "e") return {};
  if (type == "b") return Cell::Number(value == "1" ? 1.0 : 0.0);
  if (value.empty()) return {};
  if (std::optional<double> number = ReadFileNumber(value)) return Cell::Number(*number);
  return Cell::Text(std::string(value));
}

// An empty text is a cell but not a value: it can neither make a row the header nor lengthen the
// table.
bool HasValue(const Cell& cell) {
  return cell.kind == Cell::Kind::Number || (cell.kind == Cell::Kind::Text && !cell.text.empty());
}

// Walks the rows and cells of sheetData with their numbers, filling in the numbers a producer
// may leave implicit (the next row, the next column).
template <typename RowFn>
void ForEachRow(pugi::xml_node sheetData, RowFn&& fn) {
  // Rows numbered 5, none, none are passed on as 5, 6, 7. A row whose number does not parse is
  // skipped and last stays, so it does not shift the rows after it. Numbers are passed on in
  // document order, neither sorted nor checked for duplicates.
  int last = 0;
  for (pugi::xml_node row : sheetData.children()) {
    if (row.type() != pugi::node_element || Local(row.name()) != "row") continue;
    int number = last + 1;
    if (pugi::xml_attribute r = row.attribute("r")) {
      if (!ParseRowNumber(r.value(), number)) continue;
    }
    // Reached by a row without a number that follows row maxRow; rows with a number were checked
    // by ParseRowNumber.
    if (number > maxRow) break;
    last = number;
    fn(row, number);
  }
}

// The same for the cells of one row. In row 4, cells "B4", none, "A5", none give columns 2 and 3,
// then "A5" is skipped for naming another row, then 4.
template <typename CellFn>
void ForEachCell(pugi::xml_node row, int rowNumber, CellFn&& fn) {
  int last = 0;
  for (pugi::xml_node c : row.children()) {
    if (c.type() != pugi::node_element || Local(c.name()) != "c") continue;
    int column = last + 1;
    if (pugi::xml_attribute r = c.attribute("r")) {
      int refRow = 0;
      if (!ParseReference(r.value(), column, refRow) || refRow != rowNumber) continue;
    }
    if (column > maxColumn) break;
    last = column;
    fn(c, column);
  }
}

// names and columns run in parallel: names[i] heads the sheet column columns[i], and indexOfColumn
// leads from that column back to i. Row 0 means that no header was found.
struct Header {
  int row = 0;
  std::vector<std::string> names;
  std::vector<int> columns;
  std::unordered_map<int, int> indexOfColumn;
};

// "No. 1" becomes "No# 1", and edits and lookups are compared with this form, so a caller has to
// use it. Numbers are turned to text first, so a heading of 1.5 gives "1#5" if that is how
// FileNumberText writes it.
std::string HeaderName(const Cell& cell) {
  std::string name = cell.kind == Cell::Kind::Number ? FileNumberText(cell.number) : cell.text;
  std::replace(name.begin(), name.end(), '.', '#');
  return name;
}

Header FindHeader(pugi::xml_node sheetData, const std::vector<std::string>& shared) {
  Header header;
  ForEachRow(sheetData, [&](pugi::xml_node row, int number) {
    // ForEachRow cannot be stopped from here, so the rows after the header are passed over one by
    // one.
    if (header.row != 0) return;
    std::vector<std::pair<int, Cell>> cells;
    ForEachCell(row, number, [&](pugi::xml_node c, int column) {
      Cell cell = CellOf(c, shared);
      if (HasValue(cell)) cells.emplace_back(column, std::move(cell));
    });
    if (cells.empty()) return;
    header.row = number;
    for (auto& [column, cell] : cells) {
      // Two cells may claim the same column; the first one names it. Columns without a value get
      // no entry: headings in A and C give columns {1, 3} with indexes 0 and 1.
      if (header.indexOfColumn.contains(column)) continue;
      header.indexOfColumn[column] = static_cast<int>(header.names.size());
      header.names.push_back(HeaderName(cell));
      header.columns.push_back(column);
    }
  });
  return header;
}

// Of several names that match, the first wins, so a later column with the same heading cannot be
// reached by name. Gives -1 when none matches.
int IndexOfName(const std::vector<std::string>& names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (SameIgnoringCase(names[i], name)) return static_cast<int>(i);
  }
  return -1;
}

// An exact match on any sheet goes before one that ignores case, so the order of sheets cannot
// hide the exact one. The pointer leads into parts.sheets and is good while that vector is
// unchanged.
const SheetPart* FindSheet(const PackageParts& parts, std::string_view sheetName) {
  for (const SheetPart& sheet : parts.sheets) {
    if (sheet.name == sheetName) return &sheet;
  }
  for (const SheetPart& sheet : parts.sheets) {
    if (SameIgnoringCase(sheet.name, sheetName)) return &sheet;
  }
  return nullptr;
}

// sheet points into parts.sheets and sheetData into doc, so both hold only while this object keeps
// its parts and its document.
struct OpenSheet {
  PackageParts parts;
  const SheetPart* sheet = nullptr;
  std::vector<std::string> shared;
  pugi::xml_document doc;
  pugi::xml_node sheetData;
  std::string text;  // the sheet's XML as read, when asked for
};

// Fills open in the order the steps depend on each other: parts, sheet by name, its tree, then the
// strings its cells refer to. Any status but Ok may leave open partly filled.
XlsxStatus LoadSheet(const ZipReader& zip, std::string_view sheetName, OpenSheet& open,
                     bool keepText = false) {
  if (!zip.IsOpen() || !ResolveParts(zip, open.parts)) return XlsxStatus::NotWorkbook;
  open.sheet = FindSheet(open.parts, sheetName);
  if (open.sheet == nullptr) return XlsxStatus::MissingSheet;
  if (XlsxStatus loaded =
          LoadBoundedXml(zip, open.sheet->part, open.doc, keepText ? &open.text : nullptr);
      loaded != XlsxStatus::Ok)
    return loaded;
  pugi::xml_node root = RootElement(open.doc);
  if (Local(root.name()) != "worksheet") return XlsxStatus::NotWorkbook;
  open.sheetData = Child(root, "sheetData");
  // A worksheet without the element gets an empty one, so callers need no null check; FindHeader
  // then finds no header in it. The root's prefix puts it in the same namespace.
  if (!open.sheetData)
    open.sheetData = root.append_child((Prefix(root.name()) + "sheetData").c_str());
  return ReadSharedStrings(zip, open.parts.sharedStrings, open.shared);
}

// ---- Editing ----

pugi::xml_node RowNode(pugi::xml_node sheetData, std::map<int, pugi::xml_node>& rows, int number,
                       const std::string& prefix) {
  // Finds the first row at or after number. With rows 2 and 5 present, asking for 4 finds 5 and
  // inserts before it, which keeps the rows in rising order.
  auto it = rows.lower_bound(number);
  if (it != rows.end() && it->first == number) return it->second;
  pugi::xml_node row = it == rows.end()
                           ? sheetData.append_child((prefix + "row").c_str())
                           : sheetData.insert_child_before((prefix + "row").c_str(), it->second);
  row.append_attribute("r").set_value(number);
  // Entered at once, so that a second edit of the same row finds this element instead of adding
  // another.
  rows.emplace(number, row);
  return row;
}

// One walk finds both the cell itself and the first cell beyond its column. With A and D present,
// asking for B inserts before D. The new cell carries its own reference and so does not depend on
// its neighbours.
pugi::xml_node CellNode(pugi::xml_node row, int rowNumber, int column, const std::string& prefix) {
  pugi::xml_node found;
  pugi::xml_node after;
  ForEachCell(row, rowNumber, [&](pugi::xml_node c, int number) {
    if (number == column && !found) found = c;
    if (number > column && !after) after = c;
  });
  if (found) return found;
  pugi::xml_node c = after ? row.insert_child_before((prefix + "c").c_str(), after)
                           : row.append_child((prefix + "c").c_str());
  c.append_attribute("r").set_value(Reference(column, rowNumber).c_str());
  return c;
}

// Before the cell at column is removed: a following cell that has no reference of its own takes
// its column from its place after this one, so it is given its reference to stay where it is.
void KeepNextCellInPlace(pugi::xml_node c, int rowNumber, int column) {
  // In row 4, when B is removed and the next cell has no reference, that cell gets "C4". Giving it
  // to the next cell is enough: those after it count on from there.
  for (pugi::xml_node next = c.next_sibling(); next; next = next.next_sibling()) {
    if (next.type() != pugi::node_element || Local(next.name()) != "c") continue;
    if (!next.attribute("r"))
      next.prepend_attribute("r").set_value(Reference(column + 1, rowNumber).c_str());
    return;
  }
}

// Finds or adds texts in the shared strings part for one edit. Nothing but Load's result says
// whether it can be used; when Load fails, callers pass a null pointer on and texts go inline.
class SharedStringsEditor {
 public:
  bool Load(const ZipReader& zip, const std::string& part) {
    part_ = part;
    if (part.empty() || !LoadXml(zip, part, doc_)) return false;
    root_ = RootElement(doc_);
    prefix_ = Prefix(root_.name());
    for (pugi::xml_node item : root_.children()) {
      if (Local(item.name()) != "si") continue;
      // emplace keeps the first of equal items while count_ rises for each, because count_ is the
      // position in the part: items "a", "a", "b" give a = 0, b = 2 and a count of 3.
      index_.emplace(ItemText(item), count_);
      ++count_;
    }
    return true;
  }

  // Gives the position of the text, appending an item if there is none. With 3 items held, a new
  // text gets position 3 and count_ becomes 4.
  int IndexOf(const std::string& given) {
    ++references_;
    // Keyed as the item reads back, so a text is never stored twice.
    const std::string text = ValidUtf8(given);
    auto it = index_.find(text);
    if (it != index_.end()) return it->second;
    pugi::xml_node t =
        root_.append_child((prefix_ + "si").c_str()).append_child((prefix_ + "t").c_str());
    // Without this, a reader may strip blanks at either end of the text.
    t.append_attribute("xml:space").set_value("preserve");
    t.text().set(EncodeXmlText(text).c_str());
    index_.emplace(text, count_);
    changed_ = true;
    return count_++;
  }

  bool Changed() const { return changed_; }
  const std::string& Part() const { return part_; }

  // Both counts are optional attributes and are updated only where present. count grows by one for
  // each IndexOf call, whether or not the text was new. Calling this twice would add the
  // references twice.
  std::string Save() {
    pugi::xml_attribute unique = root_.attribute("uniqueCount");
    if (unique) unique.set_value(count_);
    pugi::xml_attribute total = root_.attribute("count");
    if (total) total.set_value(total.as_llong() + references_);
    return Serialize(doc_);
  }

 private:
  std::string part_;
  pugi::xml_document doc_;
  pugi::xml_node root_;
  std::string prefix_;
  std::unordered_map<std::string, int> index_;
  int count_ = 0;
  long long references_ = 0;
  bool changed_ = false;
};

// Takes out all children, a formula included, and the type attribute, since the new value sets its
// own; the style attribute stays. A number needs no type. A text goes in by position when shared
// strings are at hand, else as an inline string.
void SetCellValue(pugi::xml_node c, const Cell& value, SharedStringsEditor* shared,
                  const std::string& prefix) {
  while (pugi::xml_node child = c.first_child()) c.remove_child(child);
  c.remove_attribute("t");
  switch (value.kind) {
    case Cell::Kind::Empty:
      break;
    case Cell::Kind::Number:
      c.append_child((prefix + "v").c_str()).text().set(FileNumberText(value.number).c_str());
      break;
    case Cell::Kind::Text:
      if (shared != nullptr) {
        c.append_attribute("t").set_value("s");
        c.append_child((prefix + "v").c_str()).text().set(shared->IndexOf(value.text));
      } else {
        c.append_attribute("t").set_value("inlineStr");
        pugi::xml_node t =
            c.append_child((prefix + "is").c_str()).append_child((prefix + "t").c_str());
        t.append_attribute("xml:space").set_value("preserve");
        t.text().set(EncodeXmlText(value.text).c_str());
      }
      break;
  }
}

// Sets one cell of a row to the value; true when a formula in it gave way to the value.
bool SetCell(pugi::xml_node row, int rowNumber, int column, const Cell& value,
             SharedStringsEditor* shared, const std::string& prefix) {
  pugi::xml_node c = CellNode(row, rowNumber, column, prefix);
  // Asked before SetCellValue, which removes the formula with the cell's other children.
  const bool formula = static_cast<bool>(Child(c, "f"));
  SetCellValue(c, value, shared, prefix);
  // An emptied cell without a style of its own is dropped, as a spreadsheet program does.
  if (value.kind == Cell::Kind::Empty && !c.attribute("s")) {
    // Has to come before the removal, as it walks on from c. Clearing a cell that was not there
    // creates it in CellNode and drops it here again.
    KeepNextCellInPlace(c, rowNumber, column);
    row.remove_child(c);
  }
  return formula;
}

// The order in which a spreadsheet program last calculated the formulas is a cache it rebuilds
// when missing; one that still names a cell whose formula gave way to a value makes the program
// report the workbook as damaged. So it is left out, with its relationship and content type.
void DropCalcChain(const ZipReader& zip, const PackageParts& parts,
                   std::map<std::string, std::string>& replaced,
                   std::vector<std::string>& removed) {
  auto removeChildren = [](pugi::xml_node parent, auto&& matches) {
    for (pugi::xml_node node = parent.first_child(); node;) {
      // Fetched first, because a removed node can no longer lead to its sibling.
      pugi::xml_node next = node.next_sibling();
      if (node.type() == pugi::node_element && matches(node)) parent.remove_child(node);
      node = next;
    }
  };
  const std::string relsPart = RelsPartOf(parts.workbook);
  pugi::xml_document rels;
  // Without readable relationships nothing is changed at all, so the part and the relationship
  // naming it stay together.
  if (!LoadXml(zip, relsPart, rels)) return;
  removeChildren(RootElement(rels), [](pugi::xml_node rel) {
    return Local(rel.name()) == "Relationship" &&
           EndsWith(rel.attribute("Type").value(), "/calcChain");
  });
  replaced[zip.StoredName(relsPart)] = Serialize(rels);
  pugi::xml_document types;
  if (LoadXml(zip, "[Content_Types].xml", types)) {
    // Content types name parts with a leading slash, as in "/xl/calcChain.xml", while paths here
    // have none.
    const std::string partName = "/" + parts.calcChain;
    removeChildren(RootElement(types), [&](pugi::xml_node type) {
      return Local(type.name()) == "Override" &&
             SameIgnoringCase(type.attribute("PartName").value(), partName);
    });
    replaced[zip.StoredName("[Content_Types].xml")] = Serialize(types);
  }
  removed.push_back(zip.StoredName(parts.calcChain));
}

// The sheet's new XML in segments. The segments held lend their compressed bytes only when they
// are exactly the entry as it stands in the package, whose text was read as `before`: a version
// saved by another program, or one they were not made for, is deflated whole.
std::optional<SheetSegments> Resegment(const ZipReader& zip, const std::string& part,
                                       std::string_view xml, std::string_view prefix,
                                       const SheetSegments& held, std::string_view before) {
  // Cheap tests of name and size come first; then the entry's compressed bytes are compared with
  // the segments. When they match, before is the very text the segments hold, which
  // DeflateSegments needs to compare rows against.
  bool lends = false;
  if (held.part == part && held.xmlSize == before.size()) {
    std::optional<std::string> stream = zip.ReadDeflated(part);
    lends = stream && held.StreamIs(*stream);
  }
  std::optional<SheetSegments> out =
      DeflateSegments(xml, prefix, lends ? &held : nullptr, lends ? before : std::string_view());
  // DeflateSegments does not know the entry's name. Without it, the next edit could not recognise
  // these segments.
  if (out) out->part = part;
  return out;
}

// Where the rows of the written sheet's XML start and where the last one ends; none are held when
// a row tag has no number or one out of order, or sheetData has no end tag after them.
void HoldRows(WrittenSheet& written) {
  bool regular = false;
  std::vector<std::pair<long, std::size_t>> starts =
      RowStarts(written.xml, written.prefix, &regular);
  const std::string end = "</" + written.prefix + "sheetData>";
  // Searched from the last row on, so nothing before it can be taken for the end; with no rows the
  // search starts at the beginning.
  const std::size_t rowsEnd =
      written.xml.find(end, starts.empty() ? std::size_t{0} : starts.back().second);
  // Leaves rowStarts empty, which makes EditWrittenRows decline, so the next edit takes the path
  // over the whole sheet.
  if (!regular || rowsEnd == std::string::npos) return;
  written.rowStarts.reserve(starts.size());
  for (const auto& [number, at] : starts)
    written.rowStarts.emplace_back(static_cast<int>(number), at);
  written.rowsEnd = rowsEnd;
}

// One row of the written sheet taken out to be edited alone: its place in the XML and its element.
struct HeldRow {
  std::size_t index = 0;  // in rowStarts
  // Offsets into the written XML as it was when the row was taken. They stay right while rows are
  // put back from last to first.
  std::size_t start = 0;
  std::size_t size = 0;
  pugi::xml_document doc;
  // Points into doc, so the two must stay together; the map in EditWrittenRows builds the object
  // in place.
  pugi::xml_node row;
};

// The row's text parsed on its own. It must be exactly one row element that reads and writes back
// as the same text, else (a comment or text between rows, say) nothing is edited this way.
bool TakeRow(const WrittenSheet& written, std::size_t index, HeldRow& held) {
  held.index = index;
  held.start = written.rowStarts[index].second;
  // A row reaches to the start of the next one, or to the end tag of sheetData for the last, so
  // anything between two rows becomes part of the earlier one and is caught by the tests below.
  const std::size_t end =
      index + 1 < written.rowStarts.size() ? written.rowStarts[index + 1].second : written.rowsEnd;
  if (end < held.start || end > written.xml.size()) return false;
  held.size = end - held.start;
  const std::string_view text(written.xml.data() + held.start, held.size);
  // pugixml does not check namespaces, so a row such as x:row parses alone although its prefix is
  // declared on the root.
  if (!held.doc.load_buffer(text.data(), text.size(), xmlParse)) return false;
  held.row = held.doc.first_child();
  if (!held.row || held.row.next_sibling() || held.row.type() != pugi::node_element ||
      std::string_view(held.row.name()) != written.prefix + "row")
    return false;
  // Whatever the edit does not touch must come back byte for byte; a row that would be written in
  // another form is refused.
  return Serialize(held.doc) == text;
}

// The edits written into the rows of the sheet held, when the package is exactly the one it was
// written into and every edited row is held as one plain row element holding no formula where a
// value goes; false otherwise, with the sheet held as it was. A failure to write the package
// afterwards also gives false, the sheet held then describing no package.
bool EditWrittenRows(const ZipReader& zip, std::string_view package, std::string_view sheetName,
                     const std::vector<CellEdit>& edits, WrittenSheet& written,
                     std::string& edited) {
  // headerRow 0 means the sheet had no header, so no edit could be placed. The whole package is
  // compared, because the shared strings and relationships must be the same as well as the sheet.
  if (written.rowStarts.empty() || written.headerRow == 0 || package != written.package)
    return false;
  PackageParts parts;
  if (!zip.IsOpen() || !ResolveParts(zip, parts)) return false;
  const SheetPart* sheet = FindSheet(parts, sheetName);
  if (sheet == nullptr || zip.StoredName(sheet->part) != written.segments.part) return false;
  std::optional<std::string> stream = zip.ReadDeflated(written.segments.part);
  // The segments' bytes will become the new entry, so they have to be exactly what the package
  // holds now.
  if (!stream || !written.segments.StreamIs(*stream)) return false;

  SharedStringsEditor shared;
  const bool useShared = shared.Load(zip, parts.sharedStrings);
  std::map<std::size_t, HeldRow> rows;  // by place in rowStarts
  for (const CellEdit& edit : edits) {
    int index = IndexOfName(written.names, edit.column);
    if (index < 0 || edit.record < 0) continue;
    // Record 0 is the row just below the header: with the header in row 1, record 0 is row 2.
    const long rowNumber = written.headerRow + 1L + edit.record;
    if (rowNumber > maxRow) continue;
    // Pairs are ordered by row, then offset. Offset 0 sorts at or before any entry of that row, so
    // the search lands on the row itself or, when it is missing, on the next one.
    auto at = std::lower_bound(written.rowStarts.begin(), written.rowStarts.end(),
                               std::pair<int, std::size_t>(static_cast<int>(rowNumber), 0));
    // A row that does not exist yet has to be inserted, which is left to the path over the whole
    // sheet.
    if (at == written.rowStarts.end() || at->first != rowNumber) return false;
    const auto place = static_cast<std::size_t>(at - written.rowStarts.begin());
    // Several edits of one row share a single parsed copy, so a later one sees the earlier ones.
    // taken is true just for the first, when the row still has to be parsed.
    auto [held, taken] = rows.try_emplace(place);
    if (taken && !TakeRow(written, place, held->second)) return false;
    // A replaced formula also requires the calculation chain to go, which this path does not do.
    // Up to here the changes are in local copies, so returning leaves the sheet held as it was.
    if (SetCell(held->second.row, static_cast<int>(rowNumber),
                written.columns[static_cast<std::size_t>(index)], edit.value,
                useShared ? &shared : nullptr, written.prefix))
      return false;
  }
  // The rows go back from the last, so that the places of those before stay as they are.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    HeldRow& held = it->second;
    const std::string text = Serialize(held.doc);
    // Goes before RedeflateSpan, which takes the XML as it is after the change and checks its
    // size.
    written.xml.replace(held.start, held.size, text);
    if (!RedeflateSpan(written.segments, written.xml, held.start, held.size, text.size())) {
      // The XML has already changed while its segments have not, so the state is dropped whole.
      // Its empty rowStarts send the next edit down the full path.
      written = WrittenSheet{};
      return false;
    }
    // Later rows move by the difference in length: if a row at 1000 shrinks or grows from 200 to
    // 230 bytes, the next goes from 1200 to 1200 - 200 + 230 = 1230. Subtracting first cannot
    // wrap, since later rows start at or after the end of this one.
    for (std::size_t j = held.index + 1; j < written.rowStarts.size(); ++j)
      written.rowStarts[j].second = written.rowStarts[j].second - held.size + text.size();
    written.rowsEnd = written.rowsEnd - held.size + text.size();
  }
  std::map<std::string, std::string> replaced;
  // When every text was already among the shared strings, their part stays as it is.
  if (useShared && shared.Changed()) replaced[zip.StoredName(shared.Part())] = shared.Save();
  std::map<std::string, DeflatedEntry> deflated;
  deflated[written.segments.part] = {written.segments.Stream(), written.segments.crc,
                                     written.segments.xmlSize};
  std::optional<std::string> out = RewriteZip(package, replaced, {}, deflated);
  if (!out) {
    written = WrittenSheet{};
    return false;
  }
  edited = std::move(*out);
  // The state and the package now match again, which the comparison at the start of the next edit
  // relies on.
  written.package = edited;
  return true;
}

// Covers both element text and attributes in double quotes. Apostrophes pass unchanged, so the
// result must not be put into an attribute in single quotes.
std::string XmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

}  // namespace

int SheetTable::ColumnIndex(std::string_view name) const {
  return IndexOfName(columnNames, name);
}

const Cell& SheetTable::At(int record, int column) const {
  // Records are sparse, so a missing record, a negative column or one past the end gives this
  // shared empty cell; returning a reference to it is sound because it lives as long as the
  // program.
  static const Cell empty;
  auto it = records.find(record);
  if (it == records.end() || column < 0 || column >= static_cast<int>(it->second.size()))
    return empty;
  return it->second[static_cast<std::size_t>(column)];
}

std::string SheetNameFromAddress(std::string_view address) {
  std::string_view name = address;
  // For an address like 'It''s'$ this takes off the dollar sign, the next step the outer
  // apostrophes, and the loop at the end turns It''s into It's.
  if (!name.empty() && name.back() == '$') name.remove_suffix(1);
  if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'') {
    name = name.substr(1, name.size() - 2);
  } else if (name.size() >= 2 && name.front() == '\'' && name.back() == '$') {
    name = name.substr(1, name.size() - 1);
  }
  std::string out(name);
  // Inside apostrophes, an apostrophe of the name is written twice.
  for (std::size_t at = out.find("''"); at != std::string::npos; at = out.find("''", at + 1))
    out.erase(at, 1);
  return out;
}

// Reads the records below the header, numbered from 0. table is left alone unless the sheet loads;
// a sheet without any value gives Ok with an empty table.
XlsxStatus ReadXlsxSheet(std::string_view package, std::string_view sheetName, SheetTable& table) {
  ZipReader zip(package);
  OpenSheet open;
  XlsxStatus status = LoadSheet(zip, sheetName, open);
  if (status != XlsxStatus::Ok) return status;

  Header header = FindHeader(open.sheetData, open.shared);
  table = SheetTable{};
  table.sheetName = open.sheet->name;
  table.columnNames = header.names;
  table.columnNumbers = header.columns;
  table.headerRow = header.row;
  if (header.row == 0) return XlsxStatus::Ok;

  int lastWithValue = -1;
  ForEachRow(open.sheetData, [&](pugi::xml_node row, int number) {
    if (number <= header.row) return;
    // With the header in row 3, row 4 is record 0.
    int record = number - header.row - 1;
    std::vector<Cell>* cells = nullptr;
    ForEachCell(row, number, [&](pugi::xml_node c, int column) {
      auto it = header.indexOfColumn.find(column);
      if (it == header.indexOfColumn.end()) return;
      Cell cell = CellOf(c, open.shared);
      if (cell.kind == Cell::Kind::Empty) return;
      // A record is entered at its first cell that is not empty, so blank rows take no space. It
      // is sized to the whole header, which makes every index from indexOfColumn valid.
      if (cells == nullptr) {
        cells = &table.records[record];
        cells->resize(header.names.size());
      }
      // An empty text is stored but does not count here, and the test must precede the move below.
      if (HasValue(cell)) lastWithValue = std::max(lastWithValue, record);
      (*cells)[static_cast<std::size_t>(it->second)] = std::move(cell);
    });
  });
  // Values in records 0 and 4 and an empty text in 6 give a count of 5, and record 6 is erased.
  // Without any value, lastWithValue is -1: the count is 0 and every record goes.
  table.recordCount = lastWithValue + 1;
  table.records.erase(table.records.upper_bound(lastWithValue), table.records.end());
  return XlsxStatus::Ok;
}

// Edits that name an unknown column, a negative record or a row beyond the sheet are skipped
// without an error. edited is set on success alone. When written is given, it carries the sheet
// from one edit to the next.
XlsxStatus EditXlsxSheet(std::string_view package, std::string_view sheetName,
                         const std::vector<CellEdit>& edits, std::string& edited,
                         WrittenSheet* written) {
  ZipReader zip(package);
  // False covers both "does not apply" and "failed". Either way the work starts again from
  // package, which this attempt did not change.
  if (written != nullptr && EditWrittenRows(zip, package, sheetName, edits, *written, edited))
    return XlsxStatus::Ok;
  OpenSheet open;
  XlsxStatus status = LoadSheet(zip, sheetName, open, written != nullptr);
  if (status != XlsxStatus::Ok) return status;
  Header header = FindHeader(open.sheetData, open.shared);

  SharedStringsEditor shared;
  bool useShared = shared.Load(zip, open.parts.sharedStrings);
  std::string prefix = Prefix(open.sheetData.name());
  std::map<int, pugi::xml_node> rows;
  // emplace keeps the first of two rows with the same number, and edits go to that one.
  ForEachRow(open.sheetData, [&](pugi::xml_node row, int number) { rows.emplace(number, row); });
  bool formulaReplaced = false;

  for (const CellEdit& edit : edits) {
    int index = IndexOfName(header.names, edit.column);
    if (index < 0 || header.row == 0 || edit.record < 0) continue;
    int rowNumber = header.row + 1 + edit.record;
    if (rowNumber > maxRow) continue;
    int column = header.columns[static_cast<std::size_t>(index)];
    pugi::xml_node row = RowNode(open.sheetData, rows, rowNumber, prefix);
    if (SetCell(row, rowNumber, column, edit.value, useShared ? &shared : nullptr, prefix))
      formulaReplaced = true;
  }

  std::map<std::string, std::string> replaced;
  std::map<std::string, DeflatedEntry> deflated;
  const std::string sheetPart = zip.StoredName(open.sheet->part);
  std::optional<SheetSegments> resegmented;
  std::string xml;
  if (written != nullptr) {
    xml = Serialize(open.doc);
    // open.text is the XML as it was before the edits, to which the held segments must belong. Row
    // groups whose text is unchanged keep their compressed bytes.
    resegmented = Resegment(zip, sheetPart, xml, prefix, written->segments, open.text);
    if (!resegmented) return XlsxStatus::NotWorkbook;
    deflated[sheetPart] = {resegmented->Stream(), resegmented->crc, resegmented->xmlSize};
  } else {
    replaced[sheetPart] = Serialize(open.doc);
  }
  if (useShared && shared.Changed()) replaced[zip.StoredName(shared.Part())] = shared.Save();
  std::vector<std::string> removed;
  // The chain stays valid as long as no formula was replaced, so it is left in place otherwise.
  if (formulaReplaced && !open.parts.calcChain.empty() && zip.Has(open.parts.calcChain))
    DropCalcChain(zip, open.parts, replaced, removed);
  std::optional<std::string> out = RewriteZip(package, replaced, removed, deflated);
  if (!out) return XlsxStatus::NotWorkbook;
  edited = std::move(*out);
  if (written != nullptr) {
    // The header as the edit leaves it: the edits name records, never the header's row.
    *written = WrittenSheet{};
    // The old state was needed by Resegment above and is replaced only now that the package has
    // been written.
    written->segments = std::move(*resegmented);
    written->xml = std::move(xml);
    written->prefix = prefix;
    // Reads xml and prefix, so both must be set before this call.
    HoldRows(*written);
    written->headerRow = header.row;
    written->names = header.names;
    written->columns = header.columns;
    written->package = edited;
  }
  return XlsxStatus::Ok;
}

std::optional<std::string> CreateXlsx(const std::vector<SheetCells>& sheets) {
  static constexpr char mainNs[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  static constexpr char relNs[] =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  static constexpr char pkgRelNs[] = "http://schemas.openxmlformats.org/package/2006/relationships";
  static constexpr char decl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

  std::vector<std::string> strings;
  std::unordered_map<std::string, int> stringIndex;
  std::vector<std::pair<std::string, std::string>> entries;

  std::string types =
      std::string(decl) +
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/"
      "vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
      "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
  std::string book =
      std::string(decl) + "<workbook xmlns=\"" + mainNs + "\" xmlns:r=\"" + relNs + "\"><sheets>";
  std::string bookRels = std::string(decl) + "<Relationships xmlns=\"" + pkgRelNs + "\">";
  std::vector<std::pair<std::string, std::string>> sheetParts;

  for (std::size_t i = 0; i < sheets.size(); ++i) {
    std::string n = std::to_string(i + 1);
    types += "<Override PartName=\"/xl/worksheets/sheet" + n +
             ".xml\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    book += "<sheet name=\"" + XmlEscape(EncodeXmlText(sheets[i].name, true)) + "\" sheetId=\"" +
            n + "\" r:id=\"rId" + n + "\"/>";
    bookRels += "<Relationship Id=\"rId" + n + "\" Type=\"" + relNs +
                "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";

    std::string xml = std::string(decl) + "<worksheet xmlns=\"" + mainNs + "\"><sheetData>";
    // No row is open yet. The cells must come grouped by row: each change of row closes the open
    // element and starts another, so a row met again later would be written twice.
    int currentRow = -1;
    for (const auto& [place, cell] : sheets[i].cells) {
      auto [row, column] = place;
      // Places count from 0 here, so (0, 0) becomes A1; anything outside the sheet is left out.
      if (row < 0 || column < 0 || row >= maxRow || column >= maxColumn) continue;
      if (cell.kind == Cell::Kind::Empty) continue;
      if (row != currentRow) {
        if (currentRow >= 0) xml += "</row>";
        xml += "<row r=\"" + std::to_string(row + 1) + "\">";
        currentRow = row;
      }
      xml += "<c r=\"" + Reference(column + 1, row + 1) + "\"";
      if (cell.kind == Cell::Kind::Number) {
        xml += "><v>" + FileNumberText(cell.number) + "</v></c>";
      } else {
        // The next free position is offered with each text; emplace ignores it when the text is
        // known and returns the position it already has. Equal texts on different sheets thus
        // share one string.
        auto [it, added] = stringIndex.emplace(cell.text, static_cast<int>(strings.size()));
        if (added) strings.push_back(cell.text);
        xml += " t=\"s\"><v>" + std::to_string(it->second) + "</v></c>";
      }
    }
    if (currentRow >= 0) xml += "</row>";
    xml += "</sheetData></worksheet>";
    sheetParts.emplace_back("xl/worksheets/sheet" + n + ".xml", std::move(xml));
  }
  // The sheets use rId1 to rIdN, so styles and shared strings take the two ids after them: with 2
  // sheets, rId3 and rId4.
  std::string n = std::to_string(sheets.size() + 1);
  std::string m = std::to_string(sheets.size() + 2);
  bookRels += "<Relationship Id=\"rId" + n + "\" Type=\"" + relNs +
              "/styles\" Target=\"styles.xml\"/><Relationship Id=\"rId" + m + "\" Type=\"" + relNs +
              "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
  book += "</sheets></workbook>";
  types += "</Types>";

  std::string sst = std::string(decl) + "<sst xmlns=\"" + mainNs + "\" count=\"" +
                    std::to_string(strings.size()) + "\" uniqueCount=\"" +
                    std::to_string(strings.size()) + "\">";
  // Written in the order of their positions, which the cells refer to. EncodeXmlText comes before
  // XmlEscape, so markup characters are escaped last.
  for (const std::string& s : strings)
    sst += "<si><t xml:space=\"preserve\">" + XmlEscape(EncodeXmlText(s)) + "</t></si>";
  sst += "</sst>";

  // The cells above carry no style attribute, so they use the first and only cellXfs entry.
  std::string styles =
      std::string(decl) + "<styleSheet xmlns=\"" + mainNs +
      "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
      "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
      "patternType=\"gray125\"/></fill></fills><borders count=\"1\"><border><left/><right/><top/>"
      "<bottom/><diagonal/></border></borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" "
      "fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs><cellXfs count=\"1\"><xf "
      "numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs><cellStyles "
      "count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
      "</styleSheet>";

  entries.emplace_back("[Content_Types].xml", std::move(types));
  entries.emplace_back("_rels/.rels", std::string(decl) + "<Relationships xmlns=\"" + pkgRelNs +
                                          "\"><Relationship Id=\"rId1\" Type=\"" + relNs +
                                          "/officeDocument\" Target=\"xl/workbook.xml\"/>"
                                          "</Relationships>");
  entries.emplace_back("xl/workbook.xml", std::move(book));
  entries.emplace_back("xl/_rels/workbook.xml.rels", std::move(bookRels));
  for (auto& part : sheetParts) entries.push_back(std::move(part));
  entries.emplace_back("xl/styles.xml", std::move(styles));
  entries.emplace_back("xl/sharedStrings.xml", std::move(sst));
  return CreateZip(entries);
}

}  // namespace orvandel::store
