#include "app/shell/caption_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "app/shell/caption_wrap.h"

namespace orvandel::app {

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAutoFillBackground(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QStringList CaptionLabel::Lines() const {
  const QFontMetricsF metrics(font());
  return WrapCaption(text(), contentsRect().width(),
                     [&metrics](const QString& piece) { return metrics.horizontalAdvance(piece); });
}

namespace {

struct Layout {
  QFont font;
  QStringList lines;
  double spacing = 0.0;
  bool fits = false;
};

// The caption wrapped in the given font, with lines set closer, down to a little more than the
// height of a capital, when that keeps them inside the rectangle (a two-line caption in a label
// one box high).
Layout LayOut(const QString& caption, const QFont& font, const QRect& area) {
  const QFontMetricsF metrics(font);
  Layout layout{font, {}, metrics.lineSpacing(), false};
  layout.lines = WrapCaption(caption, area.width(), [&metrics](const QString& piece) {
    return metrics.horizontalAdvance(piece);
  });
  const double textHeight = metrics.ascent() + metrics.descent();
  if (layout.lines.size() > 1) {
    const double room = (area.height() - textHeight) / (layout.lines.size() - 1);
    if (room < layout.spacing) layout.spacing = std::max(room, metrics.capHeight() * 1.3);
  }
  layout.fits = textHeight + layout.spacing * (layout.lines.size() - 1) <= area.height() + 1.0;
  return layout;
}

}  // namespace

void CaptionLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  const QRect area = contentsRect();
  painter.setClipRect(area);
  if (!drawn_.valid || drawn_.text != text() || drawn_.area != area ||
      drawn_.dpi != logicalDpiY() || !(drawn_.labelFont == font())) {
    // The fonts at hand run a little wider than the ones the windows were laid out for, so a
    // short caption may wrap into more lines than its label holds ("Ancho zona" in a label one
    // line high). Such a caption is drawn a little smaller, down to four fifths of its size, when
    // that makes it fit; otherwise it keeps its size and is cut at the bottom.
    Layout layout = LayOut(text(), font(), area);
    const double size = font().pointSizeF();
    for (double scale : {0.9, 0.8}) {
      if (layout.fits || size <= 0.0) break;
      QFont smaller = font();
      smaller.setPointSizeF(size * scale);
      Layout tried = LayOut(text(), smaller, area);
      if (tried.fits) layout = tried;
    }
    drawn_ = {text(), font(), area, logicalDpiY(), layout.font, layout.lines, layout.spacing, true};
  }
  painter.setFont(drawn_.font);
  const QFontMetricsF metrics(drawn_.font);
  double baseline = area.top() + metrics.ascent();
  for (const QString& line : drawn_.lines) {
    if (baseline - metrics.ascent() > area.bottom()) break;
    painter.drawText(QPointF(area.left(), baseline), line);
    baseline += drawn_.spacing;
  }
}

}  // namespace orvandel::app
