#include "app/shell/box_fit.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace orvandel::app {

namespace {

// The width the box leaves its text: its inside less the frame and the margin a line edit keeps
// on each side of its text.
double TextRoom(const QLineEdit& box) {
  constexpr int lineEditMargin = 2;
  QStyleOptionFrame option;
  option.initFrom(&box);
  option.lineWidth =
      box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
  const QRect inside = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
  const QMargins margins = box.textMargins();
  return inside.width() - margins.left() - margins.right() - 2 * lineEditMargin;
}

}  // namespace

void FitBoxText(QLineEdit& box, const QFont& font) {
  QFont fitted = font;
  const QString text = box.text();
  const double room = TextRoom(box);
  if (!text.isEmpty() && room > 0) {
    double size = fitted.pointSizeF();
    while (size > smallestBoxPointSize && QFontMetricsF(fitted).horizontalAdvance(text) > room) {
      size = std::max(smallestBoxPointSize, size - 0.5);
      fitted.setPointSizeF(size);
    }
  }
  if (box.font() != fitted) box.setFont(fitted);
}

void ShowBoxText(QLineEdit& box, const QString& text, const QFont& font) {
  box.setText(text);
  FitBoxText(box, font);
  if (!box.hasFocus()) box.setCursorPosition(0);
}

}  // namespace orvandel::app
