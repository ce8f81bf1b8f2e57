// Start-up of orvandel off screen, each figure against its floor in the same run.
//
// - Form1 from a fresh data folder: the time from process start to the window drawn into a
//   picture and written as a small PNG, and the largest peak resident memory.
// - Every window against a plain Qt window holding the same widgets, from process start to first
//   paint: this program run as `--shell FormN` starts the desktop shell as orvandel's
//   --screenshot does (the same application set-up, Shell and window opened), and run as `--plain
//   FormN` builds from the window's own control table a QLabel, QLineEdit or QPushButton at each
//   control's place with its caption and font, under a menu bar. Each child notes the moment its
//   window's first paint is over (the event loop's first pass after show(), in which the window's
//   canvas is painted), then draws the window into a picture, untimed, to show that it draws. Both
//   are the same program with the same libraries, taken in turn so that the machine's load falls on
//   both alike. The floor is 1.3 times the plain window.
// - The report: orvandel --screenshot with --report against --screenshot alone, on the same
//   window after the same request; the report's own cost is the difference, its floor 30 ms. And
//   the longest report a window gives, timed on its own in a fresh program (`--long-report`).
//
// Usage: orv_app_startup_bench [runs] [program] [--strict]. A figure over its floor is marked
// OVER and summed up at the end; --strict makes that exit 1 (the figures move by a few per cent
// with the machine's load, so `make bench`, which runs every benchmark in turn, does not stop).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/reports/report_document.h"
#include "app/shell/form_window.h"
#include "app/shell/number_format.h"
#include "app/shell/qt_texts.h"
#include "app/shell/shell.h"
#include "ui/form1/form1.h"
#include "ui/form3/form3.h"
#include "ui/form5/form5.h"
#include "ui/profile_window/profile_window.h"
#include "ui/shared/control_table.h"
#include "ui/shared/windows.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kStartUpFloorRatio = 1.3;
constexpr double kReportFloor_s = 0.030;
constexpr int kMarginTwips = 120;  // room the shell leaves beyond the farthest control

struct Run {
  Clock::time_point start;
  double seconds = 0;
  long peakKilobytes = 0;
  bool ok = false;
};

Run RunOnce(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  Run run;
  run.start = Clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, words[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    return run;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return run;
  run.seconds = std::chrono::duration<double>(Clock::now() - run.start).count();
  run.peakKilobytes = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// ---- The two children: the moment of the first paint -----------------------------------------

// Counts the paint events of a widget: the window's first paint is over once its canvas was
// painted in the event loop's first pass after show().
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// Lets the shown window paint, then notes the moment for the parent, which knows when the child
// started. The picture drawn afterwards, as --screenshot draws it, is not timed: it only shows
// that the window draws.
bool NoteFirstPaint(const char* stampFile, QWidget& canvas,
                    const std::function<QImage()>& picture) {
  const PaintCount paints(canvas);
  QApplication::processEvents();
  const auto now = Clock::now().time_since_epoch();
  if (paints.count == 0 || picture().isNull()) return false;
  std::ofstream out(stampFile);
  out << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() << '\n';
  return static_cast<bool>(out);
}

QImage WindowPicture(QMainWindow& window, QWidget& canvas) {
  const int menuHeight = window.menuBar()->sizeHint().height();
  QImage picture(QSize(canvas.width(), canvas.height() + menuHeight), QImage::Format_RGB32);
  picture.fill(window.palette().color(QPalette::Window));
  QPainter painter(&picture);
  painter.drawPixmap(0, 0, window.menuBar()->grab(QRect(0, 0, canvas.width(), menuHeight)));
  painter.drawPixmap(0, menuHeight, canvas.grab());
  return picture;
}

// orvandel --window FormN --screenshot, up to the picture: the program's own set-up.
int ShowShellWindow(int argc, char** argv, const std::string& window, const std::string& data,
                    const char* stampFile) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("orvandel"));
  QApplication::setDesktopFileName(QStringLiteral("org.orvandel.Orvandel"));
  const auto qtTexts = orvandel::app::InstallQtTexts(QLocale());
  orvandel::app::UseNumberFormatOf(QLocale());
  orvandel::app::ShellOptions options;
  options.dataDir = data;
  options.fitToScreen = false;
  options.messageBoxes = false;
  orvandel::app::Shell shell(options);
  orvandel::app::FormWindow* shown = shell.Open(window);
  if (shown == nullptr) return 1;
  return NoteFirstPaint(stampFile, *shown->Canvas(), [shown] { return shown->Picture(); }) ? 0 : 1;
}

