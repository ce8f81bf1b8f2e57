#include "app/caption_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "app/caption_wrap.h"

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

void CaptionLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::WindowText));
  const QRect area = contentsRect();
  painter.setClipRect(area);
  const QFontMetricsF metrics(font());
  const QStringList lines = Lines();
  // Lines are set closer, down to a little more than the height of a capital, when that keeps
  // them inside the rectangle (a two-line caption in a label one box high).
  double spacing = metrics.lineSpacing();
  if (lines.size() > 1) {
    const double room = (area.height() - metrics.ascent() - metrics.descent()) / (lines.size() - 1);
    if (room < spacing) spacing = std::max(room, metrics.capHeight() * 1.3);
  }
  double baseline = area.top() + metrics.ascent();
  for (const QString& line : lines) {
    if (baseline - metrics.ascent() > area.bottom()) break;
    painter.drawText(QPointF(area.left(), baseline), line);
    baseline += spacing;
  }
}

}  // namespace orvandel::app
