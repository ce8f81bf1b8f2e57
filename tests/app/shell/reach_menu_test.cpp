// "Archivo > Importar tramo…" of the scour window on screen: the file chosen, the question that
// names the rows a replace drops, the window then on the first section; and a long reading
// cancelled from its progress dialog, which writes nothing.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <fstream>

#include "app/shell/form_window.h"
#include "app/shell/shell.h"
#include "store/locations.h"
#include "store/record_store.h"
#include "store/store_texts.h"

using namespace orvandel;

namespace {

app::ShellOptions OptionsFor(const std::filesystem::path& dataDir) {
  app::ShellOptions options;
  options.dataDir = dataDir;
  options.fitToScreen = false;
  return options;
}

// A reach of `sections` sections of `points` points each, the ground a rough valley 60 m wide.
void WriteReach(const QString& file, int sections, int points) {
  std::ofstream out(file.toStdString());
  out << "seccion,abscisa,estacion,cota,n,pendiente,caudal\n";
  for (int k = 1; k <= sections; ++k) {
    for (int p = 0; p < points; ++p) {
      const double station = 60.0 * p / (points - 1);
      const double elevation = 100.0 - 0.15 * (k - 1) +
                               3.0 * std::pow(std::fabs(station - 30.0) / 30.0, 1.5) +
                               0.05 * std::sin(1.7 * p);
      out << "P" << k << "," << (p == 0 ? std::to_string(150 * (k - 1)) : "") << "," << station
          << "," << elevation << (p == 0 ? ",0.03,0.001,5\n" : ",,,\n");
    }
  }
}

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file typed into the dialog's name box, as a user may type it: a selection made in its view
// could wait for the view to list the folder.
void ChooseFile(QFileDialog& dialog, const QString& file) {
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(name != nullptr);
  name->setText(file);
}

// Answers every dialog the import opens, as the test's `answer` says, until stopped.
class DialogAnswers {
 public:
  std::function<void(QWidget*)> answer;
  DialogAnswers() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) answer(modal);
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

}  // namespace

class ReachMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void aReachReplacesTheRowsTheQuestionNamed() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path dataDir = folder.path().toStdString();
    const QString reach = folder.filePath(QStringLiteral("tramo.csv"));
    WriteReach(reach, 7, 40);
    app::Shell shell(OptionsFor(dataDir));
    app::FormWindow* window = shell.Open("Form3");
    QVERIFY(window != nullptr);
    window->show();
    auto* import = window->findChild<QAction*>(QStringLiteral("importReach"));
    QVERIFY(import != nullptr);
    const std::string rowsBefore = std::to_string(
        store::RecordStore::Open(dataDir, "C:\\Quenvaro\\Quenvaro.xls", "'secciones '$")
            .store->RecordCount());

    QString question;
    QString told;
    DialogAnswers answers;
    answers.answer = [&](QWidget* modal) {
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        ChooseFile(*dialog, reach);
        static_cast<QDialog*>(dialog)->accept();
      } else if (modal->objectName() == QStringLiteral("reachQuestion")) {
        question = qobject_cast<QMessageBox*>(modal)->text();
        modal->findChild<QPushButton*>(QStringLiteral("replaceRows"))->click();
      } else if (modal->objectName() == QStringLiteral("reachImported")) {
        told = qobject_cast<QMessageBox*>(modal)->text();
        qobject_cast<QMessageBox*>(modal)->accept();
      }
    };
    import->trigger();

    QVERIFY2(question.contains(QString::fromStdString("La hoja tiene " + rowsBefore + " filas")),
             qPrintable(question));
    QVERIFY2(told.startsWith(QString::fromStdString(
                 "Tramo importado: 7 secciones en lugar de las " + rowsBefore + " filas")),
             qPrintable(told));
    QVERIFY(told.contains(QStringLiteral("Sección 7: Levantamiento de 40 puntos")));
    const auto text = [window](const char* name) {
      return qobject_cast<QLineEdit*>(window->ControlWidget(name))->text();
    };
    QCOMPARE(text("Text40"), QStringLiteral("1"));
    QCOMPARE(text("Text42"), QStringLiteral("7"));
    QCOMPARE(text("Text146"), QStringLiteral("0"));
    store::StoreOpening opening =
        store::RecordStore::Open(dataDir, "C:\\Quenvaro\\Quenvaro.xls", "'secciones '$");
    QVERIFY2(opening.store != nullptr, OpeningError(opening).c_str());
    QCOMPARE(opening.store->RecordCount(), 7);
  }

  // A reading that lasts shows its progress after half a second and can be cancelled: no
  // question follows and the workbook keeps its bytes.
  void aLongReadingCancelledWritesNothing() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path dataDir = folder.path().toStdString();
    const QString reach = folder.filePath(QStringLiteral("tramo.csv"));
    WriteReach(reach, 50, 2000);
    app::Shell shell(OptionsFor(dataDir));
    app::FormWindow* window = shell.Open("Form3");
    QVERIFY(window != nullptr);
    window->show();
    const std::filesystem::path workbook =
        store::WorkbookFileFor(store::MapFixedLocation(dataDir, "C:\\Quenvaro\\Quenvaro.xls"));
    const std::string before = ReadWhole(workbook);
    QVERIFY(!before.empty());

    bool progressShown = false;
    bool asked = false;
    QElapsedTimer clock;
    qint64 shownAfter_ms = -1;
    DialogAnswers answers;
    answers.answer = [&](QWidget* modal) {
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        ChooseFile(*dialog, reach);
        clock.start();
        static_cast<QDialog*>(dialog)->accept();
      } else if (auto* progress = qobject_cast<QProgressDialog*>(modal)) {
        progressShown = true;
        shownAfter_ms = clock.elapsed();
        progress->cancel();
      } else {
        asked = true;
        modal->close();
      }
    };
    window->findChild<QAction*>(QStringLiteral("importReach"))->trigger();
    QVERIFY(progressShown);
    QVERIFY2(shownAfter_ms >= 400, qPrintable(QString::number(shownAfter_ms)));
    QVERIFY(!asked);
    QVERIFY(ReadWhole(workbook) == before);
  }
};

QTEST_MAIN(ReachMenuTest)
#include "reach_menu_test.moc"
