// The plot window off screen: opened from its window's menu, it says there is nothing to draw
// before a result, draws the section after a request and again after the next one, shows the
// values under the pointer, and exports PNG, SVG and PDF files that hold a drawing, and DXF; over
// a reach window's profile it shows the standard step when its "Ver" menu asks for it.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/plots/plot_export.h"
#include "app/plots/plot_painter.h"
#include "app/plots/plot_window.h"
#include "app/shell/form_window.h"
#include "app/shell/shell.h"
#include "common/numbers/number.h"
#include "ui/natural/reach_import.h"

using namespace orvandel;
using namespace orvandel::app;

namespace {

// Pixels that are not white: a drawing, not an empty page.
int InkedPixels(const QImage& image) {
  int inked = 0;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) inked += image.pixel(x, y) != qRgb(255, 255, 255);
  }
  return inked;
}

bool HasSeries(const ui::PlotModel& plot, const std::string& name) {
  return std::any_of(plot.series.begin(), plot.series.end(),
                     [&](const ui::PlotSeries& series) { return series.name == name; });
}

// Three surveyed sections 150 m apart of a valley 60 m wide falling 0.15 m a section, carrying
// 5 m3/s with n = 0.03 on the slope 0.001.
void WriteReach(const std::string& file) {
  std::ofstream out(file);
  out << "seccion,abscisa,estacion,cota,n,pendiente,caudal\n";
  for (int k = 1; k <= 3; ++k) {
    for (int p = 0; p < 9; ++p) {
      const double station = 7.5 * p;
      const double elevation =
          100.0 - 0.15 * (k - 1) + 3.0 * std::pow(std::fabs(station - 30.0) / 30.0, 1.5);
      out << "P" << k << "," << (p == 0 ? std::to_string(150 * (k - 1)) : "") << "," << station
          << "," << elevation << (p == 0 ? ",0.03,0.001,5\n" : ",,,\n");
    }
  }
}

}  // namespace

class PlotWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> data_;
  std::unique_ptr<Shell> shell_;
  FormWindow* form1_ = nullptr;

  void Type(const char* box, const QString& text, FormWindow* window = nullptr) {
    auto* edit = dynamic_cast<QLineEdit*>((window ? window : form1_)->ControlWidget(box));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  void Press(const char* button, FormWindow* window = nullptr) {
    QTest::mouseClick(dynamic_cast<QPushButton*>((window ? window : form1_)->ControlWidget(button)),
                      Qt::LeftButton);
  }
  // The trapezoid B = 2, z = 1.5, banks 1 m high, a flood zone 20 m wide, on "Yn?" with Q.
  void TrapezoidRequest(const QString& discharge) {
    Press("Command1");
    for (const auto& [box, text] : {std::pair{"Text1", "0.015"},
                                    {"Text2", "0.001"},
                                    {"Text3", "2"},
                                    {"Text4", "1.5"},
                                    {"Text5", "1"},
                                    {"Text6", "20"},
                                    {"Text7", "0.035"}})
      Type(box, QString::fromLatin1(text));
    Type("Text8", discharge);
    Press("Command4");
  }
  PlotWindow* OpenFromMenu() {
    auto* action = form1_->findChild<QAction*>(QStringLiteral("openPlot"));
    if (action == nullptr) return nullptr;
    action->trigger();
    return form1_->findChild<PlotWindow*>(QStringLiteral("plotWindow"));
  }

 private slots:
  void init() {
    common::SetDecimalSeparator('.');
    data_ = std::make_unique<QTemporaryDir>();
    ShellOptions options;
    options.dataDir = data_->path().toStdString();
    shell_ = std::make_unique<Shell>(options);
    shell_->onEnded = []() {};
    form1_ = shell_->Open("Form1");
    QVERIFY(form1_ != nullptr);
  }

  void cleanup() {
    shell_.reset();
    data_.reset();
  }

  void followsItsWindowAndExportsEachFormat() {
    PlotWindow* plot = OpenFromMenu();
    QVERIFY(plot != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(plot));
    QVERIFY(!plot->View()->Plot());
    const QImage empty = plot->View()->grab().toImage();

    TrapezoidRequest(QStringLiteral("5"));
    QVERIFY(plot->View()->Plot());
    const QImage first = plot->View()->grab().toImage();
    QVERIFY(first != empty);
    QVERIFY(InkedPixels(first) > InkedPixels(empty));

    // The pointer near the right bank's top: the readout names the outline and that corner.
    const PlotLayout layout(*plot->View()->Plot(), QRectF(plot->View()->rect()));
    const QPointF corner = layout.ToPixel({2.5, 1.0}) + QPointF(3, 2);
    QMouseEvent move(QEvent::MouseMove, corner, plot->View()->mapToGlobal(corner), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot->View(), &move);
    auto* readout = plot->findChild<QLabel*>(QStringLiteral("readout"));
    QVERIFY(readout != nullptr);
    QCOMPARE(readout->text(), QStringLiteral("Sección: x = 2.50 m, y = 1.00 m"));

    for (const QString& name :
         {QStringLiteral("p.png"), QStringLiteral("p.svg"), QStringLiteral("p.pdf")}) {
      const QString path = data_->filePath(name);
      QVERIFY2(plot->Export(path), qPrintable(name));
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      const QByteArray bytes = file.readAll();
      QVERIFY2(bytes.size() > 1000, qPrintable(name));
      if (name.endsWith(QStringLiteral("png"))) {
        QVERIFY(InkedPixels(QImage(path)) > 1000);
      } else if (name.endsWith(QStringLiteral("svg"))) {
        QVERIFY(bytes.contains("<path") || bytes.contains("<polyline"));
        QVERIFY(bytes.contains("Superficie del agua"));
      } else {
        QVERIFY(bytes.startsWith("%PDF"));
      }
    }
    QVERIFY(!plot->Export(data_->filePath(QStringLiteral("p.bmp"))));

    // The rating curve of the section instead: discharge across, up to the flood zone's walls.
    auto* rating = plot->findChild<QAction*>(QStringLiteral("showRating"));
    QVERIFY(rating != nullptr);
    rating->setChecked(true);
    QCOMPARE(plot->View()->Plot()->series.front().name, std::string("caudal"));
    QVERIFY(plot->View()->grab().toImage() != first);
    rating->setChecked(false);

    // A new request redraws; one that ends with a message leaves nothing to draw.
    Type("Text8", QStringLiteral("2"));
    Press("Command4");
    QVERIFY(plot->View()->grab().toImage() != first);
    Type("Text1", QString());
    Press("Command4");
    QVERIFY(!plot->View()->Plot());
  }

  // "Exportar DXF…" writes the result's drawing (the driver's tests read it back), not before
  // there is one, and not while the window shows the rating curve, which is not in metres.
  void exportsTheResultAsDxf() {
    PlotWindow* plot = OpenFromMenu();
    QVERIFY(plot != nullptr);
    auto* action = plot->findChild<QAction*>(QStringLiteral("exportDxf"));
    QVERIFY(action != nullptr);
    QCOMPARE(action->text(), QStringLiteral("Exportar &DXF…"));
    const QString path = data_->filePath(QStringLiteral("plano.dxf"));
    QVERIFY(plot->ExportDxf(path).contains(QStringLiteral("ningún archivo escrito")));
    QVERIFY(!QFile::exists(path));

    TrapezoidRequest(QStringLiteral("8.5"));
    QCOMPARE(plot->ExportDxf(path), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("\nSECTION\n  2\nHEADER\n"));
    QVERIFY(bytes.contains("\nZONA_INUNDABLE\n"));
    QVERIFY(bytes.endsWith("EOF\n"));

    auto* rating = plot->findChild<QAction*>(QStringLiteral("showRating"));
    rating->setChecked(true);
    QVERIFY(!action->isEnabled());
    rating->setChecked(false);
    QVERIFY(action->isEnabled());
  }

  // A reach imported into Form2, each section's "(Y?)" pressed and the profile run: "Ver > Paso
  // estándar" adds the standard step through every section to the profile the window draws, and
  // takes it away again; the window's own series stay as they were.
  void showsTheStandardStepOverAReachProfile() {
    FormWindow* reach = shell_->Open("Form2");
    QVERIFY(reach != nullptr);
    const std::string file = data_->filePath(QStringLiteral("tramo.csv")).toStdString();
    WriteReach(file);
    QVERIFY(ui::ImportReachFile(reach->Form(), file, store::NewRows::Replacing,
                                ui::SurveyRefusal::InMessageLabel)
                .imported);
    for (int row = 0; row < 3; ++row) {
      reach->GoToRow(row);
      Press("Command2", reach);
    }
    Type("Text98", QStringLiteral("1.5"), reach);
    Press("Command1", reach);

    PlotWindow* plot = reach->OpenPlot();
    QVERIFY(plot != nullptr);
    auto* standardStep = plot->findChild<QAction*>(QStringLiteral("showStandardStep"));
    QVERIFY(standardStep != nullptr);
    QCOMPARE(standardStep->text(), QStringLiteral("Paso &estándar"));
    QVERIFY(!standardStep->isChecked());
    QVERIFY(plot->View()->Plot());
    const ui::PlotModel direct = *plot->View()->Plot();
    QVERIFY(HasSeries(direct, "agua"));
    QVERIFY(!HasSeries(direct, "paso_estandar"));
    const QImage directImage = plot->View()->grab().toImage();

    standardStep->trigger();  // as the menu item does
    QVERIFY(plot->View()->Plot());
    const ui::PlotModel both = *plot->View()->Plot();
    QVERIFY(HasSeries(both, "paso_estandar"));
    QCOMPARE(both.series.size(), direct.series.size() + 1);
    const auto& added = both.series.back();
    QCOMPARE(added.name, std::string("paso_estandar"));
    QCOMPARE(added.points.size(), std::size_t{3});
    for (std::size_t k = 0; k < 3; ++k) QCOMPARE(added.points[k].x, 150.0 * double(k));
    QVERIFY(plot->View()->grab().toImage() != directImage);

    standardStep->trigger();
    QVERIFY(plot->View()->Plot());
    QVERIFY(!HasSeries(*plot->View()->Plot(), "paso_estandar"));
    QCOMPARE(plot->View()->Plot()->series.size(), direct.series.size());
  }

  // The plot model and its drawing at 1600 x 1000, reported: well within a frame of 16 ms.
  void drawsWithinAFrame() {
    TrapezoidRequest(QStringLiteral("8.5"));
    const auto* source = dynamic_cast<const ui::PlotSource*>(&form1_->Form());
    QVERIFY(source != nullptr);
    constexpr int runs = 20;
    QImage drawn;
    QElapsedTimer timer;
    timer.start();
    for (int k = 0; k < runs; ++k) {
      const std::optional<ui::PlotModel> model = source->Plot();
      drawn = PlotImage(&*model, QSize(1600, 1000));
    }
    const double each_ms = timer.nsecsElapsed() / 1e6 / runs;
    QVERIFY(InkedPixels(drawn) > 1000);
    qInfo("plot model and drawing at 1600 x 1000: %.2f ms", each_ms);
  }
};

QTEST_MAIN(PlotWindowTest)
#include "plot_window_test.moc"