const orvandel::ui::ControlTable* TableOf(const std::string& window) {
  using namespace orvandel::ui;
  if (window == "Form1") return &Form1Layout();
  if (window == "Form2") return &ProfileLayout(Form2Variant());
  if (window == "Form3") return &Form3Layout();
  if (window == "Form4") return &ProfileLayout(Form4Variant());
  if (window == "Form5") return &Form5Layout();
  return nullptr;
}

int Pixels(int twips, double pixelsPerTwip) {
  return static_cast<int>(std::lround(twips * pixelsPerTwip));
}

// The window's controls as plain widgets at their places, with their captions and fonts.
int ShowPlainWindow(int argc, char** argv, const std::string& window, const char* stampFile) {
  using orvandel::common::ControlKind;
  const orvandel::ui::ControlTable* table = TableOf(window);
  if (table == nullptr) return 2;
  QApplication application(argc, argv);
  QScreen* screen = QGuiApplication::primaryScreen();
  const double pixelsPerTwip = (screen ? screen->logicalDotsPerInch() : 96.0) / 1440.0;

  QMainWindow main;
  main.menuBar()->addMenu(QStringLiteral("&Ventanas"));
  auto* canvas = new QWidget;
  QFont base = QApplication::font();
  base.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                    QStringLiteral("Nimbus Sans"), QStringLiteral("Arial"), base.family()});
  int right = 0;
  int bottom = 0;
  for (const orvandel::ui::ControlRow& row : *table) {
    const QString caption = QString::fromStdString(row.caption);
    QWidget* widget = nullptr;
    switch (row.kind) {
      case ControlKind::TextBox:
        widget = new QLineEdit(caption, canvas);
        break;
      case ControlKind::CommandButton:
        widget = new QPushButton(caption, canvas);
        break;
      case ControlKind::Label:
      case ControlKind::PictureBox:
      case ControlKind::Navigator:
        widget = new QLabel(caption, canvas);
        break;
    }
    QFont font = base;
    font.setPointSizeF(row.fontSize > 0 ? row.fontSize : 8.25);
    font.setBold(row.bold);
    widget->setFont(font);
    const orvandel::common::Geometry& at = row.place;
    widget->setGeometry(Pixels(at.left, pixelsPerTwip), Pixels(at.top, pixelsPerTwip),
                        Pixels(at.width, pixelsPerTwip), Pixels(at.height, pixelsPerTwip));
    right = std::max(right, at.left + at.width + kMarginTwips);
    bottom = std::max(bottom, at.top + at.height + kMarginTwips);
  }
  canvas->setFixedSize(Pixels(right, pixelsPerTwip), Pixels(bottom, pixelsPerTwip));
  main.setCentralWidget(canvas);
  main.resize(canvas->width(), canvas->height() + main.menuBar()->sizeHint().height());
  main.show();
  return NoteFirstPaint(stampFile, *canvas,
                        [&main, canvas] { return WindowPicture(main, *canvas); })
             ? 0
             : 1;
}

// The longest report a window gives: every input and result of the scour window, its 15-row
// section table and a reach table of `sections`, which the page holds only in a smaller type.
orvandel::ui::Report LongReport(int sections) {
  orvandel::ui::Report report;
  report.title = "Cauces naturales";
  for (int k = 1; k <= 14; ++k)
    report.inputs.push_back({"Dato " + std::to_string(k), std::to_string(k), "m"});
  for (int k = 1; k <= 25; ++k)
    report.results.push_back({"Resultado " + std::to_string(k), std::to_string(k) + ",25", "m"});
  orvandel::ui::ReportTable section{
      "Tabla de la sección transversal", {{"Fila", ""}, {"Cota Zi", "m"}, {"Ancho Ti", "m"}}, {}};
  for (int k = 1; k <= 15; ++k)
    section.rows.push_back({std::to_string(k), std::to_string(300 + k) + ",45", "12,5"});
  orvandel::ui::ReportTable reach{"Tabla del perfil a lo largo del tramo",
                                  {{"Sección", ""},
                                   {"Abscisa", "m"},
                                   {"Cota del agua", "m"},
                                   {"Velocidad media", "m/s"},
                                   {"Socavación", "m"}},
                                  {}};
  for (int k = 1; k <= sections; ++k)
    reach.rows.push_back({std::to_string(k), std::to_string(100 * k),
                          "3" + std::to_string(k) + "1,20", "1,5" + std::to_string(k % 10), "0,8"});
  report.tables = {section, reach};
  return report;
}

