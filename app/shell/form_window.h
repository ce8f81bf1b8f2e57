// A top-level window that shows one Form of the suite: every control of the model as a widget at
// its place, kept in step with the model both ways, with a menu bar to open the other windows.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/form_model/form.h"
#include "ui/shared/study_pages.h"

class QMessageBox;
class QScrollArea;

namespace orvandel::app {

class PlotWindow;
class Shell;

class FormWindow : public QMainWindow {
 public:
  // Builds the widgets and runs the form's load; the window is shown by the caller.
  FormWindow(Shell& shell, std::unique_ptr<common::Form> form, double pixelsPerTwip);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  common::Form& Form() const { return *form_; }
  // The widget of a control by its name, or nullptr.
  QWidget* ControlWidget(std::string_view name) const;
  // The area holding the controls, at the form's size.
  QWidget* Canvas() const { return canvas_; }
  // The window's size with every control in view, menu bar included.
  QSize FullSize() const;
  // The whole window as it looks, menu bar and every control, whatever part the screen shows.
  QImage Picture() const;
  // Shows, and waits for, every store error not yet on screen.
  void ShowWaitingReports();
  // Shows the window's plot window, making it the first time; nullptr for a window that draws
  // no plot. The plot window follows every request of this window.
  PlotWindow* OpenPlot();
  bool PlotShown() const;
  // Moves the navigator to the row (0 for the first), as its arrows would.
  void GoToRow(int row);
  // Keeps the row as a close does, before the window is built afresh in place of this one;
  // false when the row could not be kept and the engineer chose to stay. The window then closes
  // without closing its form again.
  bool LetGoForReopen();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Look {
    common::Color back;
    common::Color fore;
    bool bold = false;
    double fontSize = 0;
    bool visible = true;
    common::Geometry geometry;
    bool operator==(const Look& other) const;
  };
  struct Bound {
    common::Control* control;
    QWidget* widget;
    Look applied;
    int shownFigures = -1;
    bool stale = false;   // a result of inputs changed since: drawn in grey
    bool unread = false;  // an entry not read as typed: framed in red
  };

  void BuildMenu();
  void BuildControls();
  void ApplyTable();
  QWidget* MakeWidget(common::Control& control);
  void ShowFromModel(const common::Control& control);
  void ApplyLook(Bound& bound, bool force);
  // Looks are plain fields that a handler may change without telling: compared after each action.
  void ApplyLooks();
  void Click(const std::string& buttonName);
  // What tells the truth around the window's own rules: results of changed inputs in grey with
  // what they were computed from, entries not read as typed framed in red with what they read
  // as, and why a button without caption does nothing, each in its tooltip. Soon after any
  // change of the model, and at once after a click or a keystroke.
  void RefreshTruth();
  void TruthLater();
  void SayCapacityDrops();
  void ReportStoreError(const std::string& text);
  // Saves the row on screen before a close; when it cannot be saved, asks whether to close
  // without it. False keeps the window open.
  bool KeptOrLetGo();

  Shell& shell_;
  std::unique_ptr<common::Form> form_;
  double pixelsPerTwip_;
  QScrollArea* scroll_ = nullptr;
  QWidget* canvas_ = nullptr;
  std::vector<Bound> bound_;
  std::unordered_map<const common::Control*, std::size_t> index_;
  int observer_ = 0;
  std::vector<QPointer<QMessageBox>> waitingReports_;
  bool lettingGo_ = false;  // closing without the row that could not be saved
  QPointer<PlotWindow> plot_;
  std::unordered_map<std::string, QString> tooltips_;  // each control's own, by name
  bool truthPending_ = false;
  QString dropNotice_;     // the capacity-drop notice on the status bar, if any
  bool replaced_ = false;  // built afresh in another window: closes without its form's close
  // The report's pages of the studies run from the menu; dropped before the form.
  std::unique_ptr<ui::StudyPages> studies_;
};

}  // namespace orvandel::app
