// The desktop program's command line, read before any window system is touched, so that
// --help, --version and a refused option answer (in Spanish, on the terminal) without a display.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace orvandel::app {

struct CommandLine {
  // A --type NAME=TEXT or --click NAME step, in the order given.
  struct Step {
    bool click = false;
    QString text;
  };
  bool help = false;
  bool version = false;
  QString error;   // why the command line cannot be used, or empty
  QString window;  // the canonical name of the window to open
  QString dataDir;
  QString screenshot;
  QString plotScreenshot;
  QString report;
  std::vector<Step> steps;
};

// arguments as main() gets them, the program's name first.
CommandLine ReadCommandLine(const QStringList& arguments);

// The text of --help and of --version.
QString HelpText();
QString VersionText();

}  // namespace orvandel::app
