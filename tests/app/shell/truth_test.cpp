// What the shell says around a window's own rules: a result of inputs changed since drawn in grey
// with what it was computed from, an entry that does not read whole framed in red with what it
// reads as, a button without caption that says why, and Archivo ▸ Reabrir la ventana building the
// window afresh on the same row.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/shell/form_window.h"
#include "app/shell/navigator_bar.h"
#include "app/shell/shell.h"
#include "common/numbers/number.h"
#include "ui/shared/window_base.h"

using namespace orvandel;

namespace {

app::ShellOptions OptionsFor(const QTemporaryDir& folder) {
  app::ShellOptions options;
  options.dataDir = folder.path().toStdString();
  options.fitToScreen = false;
  options.messageBoxes = false;
  return options;
}

void TypeInto(QLineEdit* box, const QString& text) {
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

bool DrawnGrey(const QLineEdit* box) {
  return box->palette().color(QPalette::Text) == QColor(128, 128, 128);
}

// The left edge of the box, half way down, as painted.
bool FramedRed(QLineEdit* box) {
  const QColor edge = box->grab().toImage().pixelColor(0, box->height() / 2);
  return edge.red() > 180 && edge.green() < 60 && edge.blue() < 60;
}

}  // namespace

class TruthTest : public QObject {
  Q_OBJECT

 private slots:
  void staleResultIsGreyWithItsInputsUntilComputedAgain() {
    common::ScopedDecimalSeparator period{'.'};
    QTemporaryDir folder;
    app::Shell shell(OptionsFor(folder));
    app::FormWindow* window = shell.Open("Form5");
    QVERIFY(window != nullptr);
    auto* depth = qobject_cast<QLineEdit*>(window->ControlWidget("Text55"));
    auto* discharge = qobject_cast<QLineEdit*>(window->ControlWidget("Text51"));
    auto* button = qobject_cast<QPushButton*>(window->ControlWidget("Command1"));
    const QString meaning = discharge->toolTip();

    TypeInto(depth, QStringLiteral("1.5"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!discharge->text().isEmpty());
    QVERIFY(!DrawnGrey(discharge));
    QCOMPARE(discharge->toolTip(), meaning);

    TypeInto(depth, QStringLiteral("1.6"));
    const QString shown = discharge->text();
    QVERIFY(DrawnGrey(discharge));
    QVERIFY2(discharge->toolTip().contains(QStringLiteral("Calculado con ")) &&
                 discharge->toolTip().contains(QStringLiteral("= 1.5 m;")) &&
                 discharge->toolTip().contains(QStringLiteral("para calcular de nuevo")),
             qPrintable(discharge->toolTip()));
    QCOMPARE(discharge->text(), shown);  // the text is kept

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!DrawnGrey(discharge));
    QCOMPARE(discharge->toolTip(), meaning);

    // A row loaded from the workbook has no source: nothing is grey.
    TypeInto(depth, QStringLiteral("1.7"));
    QVERIFY(DrawnGrey(discharge));
    auto* navigator = dynamic_cast<app::NavigatorBar*>(window->ControlWidget("Data1"));
    QTest::mouseClick(navigator->MoveButton(common::NavigatorMove::Next), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!DrawnGrey(discharge));
  }

  void anEntryNotReadWholeIsFramedRedWithWhatItReadsAs() {
    common::ScopedDecimalSeparator period{'.'};
    QTemporaryDir folder;
    app::Shell shell(OptionsFor(folder));
    app::FormWindow* window = shell.Open("Form5");
    QVERIFY(window != nullptr);
    window->show();
    auto* depth = qobject_cast<QLineEdit*>(window->ControlWidget("Text55"));
    const QString meaning = depth->toolTip();

    const struct {
      const char* typed;
      const char* readsAs;  // nullptr: reads whole, or blank, and is not flagged
    } cases[] = {{"3,3", "3"}, {"12 m", "12"}, {"", nullptr}, {"3.3", nullptr}, {"3,3", "3"}};
    for (const auto& c : cases) {
      TypeInto(depth, QString::fromUtf8(c.typed));
      QCOMPARE(FramedRed(depth), c.readsAs != nullptr);
      if (c.readsAs != nullptr) {
        QVERIFY2(depth->toolTip().endsWith(QStringLiteral("Se lee como ") +
                                           QString::fromUtf8(c.readsAs)),
                 qPrintable(depth->toolTip()));
        QVERIFY(depth->toolTip().startsWith(meaning));
      } else {
        QCOMPARE(depth->toolTip(), meaning);
      }
    }
  }

  void aButtonWithoutCaptionSaysWhy() {
    QTemporaryDir folder;
    app::Shell shell(OptionsFor(folder));
    app::FormWindow* window = shell.Open("Form2");
    QVERIFY(window != nullptr);
    auto* profile = qobject_cast<QPushButton*>(window->ControlWidget("Command1"));
    auto* prepare = qobject_cast<QPushButton*>(window->ControlWidget("Command2"));
    QVERIFY(profile->text().isEmpty());
    const auto& base = dynamic_cast<const ui::WindowBase&>(window->Form());
    QCOMPARE(profile->toolTip(), QString::fromStdString(base.InertReason("Command1")));
    QVERIFY(!prepare->text().isEmpty());
    QVERIFY(prepare->toolTip().isEmpty());
  }

  void reopenBuildsTheWindowAfreshOnTheSameRow() {
    common::ScopedDecimalSeparator period{'.'};
    QTemporaryDir folder;
    app::Shell shell(OptionsFor(folder));
    QPointer<app::FormWindow> old = shell.Open("Form5");
    QVERIFY(old != nullptr);
    auto* navigator = dynamic_cast<app::NavigatorBar*>(old->ControlWidget("Data1"));
    QTest::mouseClick(navigator->MoveButton(common::NavigatorMove::Next), Qt::LeftButton);
    QCOMPARE(old->Form().Navigator()->currentRow, 1);
    TypeInto(qobject_cast<QLineEdit*>(old->ControlWidget("Text55")), QStringLiteral("1.25"));
    QTest::mouseClick(qobject_cast<QPushButton*>(old->ControlWidget("Command1")), Qt::LeftButton);
    QCOMPARE(qobject_cast<QPushButton*>(old->ControlWidget("Command1"))->text(),
             QStringLiteral("(Q?)"));

    QAction* reopen = old->findChild<QAction*>(QStringLiteral("reopenWindow"));
    QVERIFY(reopen != nullptr);
    QCOMPARE(reopen->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    reopen->trigger();
    QTRY_VERIFY(old.isNull());

    app::FormWindow* fresh = shell.Find("Form5");
    QVERIFY(fresh != nullptr);
    QCOMPARE(shell.Windows().size(), std::size_t{1});
    QCOMPARE(fresh->Form().Navigator()->currentRow, 1);
    // Every button as on opening; the row kept, depth and its discharge read back.
    QCOMPARE(qobject_cast<QPushButton*>(fresh->ControlWidget("Command1"))->text(),
             QStringLiteral("Q?"));
    QCOMPARE(qobject_cast<QLineEdit*>(fresh->ControlWidget("Text55"))->text(),
             QStringLiteral("1.25"));
  }
};

QTEST_MAIN(TruthTest)
#include "truth_test.moc"
