// The plot window of one suite window: the plot model of its last result drawn to fill the
// window, the values under the pointer in the status bar, and export to PNG, SVG and PDF, and of
// the result's drawing to DXF for a CAD plan. Its window refreshes it after each request; before
// a first result it says there is nothing to draw.
#pragma once

#include <QMainWindow>
#include <QWidget>
#include <optional>

#include "ui/shared/plot_model.h"

class QAction;
class QLabel;

namespace orvandel::app {

class PlotView : public QWidget {
 public:
  explicit PlotView(QWidget* parent = nullptr);
  void SetPlot(std::optional<ui::PlotModel> plot);
  const std::optional<ui::PlotModel>& Plot() const { return plot_; }
  std::function<void(const QString&)> onReadout;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  std::optional<ui::PlotModel> plot_;
};

class PlotWindow : public QMainWindow {
 public:
  // source outlives the window (the window belongs to the suite window that owns the source).
  PlotWindow(const ui::PlotSource& source, const QString& windowTitle, QWidget* parent);

  // Takes the source's plot model afresh and redraws; a study shown gives way to it.
  void Refresh();
  // The title says " (datos anteriores)" while the window's results belong to inputs changed
  // since.
  void ShowStale(bool stale);
  // Draws a study run on a copy of the window's data (the profiles for several discharges, the
  // uncertainty band) until the next Refresh; its DXF is the study's drawing.
  void ShowStudy(ui::PlotModel plot);
  PlotView* View() const { return view_; }
  // Writes what the window shows; the format follows the file's ending. False, when it could
  // not be written.
  bool Export(const QString& path, QSize size = QSize(1600, 1000)) const;
  // The last result's plot as a DXF drawing in metres (never the rating curve, which is not
  // drawn in metres), written whole; "" when written, otherwise why not. The window's own
  // workbook is never replaced.
  QString ExportDxf(const QString& path) const;

 private:
  void AskAndExport(const QString& filter, const QString& suffix);
  void AskAndExportDxf();
  // What the window draws now: the result, or the rating curve of its section.
  std::optional<ui::PlotModel> Current() const;

  const ui::PlotSource& source_;
  QString title_;  // without the mark of earlier data
  PlotView* view_ = nullptr;
  QLabel* readout_ = nullptr;
  QAction* ratingCurve_ = nullptr;
  QAction* standardStep_ = nullptr;  // "Paso estándar" over a reach window's profile
  QAction* exportDxf_ = nullptr;
  std::optional<ui::PlotModel> study_;
};

}  // namespace orvandel::app
