#include "app/plots/plot_window.h"

#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <filesystem>
#include <string>

#include "app/plots/plot_export.h"
#include "app/plots/plot_painter.h"
#include "ui/natural/standard_step_plot.h"
#include "ui/shared/notices.h"
#include "ui/shared/plot_dxf.h"
#include "ui/shared/rating_curve.h"
#include "ui/shared/table_export.h"
#include "ui/shared/window_base.h"

namespace orvandel::app {

PlotView::PlotView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setMinimumSize(320, 200);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotView::SetPlot(std::optional<ui::PlotModel> plot) {
  plot_ = std::move(plot);
  update();
}

void PlotView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  PaintPlot(painter, QRectF(rect()), plot_ ? &*plot_ : nullptr);
}

void PlotView::mouseMoveEvent(QMouseEvent* event) {
  if (onReadout) onReadout(plot_ ? Readout(*plot_, QRectF(rect()), event->position()) : QString());
}

void PlotView::leaveEvent(QEvent*) {
  if (onReadout) onReadout(QString());
}

PlotWindow::PlotWindow(const ui::PlotSource& source, const QString& windowTitle, QWidget* parent)
    : QMainWindow(parent), source_(source) {
  setWindowFlag(Qt::Window);
  setObjectName(QStringLiteral("plotWindow"));
  title_ = QStringLiteral("Gráfico — %1").arg(windowTitle);
  setWindowTitle(title_);
  view_ = new PlotView(this);
  view_->setObjectName(QStringLiteral("plotView"));
  setCentralWidget(view_);
  readout_ = new QLabel(this);
  readout_->setObjectName(QStringLiteral("readout"));
  statusBar()->addWidget(readout_, 1);
  view_->onReadout = [this](const QString& text) { readout_->setText(text); };

  QMenu* file = menuBar()->addMenu(QStringLiteral("&Archivo"));
  const struct {
    const char* name;
    QString text, filter, suffix;
  } exports[] = {
      {"exportPng", QStringLiteral("Exportar como &PNG…"), QStringLiteral("Imagen PNG (*.png)"),
       QStringLiteral(".png")},
      {"exportSvg", QStringLiteral("Exportar como &SVG…"), QStringLiteral("Dibujo SVG (*.svg)"),
       QStringLiteral(".svg")},
      {"exportPdf", QStringLiteral("Exportar como P&DF…"), QStringLiteral("Documento PDF (*.pdf)"),
       QStringLiteral(".pdf")},
  };
  for (const auto& e : exports) {
    QAction* action = file->addAction(e.text);
    action->setObjectName(QString::fromLatin1(e.name));
    connect(action, &QAction::triggered, this,
            [this, filter = e.filter, suffix = e.suffix]() { AskAndExport(filter, suffix); });
  }
  exportDxf_ = file->addAction(QStringLiteral("Exportar &DXF…"));
  exportDxf_->setObjectName(QStringLiteral("exportDxf"));
  connect(exportDxf_, &QAction::triggered, this, [this]() { AskAndExportDxf(); });
  if (source_.Tabulates()) {
    QMenu* view = menuBar()->addMenu(QStringLiteral("&Ver"));
    ratingCurve_ = view->addAction(QStringLiteral("&Curva de descarga de la sección"));
    ratingCurve_->setObjectName(QStringLiteral("showRating"));
    ratingCurve_->setCheckable(true);
    connect(ratingCurve_, &QAction::toggled, this, [this](bool shown) {
      exportDxf_->setEnabled(!shown);
      Refresh();
    });
  }
  // A reach window's profile can show the standard step beside its own direct step.
  if (const auto* form = dynamic_cast<const common::Form*>(&source_);
      form != nullptr && ui::HasStandardStep(*form)) {
    QMenu* view = menuBar()->addMenu(QStringLiteral("&Ver"));
    standardStep_ = view->addAction(QStringLiteral("Paso &estándar"));
    standardStep_->setObjectName(QStringLiteral("showStandardStep"));
    standardStep_->setCheckable(true);
    connect(standardStep_, &QAction::toggled, this, [this]() { Refresh(); });
  }
  file->addSeparator();
  QAction* close = file->addAction(QStringLiteral("&Cerrar"));
  close->setShortcut(QKeySequence::Close);
  connect(close, &QAction::triggered, this, &QWidget::close);
  resize(960, 600);
  Refresh();
}