// The report's PDF made in a fresh program, as --report makes it; notes how long it took.
int MakeLongReport(int argc, char** argv, int sections, const char* stampFile) {
  QApplication application(argc, argv);
  const orvandel::ui::Report report = LongReport(sections);
  const auto start = Clock::now();
  const QByteArray pdf = orvandel::app::ReportPdf(report, QDate(2026, 12, 18));
  const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start);
  std::ofstream out(stampFile);
  out << took.count() << '\n';
  return !pdf.isEmpty() && out ? 0 : 1;
}

// ---- The figures ------------------------------------------------------------------------------

struct Bench {
  std::string program;  // orvandel
  std::string self;     // this program, for the two children
  fs::path folder;
  int runs = 10;
  bool allWithin = true;
};

bool StartUpFromFreshFolder(Bench& bench) {
  const std::vector<std::string> words = {bench.program, "--data-dir",
                                          (bench.folder / "fresh").string(), "--screenshot",
                                          (bench.folder / "form1.png").string()};
  RunOnce(words);  // the first run fills the font and library caches
  std::vector<double> times;
  long peak = 0;
  for (int i = 0; i < bench.runs; ++i) {
    fs::remove_all(bench.folder / "fresh");
    const Run run = RunOnce(words);
    if (!run.ok) return false;
    times.push_back(run.seconds);
    peak = std::max(peak, run.peakKilobytes);
  }
  std::sort(times.begin(), times.end());
  std::printf(
      "orvandel start-up to Form1 drawn and written, fresh data folder, %d runs: median "
      "%.1f ms, slowest %.1f ms; peak resident memory %.1f MB\n",
      bench.runs, Median(times) * 1e3, times.back() * 1e3, static_cast<double>(peak) / 1024.0);
  return true;
}

// From the child's start to the moment it noted; negative when it failed.
double ToFirstPaint(const Bench& bench, const std::vector<std::string>& words) {
  const fs::path stamp = bench.folder / "painted";
  fs::remove(stamp);
  std::vector<std::string> all = words;
  all.push_back(stamp.string());
  const Run run = RunOnce(all);
  std::ifstream in(stamp);
  long long nanoseconds = 0;
  if (!run.ok || !(in >> nanoseconds)) return -1;
  const Clock::time_point painted{std::chrono::nanoseconds(nanoseconds)};
  return std::chrono::duration<double>(painted - run.start).count();
}

bool StartUpAgainstPlain(Bench& bench, const std::string& window) {
  const std::vector<std::string> shell = {bench.self, "--shell", window,
                                          (bench.folder / "data").string()};
  const std::vector<std::string> plain = {bench.self, "--plain", window};
  ToFirstPaint(bench, shell);  // fills the data folder and the caches
  ToFirstPaint(bench, plain);
  std::vector<double> shellTimes;
  std::vector<double> plainTimes;
  for (int i = 0; i < bench.runs; ++i) {
    shellTimes.push_back(ToFirstPaint(bench, shell));
    plainTimes.push_back(ToFirstPaint(bench, plain));
    if (shellTimes.back() < 0 || plainTimes.back() < 0) return false;
  }
  const double shellMedian = Median(shellTimes);
  const double plainMedian = Median(plainTimes);
  const double ratio = shellMedian / plainMedian;
  const bool within = ratio <= kStartUpFloorRatio;
  bench.allWithin = bench.allWithin && within;
  std::printf(
      "%s start-up to first paint: %.1f ms, a plain Qt window of the same widgets %.1f "
      "ms: %.2fx (floor %.1fx) %s\n",
      window.c_str(), shellMedian * 1e3, plainMedian * 1e3, ratio, kStartUpFloorRatio,
      within ? "within" : "OVER");
  return true;
}

