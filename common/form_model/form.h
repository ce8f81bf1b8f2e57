// The headless control model every window is built from: a form owns named labels, text boxes,
// command buttons, picture boxes and at most one record navigator, each with its place in twips,
// colours and font. Setting a text replaces it whole and notifies the form's observers, so a
// shell or a test sees every change; clicking a button runs its handler to completion.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvandel::common {

struct Geometry {
  int left = 0;  // twips
  int top = 0;
  int width = 0;
  int height = 0;
};

enum class SystemColor : std::uint8_t { None, WindowBackground, WindowText, ButtonFace };

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  SystemColor system = SystemColor::None;  // when set, the platform colour replaces r, g, b
  friend bool operator==(const Color&, const Color&) = default;
};

constexpr Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return {r, g, b};
}
constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kBlack = Rgb(0, 0, 0);
constexpr Color kWindowBackground{255, 255, 255, SystemColor::WindowBackground};
constexpr Color kWindowText{0, 0, 0, SystemColor::WindowText};
constexpr Color kButtonFace{240, 240, 240, SystemColor::ButtonFace};

enum class ControlKind : std::uint8_t { Label, TextBox, CommandButton, PictureBox, Navigator };

class Form;

class Control {
 public:
  Control(Form& owner, ControlKind kind, std::string name);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  ControlKind Kind() const { return kind_; }
  Form& Owner() const { return owner_; }

  // The text of a box, the caption of a label, button or navigator, the figure of a picture.
  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);

  Geometry geometry;
  Color back = kWhite;
  Color fore = kBlack;
  bool bold = false;
  double fontSize = 8.25;  // points
  bool visible = true;

  // Look, set once when the window builds its controls; these do not notify.
  Control& Place(int left, int top, int width, int height);
  Control& Colors(Color background, Color foreground);
  Control& Font(bool isBold, double size = 8.25);

 protected:
  void Notify();

 private:
  Form& owner_;
  ControlKind kind_;
  std::string name_;
  std::string text_;
};

class Label : public Control {
 public:
  Label(Form& owner, std::string name) : Control(owner, ControlKind::Label, std::move(name)) {}
  const std::string& Caption() const { return Text(); }
  void SetCaption(std::string_view caption) { SetText(caption); }
};

class TextBox : public Control {
 public:
  TextBox(Form& owner, std::string name) : Control(owner, ControlKind::TextBox, std::move(name)) {}
};

class CommandButton : public Control {
 public:
  CommandButton(Form& owner, std::string name)
      : Control(owner, ControlKind::CommandButton, std::move(name)) {}
  const std::string& Caption() const { return Text(); }
  void SetCaption(std::string_view caption) { SetText(caption); }
  void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }
  // Runs the click handler to completion, whatever the caption (the handler tests it).
  void Click();

 private:
  std::function<void()> handler_;
};

class PictureBox : public Control {
 public:
  PictureBox(Form& owner, std::string name)
      : Control(owner, ControlKind::PictureBox, std::move(name)) {}
  // Loads the named figure into the box, replacing its picture; notifies even when the name is
  // the same, since the file behind it may have changed.
  void Show(std::string_view figure);
  const std::string& Figure() const { return Text(); }
  // Counts every Show, so a host can tell a repeated load from no load.
  int ShowCount() const { return showCount_; }

 private:
  int showCount_ = 0;
};

enum class NavigatorMove : std::uint8_t { First, Previous, Next, Last };

// The record navigator Data1: a caption and four moves. The record store attaches itself by
// setting the move handler; without one, moving does nothing.
class RecordNavigator : public Control {
 public:
  RecordNavigator(Form& owner, std::string name)
      : Control(owner, ControlKind::Navigator, std::move(name)) {}
  const std::string& Caption() const { return Text(); }
  void SetCaption(std::string_view caption) { SetText(caption); }
  void SetMoveHandler(std::function<void(NavigatorMove)> handler) { handler_ = std::move(handler); }
  void Move(NavigatorMove move);

