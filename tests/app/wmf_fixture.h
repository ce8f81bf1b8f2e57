// A tiny Windows Metafile written by the tests: a placeable header, a rectangle and one line of
// text in the metafile's 8-bit encoding, so that a figure file can be shown and its accented
// text checked.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace orvandel::app::testing {

inline void PutWord(QByteArray& bytes, std::uint16_t word) {
  bytes.append(static_cast<char>(word & 0xFF));
  bytes.append(static_cast<char>(word >> 8));
}

inline void PutLong(QByteArray& bytes, std::uint32_t value) {
  PutWord(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
  PutWord(bytes, static_cast<std::uint16_t>(value >> 16));
}

// One record: size in words, function, then its parameters.
inline QByteArray Record(std::uint16_t function, std::initializer_list<std::int16_t> words,
                         const QByteArray& raw = {}) {
  QByteArray body;
  for (std::int16_t w : words) PutWord(body, static_cast<std::uint16_t>(w));
  body += raw;
  QByteArray record;
  PutLong(record, static_cast<std::uint32_t>((6 + body.size()) / 2));
  PutWord(record, function);
  return record + body;
}

// A 1000 x 1000 unit figure with a framed rectangle and the text (Latin-1) at its middle.
inline QByteArray MetafileWithText(const QByteArray& latin1Text) {
  QByteArray font;
  for (std::int16_t w : {-100, 0, 0, 0, 400}) PutWord(font, static_cast<std::uint16_t>(w));
  font += QByteArray(8, '\0');
  font += QByteArray("Arial\0\0\0", 8);
  QByteArray text = latin1Text;
  if (text.size() % 2) text.append('\0');
  QByteArray place;
  PutWord(place, 500);  // y
  PutWord(place, 200);  // x

  std::vector<QByteArray> records = {
      Record(0x020B, {0, 0}),                // window origin
      Record(0x020C, {1000, 1000}),          // window extent
      Record(0x02FA, {0, 10, 0, 0, 0}),      // black pen
      Record(0x012D, {0}),                   // select it
      Record(0x041B, {900, 900, 100, 100}),  // rectangle
      Record(0x02FB, {}, font),              // font
      Record(0x012D, {1}),                   // select it
      Record(0x0521, {static_cast<std::int16_t>(latin1Text.size())}, text + place),  // text
      Record(0x0000, {}),                                                            // end
  };
  QByteArray body;
  std::size_t largest = 0;
  for (const QByteArray& r : records) {
    body += r;
    largest = std::max<std::size_t>(largest, static_cast<std::size_t>(r.size()) / 2);
  }
  QByteArray header;
  PutWord(header, 1);
  PutWord(header, 9);
  PutWord(header, 0x300);
  PutLong(header, static_cast<std::uint32_t>((18 + body.size()) / 2));
  PutWord(header, 2);
  PutLong(header, static_cast<std::uint32_t>(largest));
  PutWord(header, 0);

  QByteArray placeable;
  PutLong(placeable, 0x9AC6CDD7);
  for (std::uint16_t w : {0, 0, 0, 1000, 1000, 1440}) PutWord(placeable, w);
  PutLong(placeable, 0);
  std::uint16_t checksum = 0;
  for (int i = 0; i < placeable.size(); i += 2) {
    checksum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(placeable[i]) |
                                           (static_cast<unsigned char>(placeable[i + 1]) << 8));
  }
  PutWord(placeable, checksum);
  return placeable + header + body;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace orvandel::app::testing
