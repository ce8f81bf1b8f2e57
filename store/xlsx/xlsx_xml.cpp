#include "store/xlsx/xlsx_internal.h"

#include <cstring>

#include "store/ascii_case.h"
#include "store/xlsx/xml_text.h"

namespace orvandel::store {

namespace {

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, std::size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

std::string ColumnLetters(int column) {
  std::string letters;
  while (column > 0) {
    int d = (column - 1) % 26;
    letters.insert(letters.begin(), static_cast<char>('A' + d));
    column = (column - 1) / 26;
  }
  return letters;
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

}  // namespace

// Element and attribute names without their namespace prefix.
std::string_view Local(const char* name) {
  std::string_view n(name);
  std::size_t colon = n.find(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

std::string Prefix(const char* name) {
  std::string_view n(name);
  std::size_t colon = n.find(':');
  return colon == std::string_view::npos ? std::string() : std::string(n.substr(0, colon + 1));
}

pugi::xml_node Child(pugi::xml_node parent, std::string_view local) {
  for (pugi::xml_node node : parent.children()) {
    if (node.type() == pugi::node_element && Local(node.name()) == local) return node;
  }
  return {};
}

pugi::xml_node RootElement(const pugi::xml_document& doc) {
  return doc.document_element();
}

std::string Serialize(const pugi::xml_document& doc) {
  StringWriter writer;
  doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(writer.out);
}

// The text of a shared or inline string item: its plain text, or its rich runs joined; phonetic
// readings are not part of the text.
std::string ItemText(pugi::xml_node item) {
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

std::string Reference(int column, int row) {
  return ColumnLetters(column) + std::to_string(row);
}

bool ParseRowNumber(std::string_view t, int& row) {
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

bool LoadXml(const ZipReader& zip, std::string_view part, pugi::xml_document& doc) {
  std::optional<std::string> text = zip.Read(part);
  if (!text) return false;
  return static_cast<bool>(doc.load_buffer(text->data(), text->size(), xmlParse));
}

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

// Loads a sheet or shared strings part within the bounds of what a sheet may expand to; kept,
// when given, receives the part's text.
bool WithinSheetBounds(std::string_view xml) {
  const ElementCounts counts = CountElements(xml);
  return counts.rows <= maxSheetRows && counts.cells <= maxSheetCells &&
         counts.items <= maxSheetCells && counts.all <= maxSheetElements;
}

XlsxStatus LoadBoundedXml(const ZipReader& zip, std::string_view part, pugi::xml_document& doc,
                          std::string* kept) {
  bool tooLarge = false;
  std::optional<std::string> text = zip.Read(part, &tooLarge);
  if (!text) return tooLarge ? XlsxStatus::TooLarge : XlsxStatus::NotWorkbook;
  if (!WithinSheetBounds(*text)) return XlsxStatus::TooLarge;
  if (!doc.load_buffer(text->data(), text->size(), xmlParse)) return XlsxStatus::NotWorkbook;
  if (kept != nullptr) *kept = std::move(*text);
  return XlsxStatus::Ok;
}

}  // namespace orvandel::store
