#include "store/xlsx/xml_text.h"

#include <cstdint>

namespace orvandel::store {

namespace {

constexpr char32_t replacement = 0xFFFD;

}  // namespace

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

namespace {

// The code point of the well-formed sequence at text[i] and its length; length 0 when the byte
// there begins none.
struct Decoded {
  char32_t code = 0;
  std::size_t length = 0;
};

Decoded DecodeAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    least = 0x10000;
  } else {
    return {};
  }
  if (i + length > text.size()) return {};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return {};
    code = (code << 6) | (byte(k) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "_x" and four hex digits: an escape once an underscore follows.
bool IsEscapeHeadAt(std::string_view text, std::size_t i) {
  return i + 6 <= text.size() && text[i] == '_' && text[i + 1] == 'x' && IsHex(text[i + 2]) &&
         IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]);
}

bool IsEscapeAt(std::string_view text, std::size_t i) {
  return IsEscapeHeadAt(text, i) && i + 7 <= text.size() && text[i + 6] == '_';
}

char32_t EscapedUnit(std::string_view text, std::size_t i) {
  char32_t unit = 0;
  for (std::size_t k = i + 2; k < i + 6; ++k) {
    const char c = text[k];
    const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    unit = (unit << 4) | static_cast<char32_t>(digit);
  }
  return unit;
}

bool Forbidden(char32_t code, bool inAttribute) {
  if (code == '\t' || code == '\n') return inAttribute;
  return code < 0x20 || code == 0xFFFE || code == 0xFFFF;
}

void AppendEscape(std::string& out, char32_t unit) {
  static constexpr char digits[] = "0123456789ABCDEF";
  out += "_x";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(digits[(unit >> shift) & 0xF]);
  out.push_back('_');
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = DecodeAt(text, i);
    if (d.length == 0) {
      AppendUtf8(out, replacement);
      ++i;
    } else {
      out.append(text.substr(i, d.length));
      i += d.length;
    }
  }
  return out;
}

std::string EncodeXmlText(std::string_view text, bool inAttribute) {
  const std::string valid = ValidUtf8(text);
  std::string out;
  out.reserve(valid.size());
  for (std::size_t i = 0; i < valid.size();) {
    const Decoded d = DecodeAt(valid, i);
    if (Forbidden(d.code, inAttribute)) {
      AppendEscape(out, d.code);
    } else if (IsEscapeAt(valid, i) || (IsEscapeHeadAt(valid, i) && i + 6 < valid.size() &&
                                        Forbidden(DecodeAt(valid, i + 6).code, inAttribute))) {
      // A literal "_xHHHH" before an underscore, or before a character written as an escape
      // (which begins with one), would read back as an escape: its own underscore is escaped.
      AppendEscape(out, '_');
    } else {
      out.append(valid, i, d.length);
    }
    i += d.length;
  }
  return out;
}

std::string DecodeXmlText(std::string_view text) {
  if (text.find("_x") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (!IsEscapeAt(text, i)) {
      out.push_back(text[i++]);
      continue;
    }
    char32_t code = EscapedUnit(text, i);
    i += 7;
    if (code >= 0xD800 && code <= 0xDBFF && IsEscapeAt(text, i)) {
      const char32_t low = EscapedUnit(text, i);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        i += 7;
      }
    }
    AppendUtf8(out, code >= 0xD800 && code <= 0xDFFF ? replacement : code);
  }
  return out;
}

}  // namespace orvandel::store
