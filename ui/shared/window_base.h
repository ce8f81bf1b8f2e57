// What every window of the suite shares: its controls built from its table (control_table.h),
// checked typed access to them by name, the display rules for results and messages, and the
// rule that a button without a caption does nothing.
//
// A window derives from WindowBase, hands it its table and builds its controls with the
// handlers of its buttons:
//
//   Form9::Form9() : WindowBase("Form9", "Caption", Form9Layout()) {
//     BuildControls({{"Command1", [this] { Command1_Click(); }},
//                    {"Command2", [this] { Command2_Click(); }}});
//   }
//
//   void Form9::Command1_Click() {
//     if (Inert("Command1")) return;           // an empty caption makes the button inert
//     const double y = common::ReadNumber(Box("Text55").Text());
//     if (y < 0.0) {
//       ShowMessage(kNegativeDepth);           // a refusal: the message, then return
//       return;
//     }
//     ShowFixed("Text51", Discharge(y), "0.00");  // empty, and the request ends with the
//   }                                            // out-of-scale message, past 1e15 or non-finite
//
// Every click runs as one request: the out-of-scale mark is cleared before the handler and, if
// a result was out of scale, the message label shows kOutOfScaleMessage once the handler is done
// (unless the handler ended the program). The message label is the table's Message row.
//
// A button's request is a function of the window that runs without its button and returns a
// RequestOutcome (request_outcome.h); the handler is that call plus the rules of the captions:
//
//   RequestOutcome Form9::RequestDischarge() {
//     return Request([this] {
//       const double y = common::ReadNumber(Box("Text55").Text());
//       if (y < 0.0) return Refuse(kNegativeDepth);   // shown, and the outcome is Refused
//       if (y == 0.0) return RequestEnd::Silent;
//       ShowFixed("Text51", Discharge(y), "0.00");   // listed among the outcome's results
//       return RequestEnd::Computed;
//     });
//   }
//   void Form9::Command1_Click() {
//     if (Inert("Command1")) return;
//     if (RequestDischarge().Computed()) Button("Command1").SetCaption("(Q?)");
//   }
//
// Refusals are statuses of the core turned into texts by one function per window kept with its
// texts (a switch over the status with a case for each, so that a new status cannot pass
// unnoticed), and shown with ShowMessage.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/form_model/form.h"
#include "core/natural/capacity_drops.h"
#include "ui/shared/control_table.h"
#include "ui/shared/request_outcome.h"

namespace orvandel::store {
class FormBinding;
}

namespace orvandel::ui {

// Results of this magnitude or more do not fit a box in any window's fixed format.
inline constexpr double kOutOfScaleMagnitude = 1e15;

// True when a result can be shown: finite and below kOutOfScaleMagnitude in magnitude.
bool FitsTheWindow(double value);

// What a result on show was computed from: the button whose request wrote it and the text of
// every input box that request read, as it stood when the request ended.
struct ResultSource {
  std::string button;
  std::vector<std::pair<std::string, std::string>> inputs;  // box, text then
};

// An entry whose value a run took in place of the one typed (a start depth the march raised to
// just above critical depth), for as long as the box shows the text the run read.
struct TakenInput {
  std::string box;
  std::string text;    // the box's text as the run read it
  double value = 0.0;  // what the run took, in the box's unit
};

// An input whose text changed after a result was computed from it.
struct ChangedInput {
  std::string box;
  std::string then;
  std::string now;
};

class WindowBase : public common::Form {
 public:
  // The table must outlive the window (tables are static data of their window).
  WindowBase(std::string name, std::string caption, const ControlTable& table);

  const ControlTable& Table() const { return table_; }
  // A control's row as the window means it now. A window whose boxes mean one thing in one mode
  // and another in the other (an entry that shows a result for a pipe) gives the row of the mode
  // it is in; the others give the table's row.
  virtual ControlRow RowNow(const ControlRow& row) const { return row; }
  // What a control's tooltip says: the quantity it holds with its unit, in every mode of the
  // window; "" for a control that holds none.
  virtual std::string Tooltip(const ControlRow& row) const { return QuantityText(row); }

  // Controls by name, as their kind; a name the table does not hold, or the wrong kind, is a
  // programming error and throws std::logic_error.
  common::TextBox& Box(std::string_view name) const;
  common::Label& Lbl(std::string_view name) const;
  common::CommandButton& Button(std::string_view name) const;
  common::PictureBox& Picture(std::string_view name) const;

  // Writes a result with the given pattern ("0.00", "0.000"). A value that is not finite or of
  // magnitude kOutOfScaleMagnitude or more leaves the box empty and marks the request out of
  // scale.
  void ShowFixed(std::string_view box, double value, std::string_view pattern);
  // Writes a refusal or notice into the window's message label.
  void ShowMessage(std::string_view text);
  // Writes a refusal into the message label, or into `label` where the window shows that one,
  // and marks the request under way as refused with it; returns RequestEnd::Refused.
  RequestEnd Refuse(std::string_view message);
  RequestEnd RefuseIn(common::Label& label, std::string_view message);
  // True when the request under way met a result that could not be shown.
  bool OutOfScale() const { return outOfScale_; }

