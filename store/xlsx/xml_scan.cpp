#include "store/xlsx/xml_scan.h"

#include "store/xlsx/xml_text.h"

namespace orvandel::store {

namespace {

bool HexDigit(char c, unsigned& value) {
  if (c >= '0' && c <= '9') {
    value = static_cast<unsigned>(c - '0');
  } else if ((c | ' ') >= 'a' && (c | ' ') <= 'f') {
    value = static_cast<unsigned>((c | ' ') - 'a' + 10);
  } else {
    return false;
  }
  return true;
}

// The entity or character reference at text[at] (an ampersand): how many bytes it takes and what
// it appends; 0 when it is none, so the ampersand stays as it is; false when it names a
// character no text may hold.
bool Reference(std::string_view text, std::size_t at, std::string& out, std::size_t& taken) {
  static constexpr std::pair<std::string_view, char> named[] = {
      {"&amp;", '&'}, {"&apos;", '\''}, {"&gt;", '>'}, {"&lt;", '<'}, {"&quot;", '"'}};
  taken = 0;
  const std::string_view rest = text.substr(at);
  for (const auto& [entity, c] : named) {
    if (rest.substr(0, entity.size()) == entity) {
      out.push_back(c);
      taken = entity.size();
      return true;
    }
  }
  if (rest.size() < 4 || rest[1] != '#') return true;
  const bool hex = rest[2] == 'x';
  std::size_t i = hex ? 3 : 2;
  const std::size_t first = i;
  char32_t code = 0;
  for (; i < rest.size() && rest[i] != ';'; ++i) {
    unsigned digit = 0;
    if (hex ? !HexDigit(rest[i], digit) : !(rest[i] >= '0' && rest[i] <= '9')) return true;
    if (!hex) digit = static_cast<unsigned>(rest[i] - '0');
    code = code * (hex ? 16 : 10) + digit;
    if (code > 0x10FFFF) return false;
  }
  if (i == first || i == rest.size()) return true;
  if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) return false;
  AppendUtf8(out, code);
  taken = i + 1;
  return true;
}

bool Plain(std::string_view raw, bool blanks) {
  for (const char c : raw) {
    if (c == '&' || c == '\r' || (blanks && (c == '\n' || c == '\t'))) return false;
  }
  return true;
}

bool AppendText(std::string& out, std::string_view raw, bool escapes, bool blanks) {
  if (Plain(raw, blanks)) {
    out.append(raw);
    return true;
  }
  for (std::size_t i = 0; i < raw.size();) {
    const char c = raw[i];
    if (c == '\r') {
      out.push_back(blanks ? ' ' : '\n');
      i += i + 1 < raw.size() && raw[i + 1] == '\n' ? 2 : 1;
    } else if (blanks && (c == '\n' || c == '\t')) {
      out.push_back(' ');
      ++i;
    } else if (escapes && c == '&') {
      std::size_t taken = 0;
      if (!Reference(raw, i, out, taken)) return false;
      if (taken == 0) out.push_back(c);
      i += taken == 0 ? 1 : taken;
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return true;
}

}  // namespace

const XmlAttribute* FindAttribute(const std::vector<XmlAttribute>& attributes,
                                  std::string_view name) {
  for (const XmlAttribute& attribute : attributes) {
    if (attribute.name == name) return &attribute;
  }
  return nullptr;
}

bool AppendElementText(std::string& out, std::string_view raw, bool cdata) {
  return AppendText(out, raw, !cdata, false);
}

bool AppendAttributeText(std::string& out, std::string_view raw) {
  return AppendText(out, raw, true, true);
}

}  // namespace orvandel::store
