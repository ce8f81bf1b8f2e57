#include "app/shell/navigator_bar.h"

#include <QFontMetricsF>
#include <algorithm>

namespace orvandel::app {

namespace {

QToolButton* MakeMoveButton(NavigatorBar* bar, const char* text, const char* name,
                            common::RecordNavigator& navigator, common::NavigatorMove move) {
  auto* button = new QToolButton(bar);
  button->setText(QString::fromLatin1(text));
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoRaise(false);
  QObject::connect(button, &QToolButton::clicked, button, [bar, &navigator, move]() {
    navigator.Move(move);
    if (bar->onMoved) bar->onMoved();
  });
  return button;
}

}  // namespace

NavigatorBar::NavigatorBar(common::RecordNavigator& navigator, QWidget* parent)
    : QWidget(parent), navigator_(navigator) {
  setAutoFillBackground(true);
  first_ = MakeMoveButton(this, "|<", "First", navigator, common::NavigatorMove::First);
  previous_ = MakeMoveButton(this, "<", "Previous", navigator, common::NavigatorMove::Previous);
  next_ = MakeMoveButton(this, ">", "Next", navigator, common::NavigatorMove::Next);
  last_ = MakeMoveButton(this, ">|", "Last", navigator, common::NavigatorMove::Last);
  caption_ = new QLabel(this);
  caption_->setObjectName(QStringLiteral("Caption"));
  caption_->setTextFormat(Qt::PlainText);
  caption_->setAlignment(Qt::AlignCenter);
  caption_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Refresh();
}

void NavigatorBar::Refresh() {
  caption_->setText(QString::fromStdString(navigator_.Caption()));
  const QString where =
      navigator_.rowCount > 0 && navigator_.currentRow >= 0
          ? QStringLiteral("Fila %1 de %2").arg(navigator_.currentRow + 1).arg(navigator_.rowCount)
          : QStringLiteral("Sin filas");
  setToolTip(where);
  FitCaption();
}

void NavigatorBar::FitCaption() {
  if (!placed_) return;  // measured against a place it does not have yet
  QFont font = this->font();
  if (font.pointSizeF() <= 0.0) return;  // a font set in pixels keeps its size
  const double room = caption_->contentsRect().width() - 4.0;
  const double smallest = font.pointSizeF() * 0.75;
  while (font.pointSizeF() > smallest &&
         QFontMetricsF(font).horizontalAdvance(caption_->text()) > room) {
    font.setPointSizeF(font.pointSizeF() - 0.25);
  }
  caption_->setFont(font);
}

QToolButton* NavigatorBar::MoveButton(common::NavigatorMove move) const {
  switch (move) {
    case common::NavigatorMove::First:
      return first_;
    case common::NavigatorMove::Previous:
      return previous_;
    case common::NavigatorMove::Next:
      return next_;
    case common::NavigatorMove::Last:
      return last_;
  }
  return nullptr;
}

void NavigatorBar::resizeEvent(QResizeEvent*) {
  const int h = height();
  const int w = std::max(h, std::min(h * 3 / 2, width() / 8));
  first_->setGeometry(0, 0, w, h);
  previous_->setGeometry(w, 0, w, h);
  caption_->setGeometry(2 * w, 0, std::max(0, width() - 4 * w), h);
  next_->setGeometry(width() - 2 * w, 0, w, h);
  last_->setGeometry(width() - w, 0, w, h);
  placed_ = true;
  FitCaption();
}

}  // namespace orvandel::app