  // The source of a result box written by a request, or nullptr: a box loaded from the workbook
  // or typed has none.
  const ResultSource* SourceOf(std::string_view box) const;
  // The result boxes on show (not empty) of which an input changed after they were computed,
  // in table order; and those inputs, each once, with their texts then and now.
  std::vector<std::string> StaleResults() const;
  std::vector<ChangedInput> ChangedInputs() const;
  // The input boxes on show whose text does not read whole as a number ("3,3" with a period as
  // separator, "12 m"), in table order; blank boxes are never among them.
  std::vector<std::string> UnreadInputs() const;

  // Why a button without caption does nothing and what to do, for its tooltip and the driver's
  // notice; a window that disarms buttons says it for each of them.
  virtual std::string InertReason(std::string_view button) const;
  // Whether a result is computed from an input its request read. A request reads all its
  // inputs, but a window whose results are of two kinds (a section's bank-full figures, which no
  // discharge changes, beside its flow) says which results an input leaves alone.
  virtual bool DependsOn(std::string_view result, std::string_view input) const;
  // The buttons that do nothing now: those whose caption is empty, in table order.
  std::vector<std::string> InertButtons() const;
  // The bands of level where the natural section of the last request carries less as the water
  // rises (its normal depth may not be unique there); none for a window without such sections.
  virtual std::vector<natural::CapacityDrop> CapacityDrops() const { return {}; }
  // The entries on show whose value the last run took in place of the one typed; none for a
  // window that takes every entry as read.
  virtual std::vector<TakenInput> TakenInputs() const { return {}; }
  // Notes on results printed as computed that an engineer would otherwise misread (a negative
  // scour depth); none for most windows.
  virtual std::vector<std::string> ResultNotes() const { return {}; }

  // How the request of the last press of a button ended (its end, message and results; what the
  // press did to the buttons shows in their captions); nullptr when that press ran none (an
  // inert button). What a sequence of presses made for the user (a reach in one step) reads.
  const RequestOutcome* LastPressOutcome() const {
    return lastPressRequested_ ? &lastPressOutcome_ : nullptr;
  }
  // The data folder the window was opened on, whose workbooks (its own and the other windows')
  // no export of the window may replace; nullopt for a window built without one.
  void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
  const std::optional<std::filesystem::path>& DataFolder() const { return dataFolder_; }

  // The binding of the window's boxes to its worksheet rows; nullptr for a window without one.
  store::FormBinding* Binding() const { return binding_; }

 protected:
  using Handlers = std::vector<std::pair<std::string, std::function<void()>>>;

  // Creates every control of the table in its order, with its look and caption; each button
  // runs its handler as one request. A button of the table without a handler, a handler for no
  // button, or a table without exactly one message label is a programming error.
  void BuildControls(const Handlers& handlers);

  // Runs `body` as one request and returns how it ended: `body` returns Computed or Silent, a
  // refusal made with Refuse wins over either. The numbers written with ShowFixed are collected;
  // a result out of scale is said once the body is done, as after a click.
  RequestOutcome Request(const std::function<RequestEnd()>& body);

  // Called once a request that met a result out of scale is done, before its message is shown:
  // a window drops here what it keeps of the request (a figure to draw).
  virtual void OutOfScaleRequest() {}

  // Says that the request met a result out of scale, once it is done: kOutOfScaleMessage in the
  // message label, or in the label where the window speaks of that request.
  virtual void ShowOutOfScale();

  // Names the binding Binding() gives; the window keeps it for its whole life.
  void UseBinding(store::FormBinding& binding) { binding_ = &binding; }

  // A button whose caption is empty does nothing: the window disarms it that way.
  bool Inert(std::string_view button) const { return Button(button).Caption().empty(); }

 private:
  std::optional<std::filesystem::path> dataFolder_;
  void RunRequest(const std::string& button, const std::function<void()>& handler);
  void KeepSources(const std::string& button);
  void Changed(const common::Control& control);
  // The control's role as the window means it now (RowNow); StaticText for a name not in the
  // table.
  Role RoleNow(std::string_view name) const;
  bool IsInput(std::string_view box) const;
  bool Stale(const std::string& box, const ResultSource& source) const;

  void FinishOutOfScale();

  const ControlTable& table_;
  std::string messageLabel_;
  bool outOfScale_ = false;
  bool outOfScaleSaid_ = false;          // the request under way has said it
  RequestOutcome* recording_ = nullptr;  // the outcome of the request under way

  // What the request under way reads and writes, to keep the source of each result it writes.
  bool inRequest_ = false;
  mutable std::vector<std::string_view> readInRequest_;
  // Each result the request wrote, with how many reads came before its last write: a result
  // depends only on what was read before it was written.
  std::vector<std::pair<std::string, std::size_t>> writtenInRequest_;
  std::map<std::string, ResultSource, std::less<>> sources_;
  std::set<std::string, std::less<>> windowWritten_;  // entries whose text a request wrote
  std::map<std::string, std::size_t, std::less<>> rowIndex_;

  bool inPress_ = false;  // a press of a button is under way
  bool lastPressRequested_ = false;
  RequestOutcome lastPressOutcome_;
  store::FormBinding* binding_ = nullptr;
};

}  // namespace orvandel::ui
