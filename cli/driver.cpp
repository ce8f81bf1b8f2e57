#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/script.h"
#include "cli/script_input.h"
#include "common/numbers/number.h"
#include "common/stop_signals.h"
#include "ui/shared/windows.h"

namespace orvandel::cli {
namespace {

constexpr std::string_view kUsage = "uso: orvandel-cli [--data-dir CARPETA] VENTANA [GUION]";

std::string WindowList() {
  std::string names;
  for (const std::string& name : ui::AvailableWindows())
    names += (names.empty() ? "" : ", ") + name;
  return names;
}

void PrintHelp(std::ostream& out) {
  out << kUsage << "\n\n"
      << "Ejecuta una ventana sin pantalla con las órdenes del GUION (o de la entrada estándar),\n"
         "una por línea, y escribe lo que la ventana muestra. Las líneas vacías y las que\n"
         "empiezan por # no cuentan.\n\n"
         "  type NOMBRE TEXTO    escribe TEXTO en la casilla NOMBRE\n"
         "  click NOMBRE         oprime el botón NOMBRE (\"Salir\" termina en el acto)\n"
         "  move first|previous|next|last\n"
         "                       mueve el navegador de registros de la ventana\n"
         "  dump                 una línea JSON con el texto de cada control\n"
         "  plot ARCHIVO         el gráfico del último resultado, en CSV (serie,x_m,y_m)\n"
         "  dxf ARCHIVO          el mismo gráfico como dibujo DXF en metros, una capa por serie\n"
         "  rating ARCHIVO       la curva de descarga de la sección, en CSV\n"
         "                       (y_m,Q_m3s,A_m2,T_m,V_ms,Fr)\n"
         "  export ARCHIVO       las tablas de la ventana (sección o perfil, curva de descarga)\n"
         "                       en CSV, con nombres y unidades y números con punto decimal\n"
         "  profiles ARCHIVO Q1 Q2 ... [--factores] [--inicio normal|critica|Y]\n"
         "                       el perfil del tramo para cada caudal (o el caudal de cada\n"
         "                       sección por cada factor), sobre una copia del tramo, en CSV\n"
         "  uncertainty ARCHIVO --muestras N --semilla S [--hilos H] [--n D] [--n-zi D]\n"
         "      [--caudal D] [--inicio D] [--diametro D]\n"
         "                       bandas de incertidumbre del perfil (percentiles 5, 50 y 95 de\n"
         "                       la cota por sección), sobre una copia del tramo, en CSV\n"
         "  standard-step ARCHIVO [--regimen subcritico|supercritico|mixto]\n"
         "      [--aguas-abajo Y|normal|critica] [--aguas-arriba Y|normal|critica]\n"
         "      [--coeficientes C:E]\n"
         "                       el perfil del tramo por el paso estándar entre las secciones\n"
         "                       preparadas con (Y?), en CSV (seccion,abscisa_m,cota_agua_m,\n"
         "                       cota_energia_m,profundidad_m,velocidad_ms,froude,regimen,\n"
         "                       perdida_m; saltos como salto,K1,K2)\n"
         "  profiles ARCHIVO Q1 Q2 ... [--factores] [--inicio normal|critica|Y]\n"
         "                       el perfil del tramo para cada caudal (o factor del caudal de\n"
         "                       cada sección), en CSV (caudal_m3s,seccion,abscisa_m,tipo,\n"
         "                       cota_agua_m,velocidad_ms,socavacion_m)\n"
         "  uncertainty ARCHIVO --muestras N --semilla S [--hilos H] [--n D] [--n-zi D]\n"
         "      [--caudal D] [--inicio D] [--diametro D]\n"
         "                       percentiles 5, 50 y 95 de la cota (y de la socavación o de\n"
         "                       la profundidad normal) por hipercubo latino, D uniforme:A:B,\n"
         "                       triangular:A:MODA:B o lognormal:MEDIANA:P95, en CSV\n"
         "  import ARCHIVO       un levantamiento (estación, cota en CSV) a la tabla de la\n"
         "                       sección de la fila actual\n"
         "  import-reach ARCHIVO [--reemplazar]\n"
         "                       un levantamiento del tramo, una fila por sección, añadidas\n"
         "                       tras la última fila de la hoja o en lugar de sus filas\n"
         "  check                una línea JSON de lo que conviene saber: resultados de datos\n"
         "                       cambiados, casillas que no se leen enteras, botones sin\n"
         "                       efecto y tramos donde la capacidad disminuye\n"
         "  batch BOTÓN ARCHIVO.csv [--guardar]\n"
         "                       el cálculo del botón en cada fila del libro, cada una como si\n"
         "                       la ventana se acabara de abrir en ella, en CSV (fila, datos,\n"
         "                       resultados, mensaje); con --guardar, los resultados de todas\n"
         "                       las filas en el libro, de una vez\n"
         "  run-reach Y|normal|critica\n"
         "                       el tramo de una vez: (Y?) en cada fila desde la primera,\n"
         "                       la profundidad inicial (Y, o la normal o crítica de la última\n"
         "                       sección) y Perfiles\n"
         "  reopen               guarda la fila, abre la ventana de nuevo en la misma fila\n"
         "  close                cierra la ventana normalmente, como el final del guion\n\n"
         "Opciones:\n"
         "  --data-dir CARPETA   carpeta de datos (libros y figuras)\n"
         "  --help               muestra esta ayuda y termina\n"
         "  --version            muestra la versión y termina\n\n"
         "Ventanas: "
      << WindowList()
      << " (los nombres de ventanas y controles, en mayúsculas o minúsculas).\n\n"
         "Estado de salida: 0 terminado; 1 error interno; 2 línea de órdenes, guion o línea\n"
         "rechazados (la fila actual se guarda antes); 3 no se pudo guardar la fila actual;\n"
         "128+N terminado por la señal N, con la fila actual guardada.\n";
}

struct Arguments {
  std::string dataDir;
  std::vector<std::string> positional;
  bool help = false;
  bool version = false;
};

// Returns false, after saying why, when the command line cannot be used.
bool ParseArguments(int argc, const char* const* argv, Arguments& args, std::ostream& err) {
  constexpr std::string_view dataDirOption = "--data-dir";
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg == dataDirOption) {
      if (k + 1 >= argc) {
        err << "orvandel-cli: --data-dir necesita una carpeta\n" << kUsage << '\n';
        return false;
      }
      args.dataDir = argv[++k];
    } else if (arg.starts_with("--data-dir=")) {
      args.dataDir = arg.substr(dataDirOption.size() + 1);
    } else if (arg == "--help" || arg == "-h") {
      args.help = true;
    } else if (arg == "--version") {
      args.version = true;
    } else if (arg.size() > 1 && arg.front() == '-') {
      err << "orvandel-cli: opción desconocida «" << arg << "»\n" << kUsage << '\n';
      return false;
    } else {
      args.positional.emplace_back(arg);
    }
  }
  if (args.help || args.version) return true;
  if (args.positional.empty() || args.positional.size() > 2) {
    err << kUsage << '\n';
    return false;
  }
  return true;
}

