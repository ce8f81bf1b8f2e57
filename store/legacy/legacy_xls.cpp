#include "store/legacy/legacy_xls.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "store/legacy/little_endian.h"
#include "store/legacy/ole2.h"
#include "store/xlsx/xml_text.h"

namespace orvandel::store {

namespace {

constexpr std::uint16_t recFormula = 0x0006;
constexpr std::uint16_t recEof = 0x000A;
constexpr std::uint16_t recFilePass = 0x002F;
constexpr std::uint16_t recContinue = 0x003C;
constexpr std::uint16_t recCodePage = 0x0042;
constexpr std::uint16_t recBoundSheet = 0x0085;
constexpr std::uint16_t recMulRk = 0x00BD;
constexpr std::uint16_t recRString = 0x00D6;
constexpr std::uint16_t recSst = 0x00FC;
constexpr std::uint16_t recLabelSst = 0x00FD;
constexpr std::uint16_t recNumber = 0x0203;
constexpr std::uint16_t recLabel = 0x0204;
constexpr std::uint16_t recBoolErr = 0x0205;
constexpr std::uint16_t recString = 0x0207;
constexpr std::uint16_t recRk = 0x027E;
constexpr std::uint16_t recBof = 0x0809;

double F64(std::string_view data, std::size_t at) {
  std::uint64_t bits = static_cast<std::uint64_t>(U32(data, at)) |
                       (static_cast<std::uint64_t>(U32(data, at + 4)) << 32);
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// An RK number: a 30-bit integer or the high 30 bits of a double, optionally divided by 100.
double RkValue(std::uint32_t rk) {
  double value = 0.0;
  if ((rk & 2) != 0) {
    value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  if ((rk & 1) != 0) value /= 100.0;
  return value;
}

// Characters of a BIFF8 string: one byte each (the low byte of UTF-16) or UTF-16LE.
void AppendChars(std::string& out, std::string_view bytes, bool wide) {
  if (!wide) {
    for (char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
    return;
  }
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    std::uint32_t unit = U16(bytes, i);
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      std::uint32_t low = U16(bytes, i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    if (unit >= 0xD800 && unit < 0xE000) unit = 0xFFFD;
    AppendUtf8(out, unit);
  }
}

// Text of a BIFF5 workbook, 8-bit in the workbook's code page.
class CodePage {
 public:
  void Set(std::uint16_t codePage) {
    switch (codePage) {
      case 367:
      case 1200:
      case 32769:
        name_ = "CP1252";  // ASCII, and the Latin-1 of old writers
        break;
      case 10000:
      case 32768:
        name_ = "MACINTOSH";
        break;
      default:
        name_ = "CP" + std::to_string(codePage);
    }
  }

  std::string ToUtf8(std::string_view bytes) const {
    std::string out;
    if (!Convert(name_, bytes, out) && !Convert("CP1252", bytes, out)) {
      out.clear();
      for (char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
    }
    return out;
  }

 private:
  static bool Convert(const std::string& from, std::string_view bytes, std::string& out) {
    iconv_t cd = iconv_open("UTF-8", from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out.clear();
    std::string input(bytes);
    char* in = input.data();
    std::size_t inLeft = input.size();
    char buffer[1024];
    bool ok = true;
    while (inLeft > 0) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      std::size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
        // A byte the code page does not define becomes the replacement character.
        out += "\xEF\xBF\xBD";
        ++in;
        --inLeft;
        if (errno != EILSEQ) ok = inLeft == 0;
      }
    }
    iconv_close(cd);
    return ok;
  }

  std::string name_ = "CP1252";
};

// A record's data joined with the data of the CONTINUE records that follow it, remembering where
// each continuation starts: a string's characters that run into a continuation restart there
// with a new flags byte.
class ContinuedData {
 public:
  void Append(std::string_view part) {
    if (!data_.empty()) starts_.push_back(data_.size());
    data_.append(part);
  }
  bool Has(std::size_t n) const { return pos_ + n <= data_.size(); }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(data_[pos_++]); }
  std::uint16_t Word() {
    std::uint16_t v = U16(data_, pos_);
    pos_ += 2;
    return v;
  }
  std::uint32_t Long() {
    std::uint32_t v = U32(data_, pos_);
    pos_ += 4;
    return v;
  }
  bool Skip(std::size_t n) {
    if (!Has(n)) return false;
    pos_ += n;
    return true;
  }
  bool AtStart() const { return std::binary_search(starts_.begin(), starts_.end(), pos_); }
  std::size_t NextStart() const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), pos_);
    return it == starts_.end() ? data_.size() : *it;
  }

