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
  // Only a text wider than the box is measured again in smaller types; an empty box or a text
  // that fits keeps the font it was given, measured in the face that font already holds.
  const QString text = box.text();
  const double room = text.isEmpty() ? 0.0 : TextRoom(box);
  if (!(room > 0) || QFontMetricsF(font).horizontalAdvance(text) <= room) {
    if (box.font() != font) box.setFont(font);
    return;
  }
  QFont fitted = font;
  double size = fitted.pointSizeF();
  while (size > smallestBoxPointSize && QFontMetricsF(fitted).horizontalAdvance(text) > room) {
    size = std::max(smallestBoxPointSize, size - 0.5);
    fitted.setPointSizeF(size);
  }
  if (box.font() != fitted) box.setFont(fitted);
}

void ShowBoxText(QLineEdit& box, const QString& text, const QFont& font) {
  box.setText(text);
  FitBoxText(box, font);
  if (!box.hasFocus()) box.setCursorPosition(0);
}

}  // namespace orvandel::app
