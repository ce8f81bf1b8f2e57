#include "app/figures/svg_text.h"

#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>
#include <array>

namespace orvandel::app {

namespace {

// Windows-1252 at 0x80-0x9F; the five unassigned codes keep their Latin-1 control values.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  const QString text = decoder(bytes);
  return !decoder.hasError();
}

}  // namespace

QByteArray SvgAsUtf8(const QByteArray& svg) {
  if (IsUtf8(svg)) return svg;
  QString text;
  text.reserve(svg.size());
  for (char byte : svg) {
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x80 && code < 0xA0) {
      text.append(QChar(windows1252High[code - 0x80]));
    } else {
      text.append(QChar(static_cast<char16_t>(code)));
    }
  }
  static const QRegularExpression declared(R"(^(\s*<\?xml[^>]*encoding\s*=\s*)(["'])[^"']*\2)");
  text.replace(declared, QStringLiteral("\\1\\2UTF-8\\2"));
  return text.toUtf8();
}

QByteArray WithoutOutsideReferences(const QByteArray& svg) {
  // Every attribute ending in "href", whatever its prefix, with its value in either quotes.
  static const QRegularExpression link(R"(href\s*=\s*("[^"]*"|'[^']*'))");
  const QString text = QString::fromUtf8(svg);
  QString kept;
  kept.reserve(text.size());
  qsizetype from = 0;
  QRegularExpressionMatchIterator links = link.globalMatch(text);
  while (links.hasNext()) {
    const QRegularExpressionMatch found = links.next();
    const QStringView value = found.capturedView(1).mid(1, found.capturedLength(1) - 2);
    if (value.startsWith(u"data:") || value.startsWith(u'#')) continue;
    kept += QStringView(text).mid(from, found.capturedStart(1) + 1 - from);
    kept += found.captured(1).back();
    from = found.capturedEnd(1);
  }
  kept += QStringView(text).mid(from);
  return kept.toUtf8();
}

}  // namespace orvandel::app
