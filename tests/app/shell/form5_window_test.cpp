// The natural-channel window on screen: a depth typed into its box and "Q?" pressed give a
// discharge, and moving to the next row saves it into the workbook of the data folder.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "app/shell/form_window.h"
#include "app/shell/navigator_bar.h"
#include "app/shell/shell.h"
#include "store/record_store.h"
#include "store/store_texts.h"

using namespace orvandel;

namespace {

// A shell on a data folder of its own, at the windows' full size.
app::ShellOptions OptionsFor(const std::filesystem::path& dataDir) {
  app::ShellOptions options;
  options.dataDir = dataDir;
  options.fitToScreen = false;
  return options;
}

}  // namespace

class Form5WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void computedDischargeReachesTheWorkbookOnTheNextRow() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path dataDir = folder.path().toStdString();
    app::Shell shell(OptionsFor(dataDir));
    app::FormWindow* window = shell.Open("Form5");
    QVERIFY(window != nullptr);
    window->show();

    auto* depth = qobject_cast<QLineEdit*>(window->ControlWidget("Text55"));
    auto* discharge = qobject_cast<QLineEdit*>(window->ControlWidget("Text51"));
    auto* dischargeButton = qobject_cast<QPushButton*>(window->ControlWidget("Command1"));
    auto* navigator = dynamic_cast<app::NavigatorBar*>(window->ControlWidget("Data1"));
    QVERIFY(depth != nullptr && discharge != nullptr && dischargeButton != nullptr &&
            navigator != nullptr);
    QCOMPARE(dischargeButton->text(), QStringLiteral("Q?"));

    // The first section of the sample reach holds its water 2.2 m above the bed: 1.5 m is in
    // bank.
    depth->selectAll();
    QTest::keyClicks(depth, QStringLiteral("1.5"));
    QTest::mouseClick(dischargeButton, Qt::LeftButton);
    QCOMPARE(dischargeButton->text(), QStringLiteral("(Q?)"));
    const QString shown = discharge->text();
    bool isNumber = false;
    const double shownDischarge = shown.toDouble(&isNumber);
    QVERIFY2(isNumber && shownDischarge > 0.0, qPrintable(shown));

    QTest::mouseClick(navigator->MoveButton(common::NavigatorMove::Next), Qt::LeftButton);
    QCOMPARE(window->Form().Navigator()->currentRow, 1);
    QCOMPARE(depth->text(), QString());

    store::StoreOpening opening = store::RecordStore::Open(dataDir, "rios.xls", "Zorbito$");
    QVERIFY2(opening.store != nullptr, OpeningError(opening).c_str());
    const store::Cell saved = opening.store->At(0, opening.store->ColumnIndex("Caudal"));
    QVERIFY(saved.kind == store::Cell::Kind::Number);
    QCOMPARE(saved.number, shownDischarge);
    const store::Cell typed = opening.store->At(0, opening.store->ColumnIndex("Profundidad"));
    QVERIFY(typed.kind == store::Cell::Kind::Number);
    QCOMPARE(typed.number, 1.5);
  }

  // Each box tells its quantity and unit; Tab visits the data in reading order (number of
  // sections, section number, the table row by row, n, B, So, nf, Z1, Q, Y), then the buttons,
  // then the results.
  void boxesTellTheirMeaningAndTabGoesDataButtonsResults() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    app::Shell shell(OptionsFor(folder.path().toStdString()));
    app::FormWindow* window = shell.Open("Form5");
    QVERIFY(window != nullptr);
    QCOMPARE(window->ControlWidget("Text55")->toolTip(),
             QStringLiteral("Profundidad normal del cauce, m"));
    QCOMPARE(window->ControlWidget("Text52")->toolTip(),
             QStringLiteral("Caudal del canal principal, m³/s"));
    QCOMPARE(window->ControlWidget("Text32")->toolTip(),
             QStringLiteral("Pendiente del fondo, m/m"));

    QStringList visited;
    QWidget* first = window->ControlWidget("Text42");
    for (QWidget* w = first; visited.size() < 200; w = w->nextInFocusChain()) {
      if (w == first && !visited.isEmpty()) break;
      const QString name = w->objectName();
      if (name.startsWith(QStringLiteral("Text")) || name.startsWith(QStringLiteral("Command")))
        visited << name;
    }
    const QStringList expected = {"Text42",   "Text40",   "Text1",  "Text2",  "Text3",
                                  "Text29",   "Text30",   "Text31", "Text33", "Text32",
                                  "Text34",   "Text41",   "Text51", "Text55", "Command1",
                                  "Command2", "Command3", "Text43", "Text49", "Text52"};
    QVERIFY(visited.size() >= expected.size());
    qsizetype last = -1;
    for (const QString& name : expected) {
      const qsizetype at = visited.indexOf(name);
      QVERIFY2(at > last, qPrintable(name + " in " + visited.join(' ')));
      last = at;
    }
    QCOMPARE(visited.front(), QStringLiteral("Text42"));
  }

  // "Archivo > Importar levantamiento…" chooses a survey in its dialog and fills the table.
  void importingASurveyFillsTheTableOnScreen() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path dataDir = folder.path().toStdString();
    const QString survey = folder.filePath(QStringLiteral("seccion.csv"));
    QFile file(survey);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0;12\n4;10\n10;10\n14;12\n");
    file.close();
    app::Shell shell(OptionsFor(dataDir));
    app::FormWindow* window = shell.Open("Form5");
    QVERIFY(window != nullptr);
    window->show();
    auto* import = window->findChild<QAction*>(QStringLiteral("importSurvey"));
    QVERIFY(import != nullptr);

    QTimer::singleShot(0, [&survey]() {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      dialog->selectFile(survey);
      static_cast<QDialog*>(dialog)->accept();
    });
    import->trigger();
    const auto text = [window](const char* name) {
      return qobject_cast<QLineEdit*>(window->ControlWidget(name))->text();
    };
    QCOMPARE(text("Text1"), QStringLiteral("10"));
    QCOMPARE(text("Text2"), QStringLiteral("6"));
    QCOMPARE(text("Text3"), QStringLiteral("12"));
    QCOMPARE(text("Text4"), QStringLiteral("14"));
    QCOMPARE(text("Text5"), QString());
    QCOMPARE(QString::fromStdString(window->Form().Find("Label26")->Text()),
             QStringLiteral("Levantamiento de 4 puntos: 2 filas, error de área máximo 0.0 %"));
  }

  // Resultados ▸ Calcular todas las filas…: "Y?" on every row of the sample sheet into a CSV,
  // the results kept in the workbook; the window stays on its row.
  void everyRowRunsTheButtonOnEachRowIntoACsv() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path dataDir = folder.path().toStdString();
    const QString csv = folder.filePath(QStringLiteral("filas.csv"));
    app::Shell shell(OptionsFor(dataDir));
    app::FormWindow* window = shell.Open("Form5");
    QVERIFY(window != nullptr);
    auto* entry = window->findChild<QAction*>(QStringLiteral("everyRow"));
    QVERIFY(entry != nullptr);
    QTimer::singleShot(0, [csv]() {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr && dialog->objectName() == QStringLiteral("everyRowDialog"));
      auto* button = dialog->findChild<QComboBox*>(QStringLiteral("everyRowButton"));
      button->setCurrentIndex(button->findData(QStringLiteral("Command2")));
      dialog->findChild<QCheckBox*>(QStringLiteral("everyRowKeep"))->setChecked(true);
      QTimer::singleShot(0, [csv]() {
        auto* file = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(file != nullptr && file->objectName() == QStringLiteral("everyRowFile"));
        file->selectFile(csv);
        static_cast<QDialog*>(file)->accept();
      });
      dialog->accept();
    });
    entry->trigger();
    QFile written(csv);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    QVERIFY(lines.front().startsWith("fila,"));
    QVERIFY(lines.front().endsWith(",mensaje"));
    store::StoreOpening opening = store::RecordStore::Open(dataDir, "rios.xls", "Zorbito$");
    QVERIFY2(opening.store != nullptr, OpeningError(opening).c_str());
    QCOMPARE(lines.size(), opening.store->RecordCount() + 2);  // header, rows, last line break
    const store::Cell kept = opening.store->At(opening.store->RecordCount() - 1,
                                               opening.store->ColumnIndex("Profundidad"));
    QVERIFY(kept.kind == store::Cell::Kind::Number);
    QCOMPARE(window->Form().Navigator()->currentRow, 0);
  }

  // "Salir" pressed in another window ends the program; the row typed into Form5 is kept.
  void salirInAnotherWindowKeepsTheRowOfThisOne() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path dataDir = folder.path().toStdString();
    app::Shell shell(OptionsFor(dataDir));
    shell.onEnded = [] {};
    app::FormWindow* natural = shell.Open("Form5");
    app::FormWindow* uniform = shell.Open("Form1");
    QVERIFY(natural != nullptr && uniform != nullptr);

    auto* depth = qobject_cast<QLineEdit*>(natural->ControlWidget("Text55"));
    QVERIFY(depth != nullptr);
    depth->selectAll();
    QTest::keyClicks(depth, QStringLiteral("1.25"));
    QTest::mouseClick(qobject_cast<QPushButton*>(uniform->ControlWidget("Command3")),
                      Qt::LeftButton);
    QVERIFY(shell.Ended());

    store::StoreOpening opening = store::RecordStore::Open(dataDir, "rios.xls", "Zorbito$");
    QVERIFY2(opening.store != nullptr, OpeningError(opening).c_str());
    const store::Cell typed = opening.store->At(0, opening.store->ColumnIndex("Profundidad"));
    QVERIFY(typed.kind == store::Cell::Kind::Number);
    QCOMPARE(typed.number, 1.25);
  }

  // A row that cannot be saved as the window closes, or as "Salir" ends the program, is said
  // so before the window goes: the user is not left believing it was kept.
  void aRowThatCannotBeSavedIsReportedAsTheWindowGoes() {
    for (const bool salir : {false, true}) {
      const char* way = salir ? "Salir" : "closing the window";
      QTemporaryDir folder;
      QVERIFY(folder.isValid());
      app::Shell shell(OptionsFor(folder.path().toStdString()));
      shell.onEnded = [] {};
      app::FormWindow* window = shell.Open("Form5");
      QVERIFY(window != nullptr);
      auto* depth = qobject_cast<QLineEdit*>(window->ControlWidget("Text55"));
      QVERIFY(depth != nullptr);
      depth->selectAll();
      QTest::keyClicks(depth, QStringLiteral("1.25"));
      // The workbook's place is taken by a folder: nothing can be written there.
      QVERIFY(QFile::remove(folder.filePath("rios.xlsx")));
      QVERIFY(QDir(folder.path()).mkdir("rios.xlsx"));

      QString reported;
      QTimer answer;
      QObject::connect(&answer, &QTimer::timeout, [&reported]() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
          auto* box = qobject_cast<QMessageBox*>(widget);
          if (box != nullptr && box->isVisible()) {
            reported = box->text();
            box->accept();
          }
        }
      });
      answer.start(20);
      if (salir) {
        QTest::mouseClick(qobject_cast<QPushButton*>(window->ControlWidget("Command3")),
                          Qt::LeftButton);
      } else {
        window->close();
      }
      QVERIFY2(!reported.isEmpty(), way);
    }
  }

  // Closing a window whose row cannot be saved asks first: staying keeps the window and every
  // typed box, and the row is saved by a later close once the workbook can be written again;
  // closing without the row lets the window go.
  void aRowThatCannotBeSavedKeepsItsWindowUnlessTheUserLetsItGo() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path dataDir = folder.path().toStdString();
    app::Shell shell(OptionsFor(dataDir));
    app::FormWindow* window = shell.Open("Form5");
    QVERIFY(window != nullptr);
    auto* depth = qobject_cast<QLineEdit*>(window->ControlWidget("Text55"));
    QVERIFY(depth != nullptr);
    depth->selectAll();
    QTest::keyClicks(depth, QStringLiteral("1.25"));
    const QString workbook = folder.filePath("rios.xlsx");
    const QString aside = folder.filePath("rios-aparte.xlsx");
    QVERIFY(QFile::rename(workbook, aside));
    QVERIFY(QDir(folder.path()).mkdir("rios.xlsx"));

    // Answers the store's report, then the question with the button named `answer`.
    QString asked;
    QString answer = QStringLiteral("Seguir en la ventana");
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&]() {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible()) continue;
        if (box->objectName() != QStringLiteral("closeWithoutSaving")) {
          box->accept();
          continue;
        }
        asked = box->text();
        for (QAbstractButton* button : box->buttons()) {
          if (button->text() == answer) button->click();
        }
      }
    });
    answering.start(20);

    QVERIFY(!window->close());
    QVERIFY(asked.contains(QStringLiteral("no se pudo guardar")));
    QVERIFY(window->isVisible());
    QCOMPARE(depth->text(), QStringLiteral("1.25"));

    QVERIFY(QDir(workbook).removeRecursively());
    QVERIFY(QFile::rename(aside, workbook));
    asked.clear();
    QVERIFY(window->close());
    QVERIFY(asked.isEmpty());
    store::StoreOpening opening = store::RecordStore::Open(dataDir, "rios.xls", "Zorbito$");
    QVERIFY2(opening.store != nullptr, OpeningError(opening).c_str());
    const store::Cell saved = opening.store->At(0, opening.store->ColumnIndex("Profundidad"));
    QVERIFY(saved.kind == store::Cell::Kind::Number);
    QCOMPARE(saved.number, 1.25);

    app::FormWindow* again = shell.Open("Form5");
    QVERIFY(again != nullptr);
    auto* depthAgain = qobject_cast<QLineEdit*>(again->ControlWidget("Text55"));
    depthAgain->selectAll();
    QTest::keyClicks(depthAgain, QStringLiteral("2.5"));
    QVERIFY(QFile::rename(workbook, aside));
    QVERIFY(QDir(folder.path()).mkdir("rios.xlsx"));
    answer = QStringLiteral("Cerrar sin guardar");
    QVERIFY(again->close());
    QVERIFY(!asked.isEmpty());
  }
};

QTEST_MAIN(Form5WindowTest)
#include "form5_window_test.moc"
