#include "ui/shared/window_base.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "common/numbers/number.h"
#include "ui/shared/window_texts.h"

namespace orvandel::ui {

using common::ControlKind;

bool FitsTheWindow(double value) {
  return std::isfinite(value) && std::fabs(value) < kOutOfScaleMagnitude;
}

WindowBase::WindowBase(std::string name, std::string caption, const ControlTable& table)
    : Form(std::move(name), std::move(caption)), table_(table) {
  geometry = table.window;
}

namespace {

const std::function<void()>* HandlerOf(
    const std::vector<std::pair<std::string, std::function<void()>>>& handlers,
    const std::string& button) {
  for (const auto& [name, handler] : handlers) {
    if (name == button) return &handler;
  }
  return nullptr;
}

}  // namespace

void WindowBase::BuildControls(const Handlers& handlers) {
  int buttons = 0;
  for (const ControlRow& row : table_) {
    common::Control* control = nullptr;
    switch (row.kind) {
      case ControlKind::Label:
        control = &AddLabel(row.name);
        break;
      case ControlKind::TextBox:
        control = &AddTextBox(row.name);
        break;
      case ControlKind::PictureBox:
        control = &AddPicture(row.name);
        break;
      case ControlKind::Navigator:
        control = &AddNavigator(row.name);
        break;
      case ControlKind::CommandButton: {
        const std::function<void()>* handler = HandlerOf(handlers, row.name);
        if (handler == nullptr) throw std::logic_error("no handler for " + row.name);
        control = &AddButton(
            row.name, [this, name = row.name, handler = *handler] { RunRequest(name, handler); });
        ++buttons;
        break;
      }
    }
    control->Place(row.place.left, row.place.top, row.place.width, row.place.height)
        .Colors(row.back, row.fore)
        .Font(row.bold, row.fontSize);
    if (!row.caption.empty()) control->SetText(row.caption);
    rowIndex_[row.name] = static_cast<std::size_t>(&row - table_.data());
    if (row.role == Role::Message) {
      if (!messageLabel_.empty()) throw std::logic_error("two message labels in " + Name());
      messageLabel_ = row.name;
    }
  }
  if (buttons != static_cast<int>(handlers.size()))
    throw std::logic_error("a handler of " + Name() + " names no button");
  if (messageLabel_.empty()) throw std::logic_error("no message label in " + Name());
  Observe([this](const common::Control& control) { Changed(control); });
}

void WindowBase::RunRequest(const std::string& button, const std::function<void()>& handler) {
  outOfScale_ = false;
  outOfScaleSaid_ = false;
  inRequest_ = true;
  readInRequest_.clear();
  writtenInRequest_.clear();
  inPress_ = true;
  lastPressRequested_ = false;
  handler();
  inPress_ = false;
  inRequest_ = false;
  KeepSources(button);
  if (outOfScale_ && !outOfScaleSaid_) FinishOutOfScale();
}

void WindowBase::FinishOutOfScale() {
  outOfScaleSaid_ = true;
  OutOfScaleRequest();
  if (!Ended()) ShowOutOfScale();
}

// Every result the request wrote was computed from the inputs it read before writing it, but
// for those it wrote itself.
void WindowBase::KeepSources(const std::string& button) {
  if (writtenInRequest_.empty()) return;
  const auto written = [&](std::string_view box) {
    return std::any_of(writtenInRequest_.begin(), writtenInRequest_.end(),
                       [&](const auto& w) { return w.first == box; });
  };
  for (const auto& [result, reads] : writtenInRequest_) {
    std::vector<std::string_view> before(readInRequest_.begin(),
                                         readInRequest_.begin() + static_cast<long>(reads));
    std::sort(before.begin(), before.end());
    before.erase(std::unique(before.begin(), before.end()), before.end());
    ResultSource source{button, {}};
    for (std::string_view box : before) {
      if (IsInput(box) && !written(box) && DependsOn(result, box))
        source.inputs.emplace_back(box, Find(box)->Text());
    }
    sources_[result] = std::move(source);
  }
  readInRequest_.clear();
}

// A result box set outside a request (loaded from the workbook, typed over) has no known source.
void WindowBase::Changed(const common::Control& control) {
  if (control.Kind() != ControlKind::TextBox) return;
  const Role role = RoleNow(control.Name());
  // An entry the window itself wrote ("Sin límite" in a channel without height) is its own
  // mark, not a typed text that reads otherwise; typed or loaded over, it is the user's again.
  if (role == Role::Input) {
    if (inRequest_)
      windowWritten_.insert(control.Name());
    else
      windowWritten_.erase(control.Name());
    return;
  }
  if (role != Role::Result && role != Role::InputAndResult) return;
  if (!inRequest_) {
    sources_.erase(control.Name());
    return;
  }
  const auto at = std::find_if(writtenInRequest_.begin(), writtenInRequest_.end(),
                               [&](const auto& w) { return w.first == control.Name(); });
  if (at == writtenInRequest_.end())
    writtenInRequest_.emplace_back(control.Name(), readInRequest_.size());
  else
    at->second = readInRequest_.size();
}

Role WindowBase::RoleNow(std::string_view name) const {
  const auto index = rowIndex_.find(name);
  if (index == rowIndex_.end()) return Role::StaticText;
  return RowNow(table_[index->second]).role;
}

bool WindowBase::IsInput(std::string_view box) const {
  const Role role = RoleNow(box);
  return role == Role::Input || role == Role::InputAndResult;
}

std::vector<std::string> WindowBase::InertButtons() const {
  std::vector<std::string> inert;
  for (const ControlRow& row : table_) {
    if (row.kind == ControlKind::CommandButton && Inert(row.name)) inert.push_back(row.name);
  }
  return inert;
}

bool WindowBase::DependsOn(std::string_view, std::string_view) const {
  return true;
}

std::string WindowBase::InertReason(std::string_view) const {
  return std::string(kInertButton);
}

const ResultSource* WindowBase::SourceOf(std::string_view box) const {
  const auto source = sources_.find(box);
  return source == sources_.end() ? nullptr : &source->second;
}

bool WindowBase::Stale(const std::string& box, const ResultSource& source) const {
  if (Box(box).Text().empty()) return false;
  return std::any_of(source.inputs.begin(), source.inputs.end(),
                     [&](const auto& input) { return Box(input.first).Text() != input.second; });
}

std::vector<std::string> WindowBase::StaleResults() const {
  std::vector<std::string> stale;
  for (const ControlRow& row : table_) {
    const ResultSource* source = SourceOf(row.name);
    if (source != nullptr && Stale(row.name, *source)) stale.push_back(row.name);
  }
  return stale;
}

std::vector<ChangedInput> WindowBase::ChangedInputs() const {
  std::vector<ChangedInput> changed;
  for (const std::string& result : StaleResults()) {
    for (const auto& [box, then] : sources_.find(result)->second.inputs) {
      const std::string& now = Box(box).Text();
      if (now == then) continue;
      if (std::none_of(changed.begin(), changed.end(),
                       [&](const ChangedInput& c) { return c.box == box; }))
        changed.push_back({box, then, now});
    }
  }
  // In table order, as the inputs stand on the window.
  std::vector<ChangedInput> ordered;
  for (const ControlRow& row : table_) {
    for (const ChangedInput& c : changed)
      if (c.box == row.name) ordered.push_back(c);
  }
  return ordered;
}

std::vector<std::string> WindowBase::UnreadInputs() const {
  std::vector<std::string> unread;
  for (const ControlRow& row : table_) {
    if (!row.IsBox() || !IsInput(row.name)) continue;
    const common::Control* box = Find(row.name);
    if (box != nullptr && box->visible && !windowWritten_.contains(row.name) &&
        !common::ReadsWhole(box->Text()))
      unread.push_back(row.name);
  }
  return unread;
}

RequestOutcome WindowBase::Request(const std::function<RequestEnd()>& body) {
  RequestOutcome outcome;
  RequestOutcome* const outer = recording_;
  recording_ = &outcome;
  outOfScale_ = false;
  outOfScaleSaid_ = false;
  const RequestEnd end = body();
  recording_ = outer;
  if (outcome.end != RequestEnd::Refused) outcome.end = end;
  // A number later covered by a mark or emptied is no longer what the window shows.
  std::erase_if(outcome.results, [this](const ShownResult& r) {
    return Box(r.box).Text() != common::FormatFixed(r.value, r.pattern);
  });
  outcome.outOfScale = outOfScale_;
  if (outOfScale_) FinishOutOfScale();
  // The outermost request of a press is the press's.
  if (inPress_ && outer == nullptr) {
    lastPressRequested_ = true;
    lastPressOutcome_ = outcome;
  }
  return outcome;
}

void WindowBase::ShowOutOfScale() {
  ShowMessage(kOutOfScaleMessage);
}

common::TextBox& WindowBase::Box(std::string_view name) const {
  common::TextBox& box = Named<common::TextBox>(name);
  // The request under way reads this box; its name lives as long as the control.
  if (inRequest_) readInRequest_.push_back(box.Name());
  return box;
}
common::Label& WindowBase::Lbl(std::string_view name) const {
  return Named<common::Label>(name);
}
common::CommandButton& WindowBase::Button(std::string_view name) const {
  return Named<common::CommandButton>(name);
}
common::PictureBox& WindowBase::Picture(std::string_view name) const {
  return Named<common::PictureBox>(name);
}

void WindowBase::ShowFixed(std::string_view box, double value, std::string_view pattern) {
  if (!FitsTheWindow(value)) {
    outOfScale_ = true;
    Box(box).SetText("");
    return;
  }
  Box(box).SetText(common::FormatFixed(value, pattern));
  if (recording_ == nullptr) return;
  for (ShownResult& shown : recording_->results) {
    if (shown.box == box) {
      shown.value = value;
      shown.pattern = pattern;
      return;
    }
  }
  recording_->results.push_back({std::string(box), value, std::string(pattern)});
}

void WindowBase::ShowMessage(std::string_view text) {
  Lbl(messageLabel_).SetCaption(text);
}

RequestEnd WindowBase::Refuse(std::string_view message) {
  return RefuseIn(Lbl(messageLabel_), message);
}

RequestEnd WindowBase::RefuseIn(common::Label& label, std::string_view message) {
  label.SetCaption(message);
  if (recording_ != nullptr) {
    recording_->end = RequestEnd::Refused;
    recording_->message = std::string(message);
  }
  return RequestEnd::Refused;
}

}  // namespace orvandel::ui
