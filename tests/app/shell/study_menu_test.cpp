// The studies of a reach window from its menu "Resultados": the profiles for several discharges
// and the uncertainty band drawn in the plot window, written to their CSV and given a page in
// the report, the window's boxes as they were; a run cancelled writes, draws and keeps nothing.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <map>

#include "app/plots/plot_window.h"
#include "app/shell/form_window.h"
#include "app/shell/navigator_bar.h"
#include "app/shell/shell.h"
#include "common/numbers/number.h"
#include "ui/shared/report.h"
#include "ui/shared/window_base.h"

using namespace orvandel;

namespace {

std::map<std::string, std::string> Texts(const common::Form& form) {
  std::map<std::string, std::string> texts;
  for (const auto& control : form.Controls()) texts[control->Name()] = control->Text();
  return texts;
}

int Lines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  return static_cast<int>(file.readAll().count('\n'));
}

}  // namespace

class StudyMenuTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> data_;
  std::unique_ptr<app::Shell> shell_;
  app::FormWindow* window_ = nullptr;

  // Fills the dialog that the menu entry opens, then runs the entry.
  void Run(const char* entry, const std::function<void(QDialog&)>& fill) {
    QTimer::singleShot(0, [fill]() {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      fill(*dialog);
      dialog->accept();
    });
    auto* action = window_->findChild<QAction*>(QString::fromLatin1(entry));
    QVERIFY(action != nullptr);
    action->trigger();
  }
  static void Type(QDialog& dialog, const char* box, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(box));
    QVERIFY(edit != nullptr);
    edit->setText(text);
  }
  app::PlotWindow* Plot() const {
    return window_->findChild<app::PlotWindow*>(QStringLiteral("plotWindow"));
  }
  std::vector<ui::StudyPage> Pages() const {
    return ui::BuildReport(dynamic_cast<const ui::WindowBase&>(window_->Form())).studies;
  }

 private slots:
  // The sample reach of Form2, every one of its five sections pressed "(Y?)".
  void init() {
    common::SetDecimalSeparator('.');
    data_ = std::make_unique<QTemporaryDir>();
    app::ShellOptions options;
    options.dataDir = data_->path().toStdString();
    options.fitToScreen = false;
    shell_ = std::make_unique<app::Shell>(options);
    shell_->onEnded = []() {};
    window_ = shell_->Open("Form2");
    QVERIFY(window_ != nullptr);
    window_->show();
    auto* press = qobject_cast<QPushButton*>(window_->ControlWidget("Command2"));
    auto* navigator = dynamic_cast<app::NavigatorBar*>(window_->ControlWidget("Data1"));
    QVERIFY(press != nullptr && navigator != nullptr);
    for (int k = 0; k < 5; ++k) {
      if (k > 0)
        QTest::mouseClick(navigator->MoveButton(common::NavigatorMove::Next), Qt::LeftButton);
      QTest::mouseClick(press, Qt::LeftButton);
    }
  }

  void cleanup() {
    shell_.reset();
    data_.reset();
  }

  void profilesForSeveralDischargesDrawEachAndKeepTheirPage() {
    const auto before = Texts(window_->Form());
    const QString csv = data_->filePath(QStringLiteral("perfiles.csv"));
    Run("floodProfiles", [&csv](QDialog& dialog) {
      Type(dialog, "floodValues", QStringLiteral("5 10 20"));
      Type(dialog, "studyCsv", csv);
    });
    QCOMPARE(Lines(csv), 1 + 3 * 5);
    app::PlotWindow* plot = Plot();
    QVERIFY(plot != nullptr && plot->isVisible());
    const std::optional<ui::PlotModel>& drawn = plot->View()->Plot();
    QVERIFY(drawn.has_value());
    QStringList legends;
    for (const ui::PlotSeries& series : drawn->series) {
      if (series.role == ui::SeriesRole::Water) legends << QString::fromStdString(series.legend);
    }
    QCOMPARE(legends, (QStringList{QStringLiteral("Q = 5 m³/s"), QStringLiteral("Q = 10 m³/s"),
                                   QStringLiteral("Q = 20 m³/s")}));
    QVERIFY(Texts(window_->Form()) == before);
    QCOMPARE(Pages().size(), std::size_t{1});
    QCOMPARE(Pages().front().title, std::string("Perfiles para varios caudales"));
    QCOMPARE(Pages().front().lines.size(), std::size_t{1 + 3 * 5});

    // A request of the window brings back its own plot; a box typed into drops the study from
    // the report.
    QTest::mouseClick(qobject_cast<QPushButton*>(window_->ControlWidget("Command2")),
                      Qt::LeftButton);
    QVERIFY(plot->View()->Plot().has_value());
    QVERIFY(plot->View()->Plot()->title != std::string("Perfiles para varios caudales"));
    auto* discharge = qobject_cast<QLineEdit*>(window_->ControlWidget("Text95"));
    QVERIFY(discharge != nullptr);
    QTest::keyClicks(discharge, QStringLiteral("5"));
    QVERIFY(Pages().empty());
  }

  void uncertaintyDrawsTheBandAndStatesTheSeed() {
    const QString csv = data_->filePath(QStringLiteral("bandas.csv"));
    Run("uncertainty", [&csv](QDialog& dialog) {
      Type(dialog, "dist_n", QStringLiteral("uniforme:0.8:1.2"));
      dialog.findChild<QSpinBox*>(QStringLiteral("uncertaintySamples"))->setValue(200);
      dialog.findChild<QSpinBox*>(QStringLiteral("uncertaintySeed"))->setValue(7);
      Type(dialog, "studyCsv", csv);
    });
    QCOMPARE(Lines(csv), 1 + 5);
    const std::optional<ui::PlotModel>& drawn = Plot()->View()->Plot();
    QVERIFY(drawn.has_value());
    QVERIFY(std::any_of(drawn->series.begin(), drawn->series.end(), [](const ui::PlotSeries& s) {
      return s.role == ui::SeriesRole::Band && s.points.size() == 10;
    }));
    const std::vector<ui::StudyPage> pages = Pages();
    QCOMPARE(pages.size(), std::size_t{1});
    QCOMPARE(pages.front().lines.at(0), std::string("Factor de n: uniforme:0.8:1.2"));
    QVERIFY(pages.front().lines.at(1).starts_with("Semilla 7, 200 muestras"));
  }

  // Form1's normal depth: its own request on copies of the window, its page in the report;
  // the scour and canal windows offer both studies, a section window only the uncertainty.
  void sectionWindowsUncertaintyAndEveryReachWindowsEntries() {
    for (const char* reach : {"Form3", "Form4"}) {
      app::FormWindow* other = shell_->Open(reach);
      QVERIFY(other != nullptr);
      QVERIFY(other->findChild<QAction*>(QStringLiteral("floodProfiles")) != nullptr);
      QVERIFY(other->findChild<QAction*>(QStringLiteral("uncertainty")) != nullptr);
    }
    window_ = shell_->Open("Form1");
    QVERIFY(window_ != nullptr);
    QVERIFY(window_->findChild<QAction*>(QStringLiteral("floodProfiles")) == nullptr);
    auto& form = dynamic_cast<ui::WindowBase&>(window_->Form());
    form.Button("Command1").Click();
    for (const auto& [box, text] : {std::pair{"Text1", "0.015"},
                                    {"Text2", "0.001"},
                                    {"Text3", "2"},
                                    {"Text4", "1.5"},
                                    {"Text8", "5"}})
      form.Box(box).SetText(text);
    const auto before = Texts(form);
    const QString csv = data_->filePath(QStringLiteral("yn.csv"));
    Run("uncertainty", [&csv](QDialog& dialog) {
      QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("dist_inicio")) == nullptr);
      Type(dialog, "dist_n", QStringLiteral("uniforme:0.8:1.2"));
      dialog.findChild<QSpinBox*>(QStringLiteral("uncertaintySamples"))->setValue(100);
      Type(dialog, "studyCsv", csv);
    });
    QCOMPARE(Lines(csv), 2);
    QVERIFY(Texts(form) == before);
    QCOMPARE(Pages().size(), std::size_t{1});
    QCOMPARE(Pages().front().title, std::string("Incertidumbre de la profundidad normal"));
  }

  void cancelWritesAndShowsNothing() {
    const auto before = Texts(window_->Form());
    const QString csv = data_->filePath(QStringLiteral("cancelado.csv"));
    // Cancel as soon as the run begins, before the first batch of samples.
    bool cancelled = false;
    QTimer canceller;
    canceller.setInterval(0);
    connect(&canceller, &QTimer::timeout, [this, &cancelled]() {
      auto* progress = window_->findChild<QProgressDialog*>(QStringLiteral("studyProgress"));
      if (progress == nullptr || progress->wasCanceled()) return;
      progress->cancel();
      cancelled = true;
    });
    canceller.start();
    QElapsedTimer clock;
    clock.start();
    Run("uncertainty", [&csv](QDialog& dialog) {
      Type(dialog, "dist_n", QStringLiteral("lognormal:1:1.3"));
      dialog.findChild<QSpinBox*>(QStringLiteral("uncertaintySamples"))->setValue(20000);
      Type(dialog, "studyCsv", csv);
    });
    canceller.stop();
    QVERIFY(cancelled);
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY(!QFile::exists(csv));
    QVERIFY(Plot() == nullptr || !Plot()->isVisible());
    QVERIFY(Pages().empty());
    QVERIFY(Texts(window_->Form()) == before);
  }
};

QTEST_MAIN(StudyMenuTest)
#include "study_menu_test.moc"
