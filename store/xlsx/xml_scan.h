// One pass over the XML of a workbook part, without building its tree: start tags with their
// attributes, end tags and text are handed to a handler as they come. The scanner takes only
// plain UTF-8 XML (a declaration, elements, attributes, text with the predefined entities and
// character references, comments and CDATA sections) and gives up on anything else (a DOCTYPE,
// a processing instruction, another encoding, a NUL, "<" inside a comment, a CDATA section or an
// attribute value, text beside the root element, a name or character it does not expect), so
// that such a part is left to the tree reader, which decides as it always did. It counts the
// elements as they open, against the bounds of a sheet.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace orvandel::store {

enum class ScanEnd : std::uint8_t { Done, GaveUp, TooLarge, Paused };

struct XmlAttribute {
  std::string_view name;
  std::string_view raw;  // as written between the quotes
  bool plain = true;     // it holds no reference and no tab or line break: raw is its value
};

// The first attribute of that exact name, or nullptr.
const XmlAttribute* FindAttribute(const std::vector<XmlAttribute>& attributes,
                                  std::string_view name);

// Appends the text a reader sees in a run of character data: the predefined entities and the
// character references replaced, a line break written as CR LF or CR read as LF; an ampersand
// that begins no entity stays as it is. False for a reference to NUL, to a surrogate or beyond
// U+10FFFF. A CDATA section only has its line breaks read.
bool AppendElementText(std::string& out, std::string_view raw, bool cdata);
// The same for an attribute value, whose tabs and line breaks are read as blanks.
bool AppendAttributeText(std::string& out, std::string_view raw);

// Element counts within which a part is scanned; beyond any, the scan ends TooLarge.
struct ScanBounds {
  long elements = 0;
  long rows = 0;   // "row" elements
  long cells = 0;  // "c" elements
  long items = 0;  // "si" elements
};

// Handler: bool Start(std::string_view name, std::string_view local,
// const std::vector<XmlAttribute>&), bool End(), bool Text(std::string_view raw, bool cdata)
// (false from any gives up the scan), and bool Pause() for Run's pause.
template <typename Handler>
class XmlScan {
 public:
  XmlScan(std::string_view xml, const ScanBounds& bounds, Handler& handler)
      : xml_(xml), bounds_(bounds), handler_(handler) {}