  // A whole BIFF8 string with its header; false when the data ends inside it.
  bool ReadString(std::string& out) {
    if (!Has(3)) return false;
    std::size_t count = Word();
    std::uint8_t flags = Byte();
    std::size_t runs = 0;
    std::size_t extra = 0;
    if ((flags & 0x08) != 0) {
      if (!Has(2)) return false;
      runs = Word();
    }
    if ((flags & 0x04) != 0) {
      if (!Has(4)) return false;
      extra = Long();
    }
    bool wide = (flags & 0x01) != 0;
    out.clear();
    while (count > 0) {
      // Characters that go on in the next record start there with a flags byte of their own,
      // also when the header filled the record before.
      if (AtStart()) {
        if (!Has(1)) return false;
        wide = (Byte() & 0x01) != 0;
      }
      std::size_t width = wide ? 2 : 1;
      std::size_t available = (NextStart() - pos_) / width;
      std::size_t here = std::min(count, available);
      AppendChars(out, std::string_view(data_).substr(pos_, here * width), wide);
      pos_ += here * width;
      count -= here;
      // What is left must go on in the next record: a character split between two, or data
      // that ends inside the string, is damage.
      if (count > 0 && !AtStart()) return false;
    }
    return Skip(4 * runs) && Skip(extra);
  }

 private:
  std::string data_;
  std::vector<std::size_t> starts_;
  std::size_t pos_ = 0;
};

struct Record {
  std::uint16_t type = 0;
  std::string_view data;
};

class RecordReader {
 public:
  explicit RecordReader(std::string_view stream, std::size_t at = 0) : stream_(stream), pos_(at) {}
  // False at the end of the stream or at a record that runs past it.
  bool Next(Record& record) {
    if (pos_ + 4 > stream_.size()) return false;
    std::uint16_t length = U16(stream_, pos_ + 2);
    if (pos_ + 4 + length > stream_.size()) return false;
    record.type = U16(stream_, pos_);
    record.data = stream_.substr(pos_ + 4, length);
    pos_ += 4 + length;
    return true;
  }
  std::optional<Record> Peek() const {
    RecordReader copy = *this;
    Record record;
    if (!copy.Next(record)) return std::nullopt;
    return record;
  }

