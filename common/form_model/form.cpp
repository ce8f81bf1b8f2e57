#include "common/form_model/form.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

namespace orvandel::common {

Control::Control(Form& owner, ControlKind kind, std::string name)
    : owner_(owner), kind_(kind), name_(std::move(name)) {}

void Control::SetText(std::string_view text) {
  text_.assign(text);
  Notify();
}

void Control::Notify() {
  owner_.NotifyChanged(*this);
}

Control& Control::Place(int left, int top, int width, int height) {
  geometry = {left, top, width, height};
  return *this;
}

Control& Control::Colors(Color background, Color foreground) {
  back = background;
  fore = foreground;
  return *this;
}

Control& Control::Font(bool isBold, double size) {
  bold = isBold;
  fontSize = size;
  return *this;
}

void CommandButton::Click() {
  if (handler_) handler_();
}

void PictureBox::Show(std::string_view figure) {
  ++showCount_;
  SetText(figure);
}

void RecordNavigator::Move(NavigatorMove move) {
  if (handler_) handler_(move);
}

void RecordNavigator::SetPosition(int row, int count) {
  currentRow = row;
  rowCount = count;
  Notify();
}

Form::Form(std::string name, std::string caption)
    : name_(std::move(name)), caption_(std::move(caption)) {}

Form::~Form() = default;

template <typename T>
T& Form::Add(std::string name) {
  if (byName_.contains(name)) throw std::logic_error("duplicate control " + name);
  auto control = std::make_unique<T>(*this, name);
  T& ref = *control;
  byName_.emplace(std::move(name), control.get());
  order_.push_back(control.get());
  owned_.push_back(std::move(control));
  return ref;
}

Label& Form::AddLabel(std::string name) {
  return Add<Label>(std::move(name));
}
TextBox& Form::AddTextBox(std::string name) {
  TextBox& box = Add<TextBox>(std::move(name));
  return box;
}
CommandButton& Form::AddButton(std::string name, std::function<void()> handler) {
  CommandButton& button = Add<CommandButton>(std::move(name));
  button.SetHandler(std::move(handler));
  return button;
}
PictureBox& Form::AddPicture(std::string name) {
  return Add<PictureBox>(std::move(name));
}
RecordNavigator& Form::AddNavigator(std::string name) {
  RecordNavigator& nav = Add<RecordNavigator>(std::move(name));
  navigator_ = &nav;
  return nav;
}

Control* Form::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

void Form::Load() {
  if (loaded_) return;
  loaded_ = true;
  Form_Load();
}

Control* Form::FindIgnoringCase(std::string_view name) const {
  if (Control* exact = Find(name)) return exact;
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  for (Control* control : order_) {
    const std::string& own = control->Name();
    if (std::equal(own.begin(), own.end(), name.begin(), name.end(),
                   [&](char a, char b) { return lower(a) == lower(b); }))
      return control;
  }
  return nullptr;
}

bool Form::Click(std::string_view name) {
  Control* control = Find(name);
  if (control == nullptr || control->Kind() != ControlKind::CommandButton) return false;
  static_cast<CommandButton*>(control)->Click();
  return true;
}

void Form::Close() {
  if (closed_ || ended_) return;
  closed_ = true;
  for (auto& hook : closeHooks_) hook();
}

void Form::End() {
  if (ended_) return;
  for (auto& hook : endHooks_) hook();
  ended_ = true;
  if (onEnd) onEnd();
}

int Form::Observe(Observer observer) {
  int id = nextObserver_++;
  observers_.emplace(id, std::move(observer));
  return id;
}

void Form::Unobserve(int id) {
  observers_.erase(id);
}

void Form::ReportStoreError(const std::string& text) const {
  if (onStoreError) onStoreError(text);
}

void Form::ReportStoreNotice(const std::string& text) const {
  if (onStoreNotice) {
    onStoreNotice(text);
  } else {
    ReportStoreError(text);
  }
}

void Form::NotifyChanged(const Control& control) {
  // Copy the ids first: an observer may unobserve itself while being told.
  std::vector<int> ids;
  ids.reserve(observers_.size());
  for (const auto& [id, observer] : observers_) ids.push_back(id);
  for (int id : ids) {
    auto it = observers_.find(id);
    if (it != observers_.end()) it->second(control);
  }
}

}  // namespace orvandel::common