bool ReportOverScreenshot(Bench& bench, const std::string& window,
                          const std::vector<std::string>& steps) {
  const std::string data = (bench.folder / "data").string();
  std::vector<std::string> shot = {bench.program, "--data-dir", data, "--window", window};
  shot.insert(shot.end(), steps.begin(), steps.end());
  shot.push_back("--screenshot");
  shot.push_back((bench.folder / "report.png").string());
  std::vector<std::string> report = shot;
  report.push_back("--report");
  report.push_back((bench.folder / "report.pdf").string());
  RunOnce(shot);
  RunOnce(report);
  // Each run with the report is paired with the run without it just before: the median of the
  // pairs' differences is steadier under the machine's load than the difference of medians.
  std::vector<double> shotTimes;
  std::vector<double> differences;
  for (int i = 0; i < bench.runs; ++i) {
    const Run alone = RunOnce(shot);
    const Run with = RunOnce(report);
    if (!alone.ok || !with.ok) return false;
    shotTimes.push_back(alone.seconds);
    differences.push_back(with.seconds - alone.seconds);
  }
  const double shotMedian = Median(shotTimes);
  const double own = Median(differences);
  const bool within = own <= kReportFloor_s;
  bench.allWithin = bench.allWithin && within;
  std::string request;
  for (const std::string& step : steps) request += " " + step;
  std::printf("%s%s report: %.1f ms of its own over --screenshot's %.1f ms (floor %.0f ms) %s\n",
              window.c_str(), request.c_str(), own * 1e3, shotMedian * 1e3, kReportFloor_s * 1e3,
              within ? "within" : "OVER");
  return true;
}

bool LongReportOwnCost(Bench& bench, int sections) {
  const fs::path stamp = bench.folder / "took";
  const std::vector<std::string> words = {bench.self, "--long-report", std::to_string(sections),
                                          stamp.string()};
  RunOnce(words);
  std::vector<double> times;
  for (int i = 0; i < bench.runs; ++i) {
    fs::remove(stamp);
    const Run run = RunOnce(words);
    std::ifstream in(stamp);
    long long nanoseconds = 0;
    if (!run.ok || !(in >> nanoseconds)) return false;
    times.push_back(static_cast<double>(nanoseconds) * 1e-9);
  }
  const double took = Median(times);
  const bool within = took <= kReportFloor_s;
  bench.allWithin = bench.allWithin && within;
  std::printf(
      "the longest report (a %d-section reach, set in a smaller type): %.1f ms of its own "
      "(floor %.0f ms) %s\n",
      sections, took * 1e3, kReportFloor_s * 1e3, within ? "within" : "OVER");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qtArgc = 1;
  if (argc == 5 && std::string(argv[1]) == "--shell")
    return ShowShellWindow(qtArgc, argv, argv[2], argv[3], argv[4]);
  if (argc == 4 && std::string(argv[1]) == "--plain")
    return ShowPlainWindow(qtArgc, argv, argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "--long-report")
    return MakeLongReport(qtArgc, argv, std::atoi(argv[2]), argv[3]);

  Bench bench;
  const bool strict = std::string(argv[argc - 1]) == "--strict";
  if (strict) --argc;
  bench.runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  bench.program = argc > 2 ? argv[2] : ORVANDEL_PROGRAM;
  bench.self = fs::canonical("/proc/self/exe").string();
  char pattern[] = "/tmp/orvandel-startup-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  bench.folder = pattern;

  bool ok = StartUpFromFreshFolder(bench);
  for (const std::string& window : orvandel::ui::AvailableWindows()) {
    ok = ok && StartUpAgainstPlain(bench, window);
  }
  // The profile window's report holds the most: the reach's tables after a profile.
  ok = ok && ReportOverScreenshot(bench, "Form1", {});
  ok = ok && ReportOverScreenshot(bench, "Form2", {"--click", "Command2", "--click", "Command1"});
  ok = ok && ReportOverScreenshot(bench, "Form3", {});
  ok = ok && LongReportOwnCost(bench, 38);
  fs::remove_all(bench.folder);
  if (!ok) {
    std::fprintf(stderr, "orvandel did not start cleanly\n");
    return 1;
  }
  std::printf("%s\n",
              bench.allWithin ? "every figure within its floor" : "some figures OVER their floor");
  return bench.allWithin || !strict ? 0 : 1;
}
