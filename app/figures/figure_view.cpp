#include "app/figures/figure_view.h"

#include <QPainter>
#include <QSvgRenderer>

#include "app/figures/illustrations.h"

namespace orvandel::app {

FigureView::FigureView(FigureLibrary& library, QWidget* parent)
    : QFrame(parent), library_(library) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setAutoFillBackground(true);
}

void FigureView::ShowFigure(const std::string& figureName) {
  figureName_ = figureName;
  source_ = figureName.empty() ? FigureSource{} : library_.Find(figureName);
  setToolTip(source_.note);
  update();
}

void FigureView::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRectF area = contentsRect();
  painter.setClipRect(area);
  painter.setRenderHint(QPainter::Antialiasing);
  if (source_.drawing) {
    QSizeF size = source_.drawing->viewBoxF().size();
    size.scale(area.size(), Qt::KeepAspectRatio);
    const QRectF target(area.left() + (area.width() - size.width()) / 2,
                        area.top() + (area.height() - size.height()) / 2, size.width(),
                        size.height());
    source_.drawing->render(&painter, target);
  } else if (source_.illustration != Illustration::None) {
    DrawIllustration(painter, source_.illustration, area);
  }
}

}  // namespace orvandel::app
