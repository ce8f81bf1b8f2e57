#include "ui/shared/csv_cell.h"

#include "store/cell.h"

namespace orvandel::ui {

namespace {

// The length of the invisible character at the front of the text, 0 when it starts with a
// visible one. UTF-8 sequences: C1 controls and the no-break space (C2 80 to C2 A0), the soft
// hyphen (C2 AD), the spaces, zero-width and direction marks of U+2000 to U+200F, U+2028 to
// U+202F and U+205F to U+206F, the ideographic space (E3 80 80) and the byte-order mark
// (EF BB BF).
std::size_t InvisibleLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (text.empty()) return 0;
  if (byte(0) <= 0x20 || byte(0) == 0x7F) return 1;
  if (text.size() >= 2 && byte(0) == 0xC2 && (byte(1) <= 0xA0 || byte(1) == 0xAD)) return 2;
  if (text.size() < 3) return 0;
  if (byte(0) == 0xE2 && byte(1) == 0x80 &&
      (byte(2) <= 0x8F || (byte(2) >= 0xA8 && byte(2) <= 0xAF)))
    return 3;
  if (byte(0) == 0xE2 && byte(1) == 0x81 && byte(2) >= 0x9F && byte(2) <= 0xAF) return 3;
  if (byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) return 3;
  if (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) return 3;
  return 0;
}

}  // namespace

std::string_view VisibleStart(std::string_view text) {
  for (std::size_t n = InvisibleLength(text); n > 0; n = InvisibleLength(text))
    text.remove_prefix(n);
  return text;
}

bool ReadsAsFormula(std::string_view text, char separator) {
  if (text.empty()) return false;
  if (text.front() == '\t' || text.front() == '\r') return true;
  const std::string_view seen = VisibleStart(text);
  if (seen.empty() || std::string_view("=+-@").find(seen.front()) == std::string_view::npos)
    return false;
  return !store::IsPlainDecimal(seen, separator) && !store::IsPlainDecimal(seen, '.');
}

std::string CsvCell(std::string_view text, char separator) {
  std::string cell(text);
  if (ReadsAsFormula(text, separator)) cell.insert(0, 1, '\'');
  if (cell.find_first_of(",\"\n\r") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace orvandel::ui
