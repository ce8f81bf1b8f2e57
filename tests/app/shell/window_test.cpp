// The shell with real widgets, off screen: typing into the boxes and pressing the buttons of
// Form1 gives the texts of the headless window, the model and the widgets follow each other,
// the menu opens windows, figures are shown or drawn, "Salir" ends at once, and the program
// writes a picture of its window.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>

#include "app/figures/figure_view.h"
#include "app/shell/caption_label.h"
#include "app/shell/form_window.h"
#include "app/shell/number_format.h"
#include "app/shell/shell.h"
#include "common/numbers/number.h"
#include "tests/app/wmf_fixture.h"
#include "ui/shared/report_texts.h"

using namespace orvandel;
using namespace orvandel::app;

class WindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> data_;
  std::unique_ptr<Shell> shell_;
  FormWindow* form1_ = nullptr;
  int ends_ = 0;

  template <typename T>
  T* Widget(const char* name, FormWindow* window = nullptr) {
    QWidget* widget = (window ? window : form1_)->ControlWidget(name);
    return dynamic_cast<T*>(widget);
  }
  QString Shown(const char* box) { return Widget<QLineEdit>(box)->text(); }
  void Type(const char* box, const QString& text) {
    QLineEdit* edit = Widget<QLineEdit>(box);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  void Press(const char* button) { QTest::mouseClick(Widget<QPushButton>(button), Qt::LeftButton); }
  // The prismatic example: B = 2, z = 1.5, h = 1, n = 0.015, S = 0.001, Q = 5.
  void TypePrismaticExample() {
    Press("Command1");
    Type("Text1", "0.015");
    Type("Text2", "0.001");
    Type("Text3", "2");
    Type("Text4", "1.5");
    Type("Text5", "1");
    Type("Text8", "5");
  }

 private slots:
  void init() {
    common::SetDecimalSeparator('.');
    data_ = std::make_unique<QTemporaryDir>();
    ShellOptions options;
    options.dataDir = data_->path().toStdString();
    shell_ = std::make_unique<Shell>(options);
    ends_ = 0;
    shell_->onEnded = [this]() { ++ends_; };
    form1_ = shell_->Open("Form1");
    QVERIFY(form1_ != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(form1_));
  }

  void cleanup() {
    shell_.reset();
    data_.reset();
    common::SetDecimalSeparator('.');
  }

  void opensForm1WithItsTitle() {
    QCOMPARE(form1_->windowTitle(), QString::fromStdString(form1_->Form().Caption()));
    QCOMPARE(Widget<QPushButton>("Command3")->text(), QStringLiteral("Salir"));
    QCOMPARE(Widget<CaptionLabel>("Label21")->text(),
             QStringLiteral("SELECCIONE EL TIPO DE CANAL"));
    // Controls stand at their twips: Text1 at (1560, 5400) is (104, 360) at 96 dpi.
    QCOMPARE(Widget<QLineEdit>("Text1")->pos(), QPoint(104, 360));
  }

  void prismaticExampleThroughTheWidgets() {
    TypePrismaticExample();
    QCOMPARE(form1_->Form().Find("Text8")->Text(), std::string("5"));
    Press("Command4");
    QCOMPARE(Widget<CaptionLabel>("Label14")->text(), QStringLiteral("Q lleno"));
    QCOMPARE(Shown("Text14"), QStringLiteral("5.390"));
    QCOMPARE(Shown("Text9"), QStringLiteral("0.96"));
    QCOMPARE(Shown("Text11"), QStringLiteral("1.51"));
    QCOMPARE(Shown("Text10"), QStringLiteral("4.89"));
    QCOMPARE(Shown("Text12"), QStringLiteral("0.71"));
    QCOMPARE(Shown("Text13"), QStringLiteral("2.28"));
    QCOMPARE(Shown("Text26"), QStringLiteral("0.585"));
    // The depth request hint: each piece of the instruction text starts a line of Label17.
    const QStringList lines = Widget<CaptionLabel>("Label17")->Lines();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first(), QStringLiteral("Dado el Caudal calcule Ynormal:"));
    QVERIFY(lines.size() >= 2 && lines[1].startsWith(QStringLiteral("Incluya")));
  }

  void typedTextReachesTheModelOnce() {
    int notices = 0;
    const int id = form1_->Form().Observe([&notices](const common::Control& control) {
      if (control.Name() == "Text3") ++notices;
    });
    QTest::keyClicks(Widget<QLineEdit>("Text3"), "7");
    form1_->Form().Unobserve(id);
    QCOMPARE(notices, 1);
    QCOMPARE(form1_->Form().Find("Text3")->Text(), std::string("7"));
    // And a text the window sets shows at once.
    form1_->Form().Find("Text3")->SetText("  1,5 ");
    QCOMPARE(Shown("Text3"), QStringLiteral("  1,5 "));
  }

  // A number wider than its box is set in smaller type so that no digit is hidden (a hidden
  // leading digit makes 128.571 read 28.571); one that cannot fit even so shows its start.
  void aBoxShowsAllTheDigitsOfItsNumber() {
    QLineEdit* box = Widget<QLineEdit>("Text3");
    const QFont usual = box->font();
    const auto fits = [box]() {
      return QFontMetricsF(box->font()).horizontalAdvance(box->text()) < box->width();
    };
    const QString wide = QStringLiteral("12345678.912");
    QVERIFY(QFontMetricsF(usual).horizontalAdvance(wide) > box->width());
    form1_->Form().Find("Text3")->SetText(wide.toStdString());
    QVERIFY(fits());
    QCOMPARE(box->cursorPosition(), 0);
    Type("Text3", "2");
    QCOMPARE(box->font(), usual);
    Type("Text3", wide);
    QVERIFY(fits());
    form1_->Form().Find("Text3")->SetText(QString(60, u'9').toStdString());
    QVERIFY(!fits());
    QCOMPARE(box->cursorPosition(), 0);
  }

  void modeSwitch() {
    Press("Command2");
    QCOMPARE(Widget<QPushButton>("Command2")->text(), QStringLiteral("CIRCULAR"));
    QCOMPARE(Widget<QPushButton>("Command1")->text(), QStringLiteral("Tp"));
    QCOMPARE(Widget<QPushButton>("Command4")->text(), QString());
    QCOMPARE(Widget<QPushButton>("Command6")->text(), QStringLiteral("Yn?"));
    QCOMPARE(Widget<CaptionLabel>("Label3")->text(), QStringLiteral("Diametro"));
    QCOMPARE(Widget<FigureView>("Picture1")->FigureName(), std::string("circulo.wmf"));
    QCOMPARE(Widget<FigureView>("Picture1")->ShownIllustration(), Illustration::PipeLow);
    // A disarmed button does nothing.
    Type("Text9", "0.5");
    Press("Command4");
    QCOMPARE(Shown("Text9"), QStringLiteral("0.5"));
    Press("Command1");
    QCOMPARE(Widget<QPushButton>("Command1")->text(), QStringLiteral("TRAPEZOIDAL"));
    QCOMPARE(Widget<QPushButton>("Command4")->text(), QStringLiteral("Yn?"));
    QCOMPARE(Shown("Text9"), QString());
  }

  void userDecimalSeparatorIsShown() {
    QCOMPARE(UseNumberFormatOf(QLocale(QLocale::Spanish, QLocale::Spain)), ',');
    QCOMPARE(std::localeconv()->decimal_point, std::string_view("."));
    TypePrismaticExample();
    Press("Command4");
    QCOMPARE(Shown("Text9"), QStringLiteral("0,96"));
    QCOMPARE(UseNumberFormatOf(QLocale::c()), '.');
  }

  void menuOpensAWindowOnce() {
    auto* open = form1_->findChild<QAction*>(QStringLiteral("openForm5"));
    if (open == nullptr) QSKIP("Form5 is not among the windows");
    // The menu names the windows by what they are for, not by their internal names, and no two
    // alike, though Form5 and Form3 have nearly the same title and Form2 and Form4 bare names.
    QVERIFY2(!open->text().contains(QStringLiteral("Form5")), qPrintable(open->text()));
    QSet<QString> purposes;
    for (const Shell::WindowEntry& entry : shell_->Catalogue()) {
      auto* action = form1_->findChild<QAction*>(QStringLiteral("open") + entry.name);
      QVERIFY(action != nullptr);
      const QString purpose = action->text().section(u'\t', 0, 0);
      QVERIFY2(!purpose.contains(QStringLiteral("Form")), qPrintable(purpose));
      purposes.insert(purpose);
    }
    QCOMPARE(purposes.size(), qsizetype(shell_->Catalogue().size()));
    open->trigger();
    FormWindow* form5 = shell_->Find("Form5");
    QVERIFY(form5 != nullptr);
    QVERIFY(form5->isVisible());
    QCOMPARE(form5->windowTitle(), QString::fromStdString(form5->Form().Caption()));
    open->trigger();
    QCOMPARE(shell_->Windows().size(), std::size_t{2});
    QCOMPARE(shell_->Find("Form5"), form5);
  }

  void figureFileIsShownAndABrokenOneDoesNotStopTheRequest() {
    QVERIFY(testing::WriteFile(data_->filePath("CTRAPE1.WMF"), testing::MetafileWithText("B")));
    QVERIFY(testing::WriteFile(data_->filePath("Crectg1.wmf"), QByteArray(512, '\x01')));
    Press("Command1");
    auto* picture = Widget<FigureView>("Picture1");
    QCOMPARE(picture->FigureName(), std::string("Ctrape1.wmf"));
    QVERIFY(picture->ShowsFile());
    QCOMPARE(QFileInfo(picture->toolTip()), QFileInfo(data_->filePath("CTRAPE1.WMF")));

    TypePrismaticExample();
    Type("Text4", "0");  // a rectangle, whose figure file is broken, without banks
    Type("Text5", "");
    Press("Command4");
    QCOMPARE(picture->FigureName(), std::string("Crectg1.wmf"));
    QVERIFY(!picture->ShowsFile());
    QCOMPARE(picture->ShownIllustration(), Illustration::Rectangle);
    QCOMPARE(picture->toolTip(), QStringLiteral("Esquema propio del programa"));
    QCOMPARE(Widget<QPushButton>("Command1")->text(), QStringLiteral("RECTANGULAR"));
    QVERIFY(!Shown("Text9").isEmpty());
    QVERIFY(!picture->grab().isNull());
  }

  void storeErrorIsShownWithoutStoppingTheHandler() {
    form1_->Form().ReportStoreError("No se pudo escribir el libro");
    QTRY_VERIFY(form1_->findChild<QMessageBox*>(QStringLiteral("storeError")) != nullptr);
    auto* box = form1_->findChild<QMessageBox*>(QStringLiteral("storeError"));
    QCOMPARE(box->text(), QStringLiteral("No se pudo escribir el libro"));
    box->accept();
  }

  void salirEndsAtOnceWithoutClosing() {
    common::Form& form = form1_->Form();
    Press("Command3");
    QCOMPARE(ends_, 1);
    QVERIFY(shell_->Ended());
    QVERIFY(!form1_->isVisible());
    QVERIFY(!form.Closed());
  }

  void normalCloseLetsTheFormFinish() {
    common::Form& form = form1_->Form();
    QVERIFY(form1_->close());
    QVERIFY(form.Closed());
    QVERIFY(shell_->Find("Form1") == nullptr);
    QCOMPARE(ends_, 0);
  }

  // The program's own picture of Form1 after a request: the window's size, not blank.
  void screenshotOfTheWindow() {
    const QString png = data_->filePath("form1.png");
    QProcess program;
    program.start(QStringLiteral(ORVANDEL_PROGRAM),
                  {"--data-dir", data_->path(), "--screenshot", png,         "--click",
                   "Command1",   "--type",      "Text1=0.015",  "--type",    "Text2=0.001",
                   "--type",     "Text3=2",     "--type",       "Text4=1.5", "--type",
                   "Text5=1",    "--type",      "Text8=5",      "--click",   "Command4"});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    QImage picture(png);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), form1_->FullSize());
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 3) {
      for (int x = 0; x < picture.width(); x += 3) colours.insert(picture.pixel(x, y));
    }
    QVERIFY(colours.size() > 20);

    program.start(QStringLiteral(ORVANDEL_PROGRAM),
                  {"--data-dir", data_->path(), "--window", "Form9", "--screenshot", png});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 2);

    // A data folder that is a file is refused before any window opens.
    const QString notAFolder = data_->filePath("not-a-folder");
    QVERIFY(testing::WriteFile(notAFolder, "x"));
    program.start(QStringLiteral(ORVANDEL_PROGRAM), {"--data-dir", notAFolder, "--window", "Form5",
                                                     "--click", "Command3", "--screenshot", png});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 2);
    QVERIFY(program.readAllStandardError().contains("not-a-folder"));

    // Unattended, a store error goes to standard error instead of a box nobody would answer:
    // here a folder stands where the window's workbook should be.
    QTemporaryDir blocked;
    QVERIFY(blocked.isValid());
    QVERIFY(QDir(blocked.path()).mkdir(QStringLiteral("rios.xlsx")));
    program.start(QStringLiteral(ORVANDEL_PROGRAM),
                  {"--data-dir", blocked.path(), "--window", "Form5", "--click", "Command3",
                   "--screenshot", png});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(program.readAllStandardError().contains("rios.xlsx"));
  }

  // Resultados ▸ Calcular el tramo… in a reach window: every section of the sample reach
  // prepared and the profile run from the last section's normal depth; a second run finds
  // "(Y?)" disarmed and opens the window afresh first. Form1 computes no reach nor rows.
  void reachInOneStepPreparesEverySectionAndRunsTheProfile() {
    QVERIFY(form1_->findChild<QAction*>(QStringLiteral("runReach")) == nullptr);
    QVERIFY(form1_->findChild<QAction*>(QStringLiteral("everyRow")) == nullptr);
    FormWindow* reach = shell_->Open("Form2");
    QVERIFY(reach != nullptr);
    for (int run = 0; run < 2; ++run) {
      auto* entry = shell_->Find("Form2")->findChild<QAction*>(QStringLiteral("runReach"));
      QVERIFY(entry != nullptr);
      QTimer::singleShot(0, []() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr && dialog->objectName() == QStringLiteral("runReachDialog"));
        dialog->accept();
      });
      entry->trigger();
      FormWindow* shown = shell_->Find("Form2");
      QVERIFY(shown != nullptr);
      QVERIFY(!shown->Form().Find("Text63")->Text().empty());
      QCOMPARE(shown->Form().Find("Command1")->Text(), std::string("Perfiles"));
      QCOMPARE(shown->Form().Find("Command2")->Text(), std::string());
    }
  }

  // Archivo's report and table entries, through their save dialogs: the PDF and the CSV of the
  // request on screen are written where the user chose.
  void fileMenuWritesTheReportAndTheTable() {
    TypePrismaticExample();
    Press("Command4");
    for (const auto& [action, file, start] :
         {std::tuple{"reportPdf", "informe.pdf", QByteArray("%PDF")},
          std::tuple{"exportTable", "curva.csv", QByteArray("Profundidad (m),")}}) {
      const QString path = data_->filePath(QString::fromLatin1(file));
      QTimer::singleShot(0, [path]() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
          auto* dialog = qobject_cast<QFileDialog*>(widget);
          if (dialog == nullptr || dialog->objectName() != QStringLiteral("reportDialog")) continue;
          dialog->selectFile(path);
          static_cast<QDialog*>(dialog)->accept();  // public on QDialog
        }
      });
      auto* entry = form1_->findChild<QAction*>(QString::fromLatin1(action));
      QVERIFY2(entry != nullptr, action);
      entry->trigger();
      QFile written(path);
      QVERIFY2(written.open(QIODevice::ReadOnly), file);
      QVERIFY(written.readAll().startsWith(start));
    }
    QVERIFY(form1_->findChild<QAction*>(QStringLiteral("printReport")) != nullptr);
  }

  // Before any result there is no table: the window says so without asking for a file.
  void exportingNoTableSaysSoWithoutAskingForAFile() {
    auto asked = std::make_shared<bool>(false);
    QTimer::singleShot(0, [asked]() {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog != nullptr) {
          *asked = true;
          dialog->reject();
        }
      }
    });
    form1_->findChild<QAction*>(QStringLiteral("exportTable"))->trigger();
    QCoreApplication::processEvents();
    QVERIFY(!*asked);
    QCOMPARE(Widget<CaptionLabel>("Label21")->text(),
             QString::fromUtf8(ui::report_texts::kNoTables.data()));
  }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
