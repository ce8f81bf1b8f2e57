// orvandel: the desktop suite. Opens Form1, or the window named by --window, on the data folder
// of --data-dir (the per-user folder by default). --screenshot renders that window to a PNG
// file and ends, after any --type and --click steps, in the order given; --plot-screenshot draws
// that window's plot window the same way, and --report writes the report of that window's
// request as a PDF file (any of them may be asked at once).
#include <QApplication>
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "app/plots/plot_window.h"
#include "app/reports/report_document.h"
#include "app/shell/command_line.h"
#include "app/shell/form_window.h"
#include "app/shell/number_format.h"
#include "app/shell/qt_texts.h"
#include "app/shell/session_end.h"
#include "app/shell/shell.h"
#include "common/stop_signals.h"

namespace {

using orvandel::app::CommandLine;
using orvandel::app::FormWindow;
using orvandel::app::Shell;

void Fail(const QString& text) {
  std::fprintf(stderr, "orvandel: %s\n", qUtf8Printable(text));
}

// The --type NAME=TEXT and --click NAME steps; control names in any letter case. Returns false,
// with a message, when a step names no control of the window.
bool RunSteps(const CommandLine& line, FormWindow& window) {
  orvandel::common::Form& form = window.Form();
  for (const CommandLine::Step& step : line.steps) {
    if (step.click) {
      const orvandel::common::Control* control = form.FindIgnoringCase(step.text.toStdString());
      if (control == nullptr || !form.Click(control->Name())) {
        Fail(QStringLiteral("«%1» no es un botón de %2").arg(step.text, window.objectName()));
        return false;
      }
      if (form.Ended()) return true;
      continue;
    }
    const qsizetype equals = step.text.indexOf(u'=');
    orvandel::common::Control* control =
        equals > 0 ? form.FindIgnoringCase(step.text.left(equals).toStdString()) : nullptr;
    if (control == nullptr || control->Kind() != orvandel::common::ControlKind::TextBox) {
      Fail(QStringLiteral("«%1» no es una casilla de %2")
               .arg(step.text.left(equals), window.objectName()));
      return false;
    }
    control->SetText(step.text.mid(equals + 1).toStdString());
  }
  return true;
}

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  // First of all, so that a signal sent while the windows load is kept for the event loop.
  const int stopFd = orvandel::common::CatchStopSignals();
  // Read before any window system is touched: help, version and refusals need no display.
  const CommandLine line = orvandel::app::ReadCommandLine(ArgumentsOf(argc, argv));
  if (line.help || line.version) {
    const QString text = line.help ? orvandel::app::HelpText() : orvandel::app::VersionText();
    std::fputs(qUtf8Printable(text), stdout);
    return 0;
  }
  if (!line.error.isEmpty()) {
    Fail(line.error);
    return 2;
  }
  // A picture needs no display: without a chosen platform it is drawn off screen.
  const bool unattended =
      !line.screenshot.isEmpty() || !line.plotScreenshot.isEmpty() || !line.report.isEmpty();
  if (unattended && std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  orvandel::app::SilencePlatformChatter();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("orvandel"));
  QApplication::setDesktopFileName(QStringLiteral("org.orvandel.Orvandel"));
  const auto qtTexts = orvandel::app::InstallQtTexts(QLocale());
  // Qt has set the user's locale for the whole C library; only the display takes its separator.
  orvandel::app::UseNumberFormatOf(QLocale());

  orvandel::app::ShellOptions options;
  options.dataDir = line.dataDir.toStdString();
  options.fitToScreen = !unattended;
  options.messageBoxes = !unattended;
  Shell shell(options);
  orvandel::app::SessionEnd sessionEnd(shell, stopFd);
  FormWindow* window = shell.Open(line.window.toStdString());
  if (window == nullptr) return shell.Ended() ? 0 : 1;
  if (!RunSteps(line, *window)) return 2;
  if (shell.Ended()) return 0;

  if (unattended) {
    QApplication::processEvents();
    if (!line.screenshot.isEmpty() && !window->Picture().save(line.screenshot, "PNG")) {
      Fail(QStringLiteral("no se pudo escribir %1").arg(line.screenshot));
      return 1;
    }
    if (!line.plotScreenshot.isEmpty()) {
      orvandel::app::PlotWindow* plot = window->OpenPlot();
      if (plot == nullptr || !plot->grab().save(line.plotScreenshot, "PNG")) {
        Fail(QStringLiteral("no se pudo escribir %1").arg(line.plotScreenshot));
        return 1;
      }
    }
    if (!line.report.isEmpty()) {
      const QString error =
          orvandel::app::SaveReport(window->Form(), line.report, QDate::currentDate());
      if (!error.isEmpty()) {
        Fail(error);
        return 1;
      }
    }
    return 0;
  }
  return QApplication::exec();
}
