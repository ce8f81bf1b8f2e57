// The drawing of a plot model: its labels and legend hide none of the lines and no label hides
// another, small values keep their digits, a reach of one section still shows, and elevations far
// from zero are drawn without the ticks running on for ever.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "app/plots/plot_export.h"
#include "app/plots/plot_painter.h"
#include "app/plots/plot_placement.h"
#include "common/numbers/number.h"
#include "ui/form1/form1_plot.h"
#include "ui/shared/profile_plot.h"

using namespace orvandel;
using namespace orvandel::app;

namespace {

const QSize kPicture(1600, 1000);

// A trapezoid B = 2, z = 1.5 with banks 1 m high, the water at yn and the critical level at yc.
ui::PlotModel Trapezoid(double yn, double yc) {
  ui::ChannelFigure f;
  f.section = {2.0, 1.5};
  f.h = 1.0;
  f.yn = yn;
  f.yc = yc;
  return ui::ChannelPlot(f);
}

// The same trapezoid 0.17 m over its banks, into a flood zone 20 m wide.
ui::PlotModel OverTheBanks() {
  ui::ChannelFigure f;
  f.section = {2.0, 1.5};
  f.h = 1.0;
  f.plain.floodWidth = 20.0;
  f.overflow = true;
  f.overDepth = 0.17;
  f.yn = 1.17;
  f.yc = 0.96;
  return ui::ChannelPlot(f);
}

// A mild reach of `count` sections 100 m apart, M1 all along but for the last ten (M2).
ui::PlotModel Reach(int count) {
  profile::ProfileState s;
  ui::ReachAbscissas x{};
  for (int k = 1; k <= count; ++k) {
    x[k] = 100.0 * (k - 1);
    const double bed = 110.0 - 0.05 * k;
    s.sections[k].elevation[1] = bed;
    s.sections[k].accepted = true;
    s.sections[k].bankfullHeight = 3.0;
    s.sectionDepth[k] = 1.6;
    s.sectionCriticalDepth[k] = 0.77;
    s.levelComputed[k] = true;
    s.profileLevel[k] = bed + 1.6 + 0.01 * k;
    s.profileType[k] = k > count - 10 ? profile::ProfileType::M2 : profile::ProfileType::M1;
  }
  return ui::ProfilePlot(s, x, count, false);
}

PixelLines Lines(const ui::PlotModel& plot, const PlotLayout& layout) {
  PixelLines lines;
  for (const ui::PlotSeries& series : plot.series) {
    std::vector<QPointF>& line = lines.emplace_back();
    for (const ui::PlotPoint& p : series.points) line.push_back(layout.ToPixel(p));
  }
  return lines;
}

QByteArray SvgOf(const ui::PlotModel& plot) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("p.svg"));
  if (!ExportPlot(&plot, path, PlotFormat::Svg, kPicture)) return {};
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class PlotPainterTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { common::SetDecimalSeparator('.'); }

  void textsHideNoLineAndNoOtherText() {
    const struct {
      const char* name;
      ui::PlotModel plot;
    } cases[] = {
        {"Yn and Yc a millimetre apart on the bed", Trapezoid(0.00168, 0.000634)},
        {"water over the banks into a flood zone", OverTheBanks()},
        {"a reach of 50 sections", Reach(50)},
    };
    for (const auto& c : cases) {
      const PlotLayout layout(c.plot, QRectF(QPointF(0, 0), kPicture));
      const PixelLines lines = Lines(c.plot, layout);
      QVERIFY2(!layout.Legend().isEmpty(), c.name);
      QVERIFY2(CoveredLength(lines, layout.Legend()) == 0.0, c.name);
      const std::vector<QRectF> labels = LabelBoxes(c.plot, layout);
      QCOMPARE(labels.size(), c.plot.annotations.size());
      for (std::size_t i = 0; i < labels.size(); ++i) {
        const QString where =
            QStringLiteral("%1: label %2").arg(QString::fromLatin1(c.name)).arg(i);
        QVERIFY2(layout.Frame().contains(labels[i]), qPrintable(where));
        QVERIFY2(CoveredLength(lines, labels[i]) == 0.0, qPrintable(where));
        QVERIFY2(!labels[i].intersects(layout.Legend()), qPrintable(where));
        for (std::size_t j = 0; j < i; ++j)
          QVERIFY2(!labels[i].intersects(labels[j]), qPrintable(where));
      }
    }
    // One label for each run of a curve type along the reach.
    QCOMPARE(Reach(50).annotations.size(), std::size_t{2});
  }

  // Where every corner of the frame holds a line, the legend stands beside the frame.
  void aLegendWithNoFreeCornerGoesBesideTheFrame() {
    ui::PlotModel plot;
    plot.series.push_back({"a", "Una diagonal", ui::SeriesRole::Ground, {{0, 0}, {10, 10}}});
    plot.series.push_back({"b", "La otra", ui::SeriesRole::Water, {{0, 10}, {10, 0}}});
    const PlotLayout layout(plot, QRectF(QPointF(0, 0), kPicture));
    QVERIFY(layout.Legend().left() > layout.Frame().right());
    QVERIFY(QRectF(QPointF(0, 0), kPicture).contains(layout.Legend()));
  }

  // A depth of a few millimetres reads with three significant digits, not as "0.00 m".
  void smallValuesKeepTheirDigits() {
    const QByteArray svg = SvgOf(Trapezoid(0.00168, 0.000634));
    QVERIFY(svg.contains("Yn = 0.00168 m"));
    QVERIFY(svg.contains("Yc = 0.000634 m"));
    QVERIFY(SvgOf(Trapezoid(0.5, 0.25)).contains("Yc = 0.25 m"));
  }

  // A reach of one section draws no line: its points are marked.
  void aReachOfOneSectionIsMarked() {
    const ui::PlotModel plot = Reach(1);
    const QImage image = PlotImage(&plot, kPicture);
    const PlotLayout layout(plot, QRectF(QPointF(0, 0), kPicture));
    const QPoint bed = layout.ToPixel(plot.series.front().points.front()).toPoint();
    QVERIFY(image.pixel(bed) != qRgb(255, 255, 255));
  }

  // Elevations of 1e17 m are 16 m apart as numbers: a tick step of 5 m adds nothing to them.
  void elevationsFarFromZeroAreDrawn() {
    ui::PlotModel plot;
    plot.equalScale = true;
    plot.series.push_back({"seccion",
                           "Sección",
                           ui::SeriesRole::Ground,
                           {{-4, 1e17 + 32}, {-1.75, 1e17}, {1.75, 1e17}, {4, 1e17 + 32}}});
    const QImage image = PlotImage(&plot, kPicture);
    QVERIFY(!image.isNull());
  }
};

QTEST_MAIN(PlotPainterTest)
#include "plot_painter_test.moc"