void PlotWindow::Refresh() {
  study_.reset();
  view_->SetPlot(Current());
  if (const auto* window = dynamic_cast<const ui::WindowBase*>(&source_); window != nullptr)
    ShowStale(!window->StaleResults().empty());
}

void PlotWindow::ShowStale(bool stale) {
  const QString title = stale ? title_ + QString::fromUtf8(ui::kStalePlotTitle.data(),
                                                           qsizetype(ui::kStalePlotTitle.size()))
                              : title_;
  if (windowTitle() != title) setWindowTitle(title);
}

void PlotWindow::ShowStudy(ui::PlotModel plot) {
  study_ = std::move(plot);
  view_->SetPlot(study_);
}

std::optional<ui::PlotModel> PlotWindow::Current() const {
  if (study_) return study_;
  if (standardStep_ != nullptr && standardStep_->isChecked()) {
    std::optional<ui::PlotModel> plot = source_.Plot();
    if (plot) plot = ui::WithStandardStep(dynamic_cast<const common::Form&>(source_), *plot);
    return plot;
  }
  if (ratingCurve_ == nullptr || !ratingCurve_->isChecked()) return source_.Plot();
  const std::optional<ui::RatingTable> table = source_.Rating();
  if (!table) return std::nullopt;
  return ui::RatingCurve(*table);
}

bool PlotWindow::Export(const QString& path, QSize size) const {
  PlotFormat format{};
  if (!FormatOfFile(path, format)) return false;
  const std::optional<ui::PlotModel>& plot = view_->Plot();
  return ExportPlot(plot ? &*plot : nullptr, path, format, size);
}

void PlotWindow::AskAndExport(const QString& filter, const QString& suffix) {
  QString path = QFileDialog::getSaveFileName(this, windowTitle(), QString(), filter);
  if (path.isEmpty()) return;
  if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
  if (!Export(path)) {
    QMessageBox::warning(this, windowTitle(), QStringLiteral("No se pudo escribir %1").arg(path));
  }
}

QString PlotWindow::ExportDxf(const QString& path) const {
  const std::optional<ui::PlotModel> plot = study_ ? study_ : source_.Plot();
  if (!plot) {
    return QStringLiteral(
        "La ventana aún no ha mostrado un resultado del que sacar el dibujo: ningún archivo "
        "escrito.");
  }
  const std::string dxf = ui::PlotDxf(*plot);
  const std::filesystem::path file(path.toStdString());
  const auto* window = dynamic_cast<const ui::WindowBase*>(&source_);
  return QString::fromStdString(window != nullptr ? ui::SaveWindowExport(*window, file, dxf)
                                                  : ui::SaveExport(file, dxf));
}

void PlotWindow::AskAndExportDxf() {
  if (!study_ && !source_.Plot()) {
    QMessageBox::information(this, windowTitle(), ExportDxf(QString()));
    return;
  }
  QString path = QFileDialog::getSaveFileName(this, windowTitle(), QString(),
                                              QStringLiteral("Dibujo DXF (*.dxf)"));
  if (path.isEmpty()) return;
  if (!path.endsWith(QStringLiteral(".dxf"), Qt::CaseInsensitive)) path += QStringLiteral(".dxf");
  const QString error = ExportDxf(path);
  if (!error.isEmpty()) QMessageBox::warning(this, windowTitle(), error);
}

}  // namespace orvandel::app