  // The whole part. With mayPause, the scan stops (Paused) at the first tag, between the children
  // of the root's child, where the handler's Pause() holds; Position() and Open() then tell where.
  ScanEnd Run(bool mayPause = false) {
    if (std::memchr(xml_.data(), 0, xml_.size()) != nullptr) return ScanEnd::GaveUp;
    if (xml_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
    if (xml_.substr(at_, 5) == "<?xml" && !Declaration()) return ScanEnd::GaveUp;
    if (!Misc()) return ScanEnd::GaveUp;
    if (at_ >= xml_.size() || xml_[at_] != '<') return ScanEnd::GaveUp;
    open_.clear();
    const ScanEnd end = Walk(std::string_view::npos, mayPause);
    return end == ScanEnd::Done ? Epilogue() : end;
  }
  // A stretch of a part that Run paused in: from the tag at `from`, inside the elements `open`,
  // up to `to`, where a tag inside the same elements must start (Done), or with `to` npos, to
  // the end of the part. The text given may end at `to`: nothing after it is read.
  ScanEnd RunStretch(std::size_t from, std::size_t to, std::vector<std::string_view> open) {
    if (from > xml_.size() || std::memchr(xml_.data() + from, 0, xml_.size() - from) != nullptr)
      return ScanEnd::GaveUp;
    at_ = from;
    open_ = std::move(open);
    const ScanEnd end = Walk(to, false);
    return end == ScanEnd::Done && to == std::string_view::npos ? Epilogue() : end;
  }
  std::size_t Position() const { return at_; }
  const std::vector<std::string_view>& Open() const { return open_; }
  const ScanBounds& Counts() const { return counts_; }

 private:
  static bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  // By byte: 1 may start a name, 2 may stand inside one (letters, "_", ":" and every byte of a
  // multibyte character; digits, "-" and "." after the first).
  static constexpr auto nameBytes = [] {
    std::array<std::uint8_t, 256> table{};
    for (int u = 0; u < 256; ++u) {
      const bool start =
          (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
      const bool inside = start || (u >= '0' && u <= '9') || u == '-' || u == '.';
      table[static_cast<std::size_t>(u)] =
          static_cast<std::uint8_t>((start ? 1 : 0) | (inside ? 2 : 0));
    }
    return table;
  }();
  static bool NameStart(char c) { return (nameBytes[static_cast<unsigned char>(c)] & 1) != 0; }
  static bool NameChar(char c) { return (nameBytes[static_cast<unsigned char>(c)] & 2) != 0; }
  void SkipSpace() {
    while (at_ < xml_.size() && Space(xml_[at_])) ++at_;
  }
  bool Name(std::string_view& name) {
    std::string_view local;
    return Name(name, local);
  }
  bool Name(std::string_view& name, std::string_view& local) {
    const std::size_t start = at_;
    if (at_ >= xml_.size() || !NameStart(xml_[at_])) return false;
    std::size_t localStart = start;
    for (; at_ < xml_.size() && NameChar(xml_[at_]); ++at_) {
      if (xml_[at_] == ':' && localStart == start) localStart = at_ + 1;
    }
    name = xml_.substr(start, at_ - start);
    local = xml_.substr(localStart, at_ - localStart);
    return true;
  }
  // Where the next `c` lies from at_, or the end of the text.
  std::size_t Next(char c) const {
    const char* p = xml_.data() + at_;
    const char* end = xml_.data() + xml_.size();
    // Most runs between tags are short: a plain loop, then memchr for a long one.
    for (int i = 0; i < 32 && p < end; ++i, ++p) {
      if (*p == c) return static_cast<std::size_t>(p - xml_.data());
    }
    const void* found = p < end ? std::memchr(p, c, static_cast<std::size_t>(end - p)) : nullptr;
    return found == nullptr
               ? xml_.size()
               : static_cast<std::size_t>(static_cast<const char*>(found) - xml_.data());
  }
  // The body up to `close`, which must hold no "<"; at_ moves past close.
  bool SkipTo(std::string_view close) {
    const std::size_t end = xml_.find(close, at_);
    if (end == std::string_view::npos) return false;
    if (std::memchr(xml_.data() + at_, '<', end - at_) != nullptr) return false;
    at_ = end + close.size();
    return true;
  }
  // Whitespace and comments, before and after the root element.
  bool Misc() {
    for (;;) {
      SkipSpace();
      if (xml_.substr(at_, 4) != "<!--") return true;
      at_ += 4;
      if (!SkipTo("-->")) return false;
    }
  }
  // Attributes up to the end of the tag, "/>" (empty) or ">"; in the declaration, "?>".
  bool Attributes(bool& empty, bool declaration = false) {
    attributes_.clear();
    for (;;) {
      const bool spaced = at_ < xml_.size() && Space(xml_[at_]);
      SkipSpace();
      if (at_ >= xml_.size()) return false;
      const char c = xml_[at_];
      const bool closes = at_ + 1 < xml_.size() && xml_[at_ + 1] == '>';
      if (declaration) {
        if (c == '?' && closes) {
          at_ += 2;
          return true;
        }
      } else if (c == '>') {
        ++at_;
        empty = false;
        return true;
      } else if (c == '/' && closes) {
        at_ += 2;
        empty = true;
        return true;
      }
      XmlAttribute attribute;
      if (!spaced || !Name(attribute.name)) return false;
      SkipSpace();
      if (at_ >= xml_.size() || xml_[at_] != '=') return false;
      ++at_;
      SkipSpace();
      if (at_ >= xml_.size() || (xml_[at_] != '"' && xml_[at_] != '\'')) return false;
      const char quote = xml_[at_++];
      std::size_t end = at_;
      for (; end < xml_.size() && xml_[end] != quote; ++end) {
        const char v = xml_[end];
        if (v == '<' || (declaration && (v == '>' || v == '?'))) return false;
        if (v == '&' || v == '\r' || v == '\n' || v == '\t') attribute.plain = false;
      }
      if (end >= xml_.size()) return false;
      attribute.raw = xml_.substr(at_, end - at_);
      at_ = end + 1;
      attributes_.push_back(attribute);
    }
  }
  // "<?xml" with its attributes, in UTF-8 when it names an encoding.
  bool Declaration() {
    at_ += 5;
    bool empty = false;
    if (at_ >= xml_.size() || !Space(xml_[at_]) || !Attributes(empty, true)) return false;
    if (const XmlAttribute* encoding = FindAttribute(attributes_, "encoding")) {
      std::string value;
      if (!AppendAttributeText(value, encoding->raw)) return false;
      for (char& c : value) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      if (value != "utf-8") return false;
    }
    return true;
  }
  bool Count(std::string_view local) {
    ++counts_.elements;
    if (local.size() == 1 && local[0] == 'c') ++counts_.cells;
    if (local == "row") ++counts_.rows;
    if (local == "si") ++counts_.items;
    return counts_.elements <= bounds_.elements && counts_.rows <= bounds_.rows &&
           counts_.cells <= bounds_.cells && counts_.items <= bounds_.items;
  }
  ScanEnd Epilogue() { return Misc() && at_ == xml_.size() ? ScanEnd::Done : ScanEnd::GaveUp; }

  // From the "<" at at_, the elements open kept in open_ (a stack rather than recursion, so any
  // depth is safe), until the root element ends (Done), the tag at stopAt, or a pause.
  ScanEnd Walk(std::size_t stopAt, bool mayPause) {
    const std::size_t stopDepth = open_.size();
    for (;;) {
      const std::size_t lt = Next('<');
      if (lt > at_ && !handler_.Text(xml_.substr(at_, lt - at_), false)) return ScanEnd::GaveUp;
      if (lt == stopAt) {
        at_ = lt;
        return open_.size() == stopDepth ? ScanEnd::Done : ScanEnd::GaveUp;
      }
      if (lt >= xml_.size()) return ScanEnd::GaveUp;
      if (mayPause && open_.size() == 2 && handler_.Pause()) {
        at_ = lt;
        return ScanEnd::Paused;
      }
      at_ = lt + 1;
      if (at_ >= xml_.size()) return ScanEnd::GaveUp;
      const char next = xml_[at_];
      if (next == '/') {
        ++at_;
        std::string_view closing;
        if (open_.empty() || !Name(closing) || closing != open_.back()) return ScanEnd::GaveUp;
        SkipSpace();
        if (at_ >= xml_.size() || xml_[at_] != '>') return ScanEnd::GaveUp;
        ++at_;
        open_.pop_back();
        if (!handler_.End()) return ScanEnd::GaveUp;
        if (open_.empty()) return ScanEnd::Done;
      } else if (next == '!') {
        if (xml_.substr(at_, 3) == "!--") {
          at_ += 3;
          if (!SkipTo("-->")) return ScanEnd::GaveUp;
        } else if (xml_.substr(at_, 8) == "![CDATA[") {
          at_ += 8;
          const std::size_t start = at_;
          if (!SkipTo("]]>") || !handler_.Text(xml_.substr(start, at_ - 3 - start), true))
            return ScanEnd::GaveUp;
        } else {
          return ScanEnd::GaveUp;
        }
        if (open_.empty()) return ScanEnd::GaveUp;
      } else {
        std::string_view name;
        std::string_view local;
        if (!Name(name, local)) return ScanEnd::GaveUp;
        if (at_ >= xml_.size() || !(Space(xml_[at_]) || xml_[at_] == '/' || xml_[at_] == '>'))
          return ScanEnd::GaveUp;
        if (!Count(local)) return ScanEnd::TooLarge;
        bool empty = false;
        if (!Attributes(empty) || !handler_.Start(name, local, attributes_)) return ScanEnd::GaveUp;
        if (!empty) {
          open_.push_back(name);
        } else if (!handler_.End()) {
          return ScanEnd::GaveUp;
        } else if (open_.empty()) {
          return ScanEnd::Done;
        }
      }
    }
  }

  std::string_view xml_;
  std::size_t at_ = 0;
  ScanBounds bounds_;
  ScanBounds counts_;
  Handler& handler_;
  std::vector<XmlAttribute> attributes_;
  std::vector<std::string_view> open_;
};

}  // namespace orvandel::store
