// The desktop program as a good citizen of the desktop: ended from outside it keeps the row on
// screen, a workbook saved by another program shows in a window without unsaved changes, the
// command line answers without a display, and Qt's own texts follow the desktop's language.
#include <signal.h>

#include <QAbstractFileIconProvider>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "app/shell/form_window.h"
#include "app/shell/qt_texts.h"
#include "app/shell/shell.h"
#include "common/numbers/number.h"
#include "store/record_store.h"
#include "store/store_texts.h"

using namespace orvandel;

namespace {

store::Cell SavedDepth(const QTemporaryDir& folder) {
  store::StoreOpening opening =
      store::RecordStore::Open(folder.path().toStdString(), "rios.xls", "Zorbito$");
  if (!opening.store) return store::Cell::Text(OpeningError(opening));
  return opening.store->At(0, opening.store->ColumnIndex("Profundidad"));
}

}  // namespace

class SessionTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { common::SetDecimalSeparator('.'); }

  // A stop signal while a typed depth waits in Form5 (with a second signal close behind it):
  // the program ends with the signal's status and the workbook holds the depth.
  void stopSignalsKeepTheRowOnScreen() {
    for (const bool twice : {false, true}) {
      QTemporaryDir folder;
      QVERIFY(folder.isValid());
      QProcess program;
      program.start(
          QStringLiteral(ORVANDEL_PROGRAM),
          {QStringLiteral("--window"), QStringLiteral("form5"), QStringLiteral("--data-dir"),
           folder.path(), QStringLiteral("--type"), QStringLiteral("text55=1.75")});
      QVERIFY(program.waitForStarted());
      // The workbook is seeded as the window loads, after the signals are caught.
      QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder.filePath("rios.xlsx")), 20000);
      kill(static_cast<pid_t>(program.processId()), SIGTERM);
      if (twice) kill(static_cast<pid_t>(program.processId()), SIGHUP);
      QVERIFY(program.waitForFinished(20000));
      QCOMPARE(program.exitStatus(), QProcess::NormalExit);
      // Two signals pending at once are taken lowest number first.
      const int first = program.exitCode() - 128;
      QVERIFY2(first == SIGTERM || (twice && first == SIGHUP), qPrintable(QString::number(first)));
      const store::Cell saved = SavedDepth(folder);
      QVERIFY2(saved.kind == store::Cell::Kind::Number, saved.text.c_str());
      QCOMPARE(saved.number, 1.75);
    }
  }

  // The session asks programs to save before it ends (and may still be cancelled): the typed
  // row reaches the workbook and the window stays open, its row still to be saved on close.
  void aSessionSaveKeepsTheRowAndTheWindow() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    app::ShellOptions options;
    options.dataDir = folder.path().toStdString();
    options.fitToScreen = false;
    app::Shell shell(options);
    app::FormWindow* window = shell.Open("Form5");
    QVERIFY(window != nullptr);
    window->Form().Find("Text55")->SetText("1.5");
    shell.KeepAll();
    QCOMPARE(SavedDepth(folder).number, 1.5);
    QVERIFY(window->isVisible());
    QVERIFY(!window->Form().Closed());
    window->Form().Find("Text55")->SetText("1.6");
    QVERIFY(window->close());
    QCOMPARE(SavedDepth(folder).number, 1.6);
  }

  // The engineer's spreadsheet saves the row Form5 shows: the window shows the saved value.
  void aForeignSaveShowsInTheWindow() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    app::ShellOptions options;
    options.dataDir = folder.path().toStdString();
    options.fitToScreen = false;
    app::Shell shell(options);
    app::FormWindow* window = shell.Open("Form5");
    QVERIFY(window != nullptr);
    auto* depth = qobject_cast<QLineEdit*>(window->ControlWidget("Text55"));
    QVERIFY(depth != nullptr);

    store::StoreOpening other = store::RecordStore::Open(options.dataDir, "rios.xls", "Zorbito$");
    QVERIFY2(other.store != nullptr, OpeningError(other).c_str());
    QVERIFY(bool(other.store->Write(0, {{"Profundidad", store::Cell::Number(2.5)}})));
    QTRY_COMPARE(depth->text(), QStringLiteral("2.5"));
  }

  void helpAndVersionNeedNoDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QString::fromLatin1(name));
    struct Case {
      const char* option;
      const char* starts;
    };
    for (const Case& c : {Case{"--help", "uso: orvandel"}, Case{"--version", "orvandel 0."}}) {
      QProcess program;
      program.setProcessEnvironment(environment);
      program.start(QStringLiteral(ORVANDEL_PROGRAM), {QString::fromLatin1(c.option)});
      QVERIFY(program.waitForFinished(20000));
      QCOMPARE(program.exitStatus(), QProcess::NormalExit);
      QCOMPARE(program.exitCode(), 0);
      const QString out = QString::fromUtf8(program.readAllStandardOutput());
      QVERIFY2(out.startsWith(QString::fromLatin1(c.starts)), qPrintable(out));
    }
  }

  // A data folder named by mistake after a file is refused before any window opens.
  void aDataFolderThatIsAFileIsRefused() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("rios.xlsx"));
    QFile(file).open(QIODevice::WriteOnly);
    QProcess program;
    program.start(QStringLiteral(ORVANDEL_PROGRAM), {QStringLiteral("--data-dir"), file});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QStringLiteral("orvandel: --data-dir «%1» no es una carpeta\n").arg(file));
  }

  void qtTextsFollowASpanishDesktop() {
    const auto texts = app::InstallQtTexts(QLocale(QLocale::Spanish, QLocale::Spain));
    QVERIFY(texts != nullptr);
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList shown;
    for (const QAction* action : menu->actions()) shown << action->text().section(u'\t', 0, 0);
    QCoreApplication::removeTranslator(texts.get());
    QVERIFY2(shown.contains(QStringLiteral("&Deshacer")), qPrintable(shown.join(u'|')));
    QVERIFY(shown.contains(QStringLiteral("&Pegar")));
  }

  // The type column of a file dialog names a folder in Spanish, which the system's translation
  // of Qt leaves in English.
  void fileDialogKindsAreSpanish() {
    const auto texts = app::InstallQtTexts(QLocale(QLocale::Spanish, QLocale::Spain));
    QVERIFY(texts != nullptr);
    QTemporaryDir folder;
    const QString kind = QAbstractFileIconProvider().type(QFileInfo(folder.path()));
    QCoreApplication::removeTranslator(texts.get());
    QCOMPARE(kind, QStringLiteral("Carpeta"));
  }

  // Qt's notes about the platform stay off the terminal; real trouble does not.
  void platformChatterIsSilenced() {
    const struct {
      QtMsgType type;
      const char* category;
      const char* text;
      bool chatter;
    } cases[] = {
        {QtWarningMsg, "default", "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp'",
         true},
        {QtWarningMsg, "default", "This plugin does not support propagateSizeHints()", true},
        {QtInfoMsg, "qt.qpa.xcb", "XKeyboard extension not present", true},
        {QtWarningMsg, "default", "QPainter::begin: Paint device returned engine == 0", false},
        {QtCriticalMsg, "qt.qpa.plugin", "Could not load the Qt platform plugin", false},
    };
    for (const auto& c : cases)
      QVERIFY2(app::IsPlatformChatter(c.type, c.category, QString::fromUtf8(c.text)) == c.chatter,
               c.text);
  }
};

QTEST_MAIN(SessionTest)
#include "session_test.moc"