  // The row shown (0-based) and the number of rows, kept by the record store for display.
  int currentRow = -1;
  int rowCount = 0;
  void SetPosition(int row, int count);

 private:
  std::function<void(NavigatorMove)> handler_;
};

class Form {
 public:
  Form(std::string name, std::string caption);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  Color back = kButtonFace;
  Geometry geometry;  // outer size in twips, chosen by the window

  // Controls in the order the window created them.
  const std::vector<Control*>& Controls() const { return order_; }
  Control* Find(std::string_view name) const;
  // The control whose name matches in any letter case ("text1" finds Text1), or nullptr.
  Control* FindIgnoringCase(std::string_view name) const;
  RecordNavigator* Navigator() const { return navigator_; }

  // Runs Form_Load once, before the window is first shown.
  void Load();
  // The user presses a button; false when there is no button of that name.
  bool Click(std::string_view name);
  // Normal close: runs the close hooks once (the record store writes back the current row).
  void Close();
  // "Salir": the end hooks run, then the program ends at once.
  void End();
  bool Ended() const { return ended_; }
  bool Closed() const { return closed_; }

  // Observers are told of every text set on any control, after it changed.
  using Observer = std::function<void(const Control&)>;
  int Observe(Observer observer);
  void Unobserve(int id);

  void AddCloseHook(std::function<void()> hook) { closeHooks_.push_back(std::move(hook)); }
  void AddEndHook(std::function<void()> hook) { endHooks_.push_back(std::move(hook)); }

  // A file the window keeps its rows in, registered by the record store once it is open: a host
  // that watches the file calls reload when another program saved it, and keep to save the row
  // on screen without closing (the desktop session asking programs to save). keep is false when
  // the row could not be saved; the store has reported why.
  struct DataFile {
    std::filesystem::path path;
    std::function<void()> reload;
    std::function<bool()> keep;
  };
  void AddDataFile(DataFile file) { dataFiles_.push_back(std::move(file)); }
  const std::vector<DataFile>& DataFiles() const { return dataFiles_; }

  // Host services: how to show an error of the record store (a dialog in the shell, standard
  // error in the driver) and what ending the program means for the host.
  std::function<void(const std::string&)> onStoreError;
  // How to show a notice of the store said once (a column appended to an older workbook): the
  // status bar in the shell, standard error in the driver; without one it is shown as an error.
  std::function<void(const std::string&)> onStoreNotice;
  std::function<void()> onEnd;
  void ReportStoreError(const std::string& text) const;
  void ReportStoreNotice(const std::string& text) const;

 protected:
  virtual void Form_Load() {}

  Label& AddLabel(std::string name);
  TextBox& AddTextBox(std::string name);
  CommandButton& AddButton(std::string name, std::function<void()> handler);
  PictureBox& AddPicture(std::string name);
  RecordNavigator& AddNavigator(std::string name);

  // A control the window created, as its kind; asking for a name the window never created, or
  // for the wrong kind, is a programming error.
  template <typename T>
  T& Named(std::string_view name) const {
    T* control = dynamic_cast<T*>(Find(name));
    if (control == nullptr) throw std::logic_error("no such control: " + std::string(name));
    return *control;
  }

 private:
  friend class Control;
  void NotifyChanged(const Control& control);
  template <typename T>
  T& Add(std::string name);

  std::string name_;
  std::string caption_;
  std::vector<std::unique_ptr<Control>> owned_;
  std::vector<Control*> order_;
  std::map<std::string, Control*, std::less<>> byName_;
  RecordNavigator* navigator_ = nullptr;
  std::map<int, Observer> observers_;
  int nextObserver_ = 1;
  std::vector<std::function<void()>> closeHooks_;
  std::vector<std::function<void()>> endHooks_;
  std::vector<DataFile> dataFiles_;
  bool loaded_ = false;
  bool closed_ = false;
  bool ended_ = false;
};

}  // namespace orvandel::common
