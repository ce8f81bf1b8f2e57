#include "ui/shared/window_base.h"

#include <cmath>
#include <stdexcept>

#include "common/numbers/number.h"
#include "ui/shared/window_texts.h"

namespace orvandel::ui {

using common::ControlKind;

bool FitsTheWindow(double value) {
  return std::isfinite(value) && std::fabs(value) < kOutOfScaleMagnitude;
}

WindowBase::WindowBase(std::string name, std::string caption, const ControlTable& table)
    : Form(std::move(name), std::move(caption)), table_(table) {}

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
        control = &AddButton(row.name, [this, handler = *handler] { RunRequest(handler); });
        ++buttons;
        break;
      }
    }
    control->Place(row.place.left, row.place.top, row.place.width, row.place.height)
        .Colors(row.back, row.fore)
        .Font(row.bold, row.fontSize);
    if (!row.caption.empty()) control->SetText(row.caption);
    if (row.role == Role::Message) {
      if (!messageLabel_.empty()) throw std::logic_error("two message labels in " + Name());
      messageLabel_ = row.name;
    }
  }
  if (buttons != static_cast<int>(handlers.size()))
    throw std::logic_error("a handler of " + Name() + " names no button");
  if (messageLabel_.empty()) throw std::logic_error("no message label in " + Name());
}

void WindowBase::RunRequest(const std::function<void()>& handler) {
  outOfScale_ = false;
  handler();
  if (!outOfScale_) return;
  OutOfScaleRequest();
  if (!Ended()) ShowOutOfScale();
}

void WindowBase::ShowOutOfScale() {
  ShowMessage(kOutOfScaleMessage);
}

common::TextBox& WindowBase::Box(std::string_view name) const {
  return Named<common::TextBox>(name);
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
}

void WindowBase::ShowMessage(std::string_view text) {
  Lbl(messageLabel_).SetCaption(text);
}

}  // namespace orvandel::ui