// The script file, read through a descriptor so that a stop signal also ends a wait on a pipe
// (a script given as <(...)). A folder opens like a file but yields no line: it is refused.
int OpenScript(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (fd >= 0 && (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode))) {
    close(fd);
    return -1;
  }
  return fd;
}

int Run(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::string& requested = args.positional[0];
  const std::string window = ui::CanonicalWindowName(requested);
  if (window.empty() || !ui::WindowAvailable(window)) {
    err << "orvandel-cli: no hay ventana «" << requested << "»; ventanas: " << WindowList() << '\n';
    return exitUsage;
  }
  if (!ui::DataFolderUsable(args.dataDir)) {
    err << "orvandel-cli: --data-dir «" << args.dataDir << "» no es una carpeta\n";
    return exitUsage;
  }
  int scriptFd = -1;
  if (args.positional.size() == 2) {
    scriptFd = OpenScript(args.positional[1]);
    if (scriptFd < 0) {
      err << "orvandel-cli: no se puede leer el guion «" << args.positional[1] << "»\n";
      return exitUsage;
    }
  }
  struct ClosesScript {
    int fd;
    ~ClosesScript() {
      if (fd >= 0) close(fd);
    }
  } closes{scriptFd};
  ScriptInput fileInput(scriptFd, common::StopSignalFd());
  std::istream fileScript(&fileInput);
  std::istream& script = scriptFd >= 0 ? fileScript : in;

  common::SetDecimalSeparator(common::DecimalSeparatorFromEnvironment());
  const auto open = [&]() {
    std::unique_ptr<common::Form> opened =
        ui::CreateWindow(window, ui::WindowOptions{args.dataDir});
    opened->onStoreError = [&err](const std::string& text) {
      err << "orvandel-cli: " << text << '\n';
    };
    // A notice is said the same way but is no row lost: it leaves the exit status as it is.
    opened->onStoreNotice = opened->onStoreError;
    opened->Load();
    return opened;
  };
  std::unique_ptr<common::Form> form = open();
  if (form->Ended()) return exitOk;
  // "reopen": the window closed itself keeping its row; the one built afresh takes its place.
  const Reopener reopen = [&]() -> common::Form* {
    form.reset();
    form = open();
    return form.get();
  };
  // A window with a workbook that opened on no row (the workbook or its sheet unreadable, or a
  // sheet without rows) computes on typed values, but nothing it shows can be kept: a run that
  // would otherwise end well says so in its status.
  const common::RecordNavigator* navigator = form->Navigator();
  const bool noRow = navigator != nullptr && navigator->rowCount == 0;
  const int status = RunScript(*form, script, out, err, reopen);
  if (noRow && status == exitOk) {
    err << "orvandel-cli: la ventana no tenía ninguna fila del libro: lo escrito no se guardó\n";
    return exitNotSaved;
  }
  return status;
}

}  // namespace

int Main(int argc, const char* const* argv, std::istream& in, std::ostream& out,
         std::ostream& err) {
  Arguments args;
  if (!ParseArguments(argc, argv, args, err)) return exitUsage;
  if (args.help) {
    PrintHelp(out);
    return exitOk;
  }
  if (args.version) {
    out << "orvandel-cli " << ORV_VERSION << '\n';
    return exitOk;
  }
  try {
    return Run(args, in, out, err);
  } catch (const std::exception& e) {
    err << "orvandel-cli: error interno: " << e.what() << '\n';
    return exitInternal;
  }
}

}  // namespace orvandel::cli
