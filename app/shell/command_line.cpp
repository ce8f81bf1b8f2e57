#include "app/shell/command_line.h"

#include <QCommandLineParser>

#include "ui/shared/windows.h"

namespace orvandel::app {

namespace {

QString WindowList() {
  QStringList names;
  for (const std::string& name : ui::AvailableWindows()) names << QString::fromStdString(name);
  return names.join(QStringLiteral(", "));
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
  CommandLine line;
  QCommandLineParser parser;
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
  const QCommandLineOption version(QStringLiteral("version"), QString());
  parser.addOptions({
      help,
      version,
      {QStringLiteral("window"), QString(), QStringLiteral("FormN"), QStringLiteral("Form1")},
      {QStringLiteral("data-dir"), QString(), QStringLiteral("carpeta")},
      {QStringLiteral("screenshot"), QString(), QStringLiteral("archivo")},
      {QStringLiteral("plot-screenshot"), QString(), QStringLiteral("archivo")},
      {QStringLiteral("report"), QString(), QStringLiteral("archivo")},
      {QStringLiteral("type"), QString(), QStringLiteral("NOMBRE=TEXTO")},
      {QStringLiteral("click"), QString(), QStringLiteral("NOMBRE")},
  });
  if (!parser.parse(arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    line.error =
        unknown.isEmpty()
            ? QStringLiteral("a una opción le falta su valor; vea orvandel --help")
            : QStringLiteral("opción desconocida «%1»; vea orvandel --help")
                  .arg((unknown.first().size() > 1 ? QStringLiteral("--") : QStringLiteral("-")) +
                       unknown.first());
    return line;
  }
  line.help = parser.isSet(help);
  line.version = parser.isSet(version);
  if (line.help || line.version) return line;
  if (!parser.positionalArguments().isEmpty()) {
    line.error =
        QStringLiteral("argumento no reconocido: %1").arg(parser.positionalArguments().first());
    return line;
  }

  const QString requested = parser.value(QStringLiteral("window"));
  const std::string canonical = ui::CanonicalWindowName(requested.toStdString());
  if (canonical.empty() || !ui::WindowAvailable(canonical)) {
    line.error = QStringLiteral("no hay ventana «%1»; ventanas: %2").arg(requested, WindowList());
    return line;
  }
  line.window = QString::fromStdString(canonical);
  line.dataDir = parser.value(QStringLiteral("data-dir"));
  if (!ui::DataFolderUsable(line.dataDir.toStdString())) {
    line.error = QStringLiteral("--data-dir «%1» no es una carpeta").arg(line.dataDir);
    return line;
  }
  line.screenshot = parser.value(QStringLiteral("screenshot"));
  line.plotScreenshot = parser.value(QStringLiteral("plot-screenshot"));
  line.report = parser.value(QStringLiteral("report"));

  // The steps run in the order given, types and clicks mixed.
  const QStringList types = parser.values(QStringLiteral("type"));
  const QStringList clicks = parser.values(QStringLiteral("click"));
  qsizetype typed = 0;
  qsizetype clicked = 0;
  for (const QString& option : parser.optionNames()) {
    if (option == QStringLiteral("type") && typed < types.size()) {
      line.steps.push_back({false, types[typed++]});
    } else if (option == QStringLiteral("click") && clicked < clicks.size()) {
      line.steps.push_back({true, clicks[clicked++]});
    }
  }
  return line;
}

QString HelpText() {
  return QStringLiteral(
             "uso: orvandel [opciones]\n"
             "\n"
             "Cálculos de flujo en canales y cauces: abre Form1, o la ventana que se pida.\n"
             "\n"
             "Opciones:\n"
             "  --window FormN            ventana que se abre (%1; en mayúsculas o minúsculas)\n"
             "  --data-dir CARPETA        carpeta de datos (libros y figuras)\n"
             "  --screenshot ARCHIVO.png  guarda la ventana como imagen PNG y termina\n"
             "  --plot-screenshot ARCHIVO.png\n"
             "                            guarda el gráfico de la ventana como imagen PNG\n"
             "  --report ARCHIVO.pdf      guarda el informe de la ventana como PDF y termina\n"
             "  --type NOMBRE=TEXTO       escribe TEXTO en la casilla NOMBRE (antes de guardar)\n"
             "  --click NOMBRE            oprime el botón NOMBRE (antes de guardar)\n"
             "Las imágenes y el informe no necesitan pantalla.\n"
             "  -h, --help                muestra esta ayuda y termina\n"
             "  --version                 muestra la versión y termina\n"
             "\n"
             "Al cerrar una ventana, con \"Salir\", al terminar la sesión o con las señales TERM,\n"
             "HUP e INT, la fila actual de cada ventana se guarda en su libro.\n")
      .arg(WindowList());
}

QString VersionText() {
  return QStringLiteral("orvandel %1\n").arg(QStringLiteral(ORV_VERSION));
}

}  // namespace orvandel::app
