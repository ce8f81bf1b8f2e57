#include "store/xlsx/xlsx_internal.h"

#include <cstring>

#include "store/ascii_case.h"
#include "store/xlsx/running_bounds.h"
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

XlsxStatus LoadBoundedXml(const ZipReader& zip, std::string_view part, pugi::xml_document& doc,
                          std::string* kept) {
  std::string text;
  if (XlsxStatus read = ReadBoundedPart(zip, part, text); read != XlsxStatus::Ok) return read;
  if (!doc.load_buffer(text.data(), text.size(), xmlParse)) return XlsxStatus::NotWorkbook;
  if (kept != nullptr) *kept = std::move(text);
  return XlsxStatus::Ok;
}

XlsxStatus ReadBoundedPart(const ZipReader& zip, std::string_view part, std::string& text) {
  RunningBounds count;
  bool tooLarge = false;
  std::optional<std::string> read = zip.Read(part, &tooLarge, [&](std::string_view piece) {
    count.Add(piece);
    return count.Within();
  });
  count.Finish();
  if (!count.Within()) return XlsxStatus::TooLarge;
  if (!read) return tooLarge ? XlsxStatus::TooLarge : XlsxStatus::NotWorkbook;
  text = std::move(*read);
  return XlsxStatus::Ok;
}

}  // namespace orvandel::store
