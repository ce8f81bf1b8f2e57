// Start-up of orvandel off screen, each figure against its floor in the same run.
//
// - Form1 from a fresh data folder: the time from process start to the window drawn into a
//   picture and written as a small PNG, and the largest peak resident memory.
// - Every window against a plain Qt window holding the same widgets, from process start to first
//   paint: this program run as `--shell FormN` starts the desktop shell as orvandel's
//   --screenshot does (the same application set-up, Shell, window opened and drawn into a
//   picture), and run as `--plain FormN` builds from the window's own control table a QLabel,
//   QLineEdit or QPushButton at each control's place with its caption and font, under a menu
//   bar, and draws it the same way. Each child notes the moment its picture is drawn; both are
//   the same program with the same libraries, taken in turn so that the machine's load falls on
//   both alike. Writing a PNG, which no user waits for, is left out of both. The floor is 1.3
//   times the plain window.
// - The report: orvandel --screenshot with --report against --screenshot alone, on the same
//   window after the same request; the report's own cost is the difference, its floor 30 ms.
//
// Usage: orv_app_startup_bench [runs] [program]; exits 1 when a figure misses its floor.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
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
#include <string>
#include <vector>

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

// Notes the moment the window was drawn, for the parent, which knows when the child started.
bool NoteFirstPaint(const char* stampFile, const QImage& picture) {
  const auto now = Clock::now().time_since_epoch();
  if (picture.isNull()) return false;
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
  QApplication::processEvents();
  return NoteFirstPaint(stampFile, shown->Picture()) ? 0 : 1;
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
  QApplication::processEvents();
  return NoteFirstPaint(stampFile, WindowPicture(main, *canvas)) ? 0 : 1;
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
  std::vector<double> shotTimes;
  std::vector<double> reportTimes;
  for (int i = 0; i < bench.runs; ++i) {
    const Run alone = RunOnce(shot);
    const Run with = RunOnce(report);
    if (!alone.ok || !with.ok) return false;
    shotTimes.push_back(alone.seconds);
    reportTimes.push_back(with.seconds);
  }
  const double shotMedian = Median(shotTimes);
  const double own = Median(reportTimes) - shotMedian;
  const bool within = own <= kReportFloor_s;
  bench.allWithin = bench.allWithin && within;
  std::string request;
  for (const std::string& step : steps) request += " " + step;
  std::printf("%s%s report: %.1f ms of its own over --screenshot's %.1f ms (floor %.0f ms) %s\n",
              window.c_str(), request.c_str(), own * 1e3, shotMedian * 1e3, kReportFloor_s * 1e3,
              within ? "within" : "OVER");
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

  Bench bench;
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
  fs::remove_all(bench.folder);
  if (!ok) {
    std::fprintf(stderr, "orvandel did not start cleanly\n");
    return 1;
  }
  return bench.allWithin ? 0 : 1;
}