 private:
  std::string_view stream_;
  std::size_t pos_;
};

struct Globals {
  bool biff8 = false;
  CodePage codePage;
  std::vector<std::string> shared;
  std::vector<std::pair<std::string, std::uint32_t>> sheets;  // name, stream offset of its BOF
};

// A string of a cell or sheet name: BIFF5 has an 8- or 16-bit length and code-page bytes, BIFF8
// a length, a flags byte and single- or double-byte characters.
std::optional<std::string> ShortString(std::string_view data, std::size_t at, bool wideLength,
                                       const Globals& g) {
  std::size_t lengthBytes = wideLength ? 2 : 1;
  if (at + lengthBytes > data.size()) return std::nullopt;
  std::size_t count = wideLength ? U16(data, at) : static_cast<unsigned char>(data[at]);
  at += lengthBytes;
  if (!g.biff8) {
    if (at + count > data.size()) return std::nullopt;
    return g.codePage.ToUtf8(data.substr(at, count));
  }
  if (at + 1 > data.size()) return std::nullopt;
  std::uint8_t flags = static_cast<std::uint8_t>(data[at++]);
  if ((flags & 0x08) != 0) at += 2;
  if ((flags & 0x04) != 0) at += 4;
  bool wide = (flags & 0x01) != 0;
  std::size_t bytes = count * (wide ? 2 : 1);
  if (at > data.size() || bytes > data.size() - at) return std::nullopt;
  std::string out;
  AppendChars(out, data.substr(at, bytes), wide);
  return out;
}

LegacyStatus ReadGlobals(std::string_view stream, Globals& g) {
  RecordReader reader(stream);
  Record record;
  if (!reader.Next(record) || record.type != recBof || record.data.size() < 4)
    return LegacyStatus::NotWorkbook;
  std::uint16_t version = U16(record.data, 0);
  if (version == 0x0600) {
    g.biff8 = true;
  } else if (version != 0x0500) {
    return LegacyStatus::NotWorkbook;
  }
  if (U16(record.data, 2) != 0x0005) return LegacyStatus::NotWorkbook;
  while (reader.Next(record)) {
    switch (record.type) {
      case recEof:
        return LegacyStatus::Ok;
      case recFilePass:
        return LegacyStatus::Encrypted;
      case recCodePage:
        if (record.data.size() >= 2) g.codePage.Set(U16(record.data, 0));
        break;
      case recBoundSheet: {
        if (record.data.size() < 7) break;
        if (static_cast<unsigned char>(record.data[5]) != 0) break;  // charts, macros
        std::optional<std::string> name = ShortString(record.data, 6, false, g);
        if (name) g.sheets.emplace_back(std::move(*name), U32(record.data, 0));
        break;
      }
      case recSst: {
        if (!g.biff8 || record.data.size() < 8) break;
        ContinuedData sst;
        sst.Append(record.data.substr(8));
        std::uint32_t unique = U32(record.data, 4);
        while (std::optional<Record> next = reader.Peek()) {
          if (next->type != recContinue) break;
          reader.Next(record);
          sst.Append(record.data);
        }
        std::string text;
        for (std::uint32_t i = 0; i < unique && sst.ReadString(text); ++i) g.shared.push_back(text);
        break;
      }
      default:
        break;
    }
  }
  return LegacyStatus::NotWorkbook;
}

void PutNumber(SheetCells& sheet, int row, int column, double value) {
  if (std::isfinite(value)) sheet.cells[{row, column}] = Cell::Number(value);
}

void ReadSheet(std::string_view stream, std::uint32_t offset, const Globals& g, SheetCells& sheet) {
  if (offset >= stream.size()) return;
  RecordReader reader(stream, offset);
  Record record;
  if (!reader.Next(record) || record.type != recBof) return;
  int depth = 1;  // an embedded chart has BOF ... EOF of its own
  std::optional<std::pair<int, int>> pendingString;
  while (depth > 0 && reader.Next(record)) {
    std::string_view d = record.data;
    const int row = d.size() >= 4 ? U16(d, 0) : 0;
    const int column = d.size() >= 4 ? U16(d, 2) : 0;
    switch (record.type) {
      case recBof:
        ++depth;
        break;
      case recEof:
        --depth;
        break;
      case recNumber:
        if (depth == 1 && d.size() >= 14) PutNumber(sheet, row, column, F64(d, 6));
        break;
      case recRk:
        if (depth == 1 && d.size() >= 10) PutNumber(sheet, row, column, RkValue(U32(d, 6)));
        break;
      case recMulRk:
        if (depth == 1 && d.size() >= 6) {
          std::size_t count = (d.size() - 6) / 6;
          for (std::size_t i = 0; i < count; ++i)
            PutNumber(sheet, row, column + static_cast<int>(i), RkValue(U32(d, 4 + 6 * i + 2)));
        }
        break;
      case recLabel:
      case recRString:
        if (depth == 1 && d.size() >= 8) {
          if (std::optional<std::string> text = ShortString(d, 6, true, g))
            sheet.cells[{row, column}] = Cell::Text(std::move(*text));
        }
        break;
      case recLabelSst:
        if (depth == 1 && d.size() >= 10) {
          std::uint32_t index = U32(d, 6);
          if (index < g.shared.size()) sheet.cells[{row, column}] = Cell::Text(g.shared[index]);
        }
        break;
      case recBoolErr:
        if (depth == 1 && d.size() >= 8 && d[7] == 0)
          sheet.cells[{row, column}] = Cell::Number(d[6] != 0 ? 1.0 : 0.0);
        break;
      case recFormula:
        pendingString.reset();
        if (depth != 1 || d.size() < 14) break;
        if (U16(d, 12) != 0xFFFF) {
          PutNumber(sheet, row, column, F64(d, 6));
        } else if (d[6] == 0) {
          pendingString = std::make_pair(row, column);  // the text follows in a STRING record
        } else if (d[6] == 1) {
          sheet.cells[{row, column}] = Cell::Number(d[8] != 0 ? 1.0 : 0.0);
        }
        break;
      case recString:
        if (pendingString && depth == 1) {
          if (std::optional<std::string> text = ShortString(d, 0, true, g))
            sheet.cells[*pendingString] = Cell::Text(std::move(*text));
        }
        pendingString.reset();
        break;
      default:
        break;
    }
  }
}

}  // namespace

LegacyStatus ReadLegacyWorkbook(std::string_view file, std::vector<SheetCells>& sheets) {
  std::optional<std::string> stream = ReadCompoundStream(file, {"Workbook", "Book"});
  if (!stream) return LegacyStatus::NotWorkbook;
  Globals g;
  LegacyStatus status = ReadGlobals(*stream, g);
  if (status != LegacyStatus::Ok) return status;
  sheets.clear();
  for (const auto& [name, offset] : g.sheets) {
    SheetCells sheet;
    sheet.name = name;
    ReadSheet(*stream, offset, g, sheet);
    sheets.push_back(std::move(sheet));
  }
  return sheets.empty() ? LegacyStatus::NotWorkbook : LegacyStatus::Ok;
}

}  // namespace orvandel::store
