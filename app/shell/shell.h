// The desktop shell: opens the suite's windows (one of each at most), shares the figure library
// among them, and ends the program when a window says "Salir".
#pragma once

#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/figures/figure_library.h"

namespace orvandel::app {

class FormWindow;

struct ShellOptions {
  // The data folder handed to the windows; empty lets them use the per-user folder.
  std::filesystem::path dataDir;
  ConverterOptions converter;
  // Keep a new window within the screen (scrolling its controls); off for pictures of a whole
  // window.
  bool fitToScreen = true;
  // Store errors in message boxes; off, they go to standard error (pictures made unattended).
  bool messageBoxes = true;
};

class Shell {
 public:
  explicit Shell(ShellOptions options);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  struct WindowEntry {
    QString name;     // "Form1"
    QString title;    // its title bar, blanks folded
    QString purpose;  // what it is for, which tells apart two windows of like titles
  };
  // The windows that can be opened, in menu order.
  const std::vector<WindowEntry>& Catalogue() const { return catalogue_; }

  // Shows the named window (any letter case), raising it when it is already open; nullptr for
  // a name that is no available window.
  FormWindow* Open(std::string_view name);
  FormWindow* Find(std::string_view name) const;
  // "Reabrir la ventana": the window keeps its row as a close does, and a window built afresh
  // takes its place on the same row and at the same place, every button as on opening (its plot
  // window too, when one was shown). nullptr when the row could not be kept and the engineer
  // stayed in the window, or the program ended meanwhile.
  FormWindow* Reopen(FormWindow* window);
  std::vector<FormWindow*> Windows() const;

  FigureLibrary& Figures() { return figures_; }
  bool MessageBoxes() const { return options_.messageBoxes; }

  // "Salir": every window is closed at once, without any close handling, and the program ends.
  void EndProgram();
  bool Ended() const { return ended_; }
  // What ending means for the host; the program leaves its event loop.
  std::function<void()> onEnded;

  // The desktop session or a stop signal ends the program: every open window closes normally,
  // keeping its current row; store errors go to standard error instead of waiting for an answer.
  void CloseAll();
  // The desktop session asks programs to save: every open window keeps its current row and
  // stays open, since the session may yet be cancelled.
  void KeepAll();

  // A window was closed normally; it is deleted once its event is over.
  void Closed(FormWindow* window);

 private:
  // A window of the catalogue built and loaded, not yet shown; nullptr for no such window.
  FormWindow* Build(const std::string& canonical);

  ShellOptions options_;
  FigureLibrary figures_;
  std::vector<WindowEntry> catalogue_;
  std::map<std::string, QPointer<FormWindow>> windows_;
  std::vector<QPointer<FormWindow>> closing_;  // closed, awaiting deletion
  bool ended_ = false;
  bool closingAll_ = false;
};

}  // namespace orvandel::app
