// orvandel: the desktop suite. Opens Form1, or the window named by --window, on the data folder
// of --data-dir (the per-user folder by default). --screenshot renders that window to a PNG
// file and ends, after any --type and --click steps, in the order given; --plot-screenshot draws
// that window's plot window the same way, and --report writes the report of that window's
// request as a PDF file (any of them may be asked at once).
#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/form_window.h"
#include "app/number_format.h"
#include "app/plot_window.h"
#include "app/report_document.h"
#include "app/shell.h"
#include "ui/windows.h"

namespace {

using orvandel::app::FormWindow;
using orvandel::app::Shell;

bool AsksForScreenshot(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--screenshot", 12) == 0) return true;
    if (std::strncmp(argv[i], "--plot-screenshot", 17) == 0) return true;
    if (std::strncmp(argv[i], "--report", 8) == 0) return true;
  }
  return false;
}

void Fail(const QString& text) {
  std::fprintf(stderr, "orvandel: %s\n", qUtf8Printable(text));
}

// The --type NAME=TEXT and --click NAME steps, in command-line order. Returns false, with a
// message, when a step names no control of the window.
bool RunSteps(const QCommandLineParser& parser, FormWindow& window) {
  orvandel::common::Form& form = window.Form();
  int typed = 0;
  int clicked = 0;
  const QStringList types = parser.values(QStringLiteral("type"));
  const QStringList clicks = parser.values(QStringLiteral("click"));
  for (const QString& option : parser.optionNames()) {
    if (option == QStringLiteral("type") && typed < types.size()) {
      const QString step = types[typed++];
      const qsizetype equals = step.indexOf(u'=');
      const std::string name = step.left(equals).toStdString();
      orvandel::common::Control* control = equals > 0 ? form.Find(name) : nullptr;
      if (control == nullptr || control->Kind() != orvandel::common::ControlKind::TextBox) {
        Fail(QStringLiteral("«%1» no es una casilla de %2")
                 .arg(step.left(equals), window.objectName()));
        return false;
      }
      control->SetText(step.mid(equals + 1).toStdString());
    } else if (option == QStringLiteral("click") && clicked < clicks.size()) {
      const QString name = clicks[clicked++];
      if (!form.Click(name.toStdString())) {
        Fail(QStringLiteral("«%1» no es un botón de %2").arg(name, window.objectName()));
        return false;
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A picture needs no display: without a chosen platform it is drawn off screen.
  if (AsksForScreenshot(argc, argv) && std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("orvandel"));
  QApplication::setApplicationDisplayName(QStringLiteral("Orvandel"));
  QApplication::setDesktopFileName(QStringLiteral("org.orvandel.Orvandel"));
  // Qt has set the user's locale for the whole C library; only the display takes its separator.
  orvandel::app::UseNumberFormatOf(QLocale());

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Cálculos de flujo en canales y cauces."));
  parser.addHelpOption();
  parser.addOptions({
      {QStringLiteral("window"), QStringLiteral("Ventana que se abre (Form1 a Form5)."),
       QStringLiteral("FormN"), QStringLiteral("Form1")},
      {QStringLiteral("data-dir"), QStringLiteral("Carpeta de datos (libros y figuras)."),
       QStringLiteral("carpeta")},
      {QStringLiteral("screenshot"), QStringLiteral("Guarda la ventana como imagen PNG y termina."),
       QStringLiteral("archivo")},
      {QStringLiteral("plot-screenshot"),
       QStringLiteral("Guarda el gráfico de la ventana como imagen PNG y termina."),
       QStringLiteral("archivo")},
      {QStringLiteral("report"),
       QStringLiteral("Guarda el informe de la ventana como documento PDF y termina."),
       QStringLiteral("archivo")},
      {QStringLiteral("type"), QStringLiteral("Escribe TEXTO en la casilla NOMBRE."),
       QStringLiteral("NOMBRE=TEXTO")},
      {QStringLiteral("click"), QStringLiteral("Oprime el botón NOMBRE."),
       QStringLiteral("NOMBRE")},
  });
  parser.process(application);
  if (!parser.positionalArguments().isEmpty()) {
    Fail(QStringLiteral("argumento no reconocido: %1").arg(parser.positionalArguments().first()));
    return 2;
  }

  const QString windowName = parser.value(QStringLiteral("window"));
  const std::string canonical = orvandel::ui::CanonicalWindowName(windowName.toStdString());
  if (canonical.empty() || !orvandel::ui::WindowAvailable(canonical)) {
    QStringList names;
    for (const std::string& name : orvandel::ui::AvailableWindows()) {
      names << QString::fromStdString(name);
    }
    Fail(QStringLiteral("no hay ventana «%1»; ventanas: %2").arg(windowName, names.join(u", ")));
    return 2;
  }

  orvandel::app::ShellOptions options;
  options.dataDir = parser.value(QStringLiteral("data-dir")).toStdString();
  const QString screenshot = parser.value(QStringLiteral("screenshot"));
  const QString plotShot = parser.value(QStringLiteral("plot-screenshot"));
  const QString reportFile = parser.value(QStringLiteral("report"));
  const bool unattended = !screenshot.isEmpty() || !plotShot.isEmpty() || !reportFile.isEmpty();
  options.fitToScreen = !unattended;
  options.messageBoxes = !unattended;
  Shell shell(options);
  FormWindow* window = shell.Open(canonical);
  if (window == nullptr) return shell.Ended() ? 0 : 1;
  if (!RunSteps(parser, *window)) return 2;
  if (shell.Ended()) return 0;

  if (unattended) {
    QApplication::processEvents();
    if (!screenshot.isEmpty() && !window->Picture().save(screenshot, "PNG")) {
      Fail(QStringLiteral("no se pudo escribir %1").arg(screenshot));
      return 1;
    }
    if (!plotShot.isEmpty()) {
      orvandel::app::PlotWindow* plot = window->OpenPlot();
      if (plot == nullptr || !plot->grab().save(plotShot, "PNG")) {
        Fail(QStringLiteral("no se pudo escribir %1").arg(plotShot));
        return 1;
      }
    }
    if (!reportFile.isEmpty()) {
      const QString error =
          orvandel::app::SaveReport(window->Form(), reportFile, QDate::currentDate());
      if (!error.isEmpty()) {
        Fail(error);
        return 1;
      }
    }
    return 0;
  }
  return QApplication::exec();
}
