// Every window checked from its own table: its size is the table's, every control lies inside
// it, no two controls overlap but the pairs the window's description places over each other,
// and every box, label and button is wide enough for the widest text it is expected to show at
// its font. Widths are estimated from the default 8.25 pt sans font at 96 dpi, rounded up.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/store/store_test_support.h"
#include "ui/shared/control_table.h"
#include "ui/shared/window_base.h"
#include "ui/shared/windows.h"

namespace orvandel::ui {
namespace {

constexpr int kTwipsPerPixel = 15;      // at 96 dpi
constexpr int kBoxMargins_twips = 90;   // a box's sunken border and text margin, both sides
constexpr int kLineHeight_twips = 195;  // one line of an 8.25 pt caption
constexpr int kCutDescent_twips = 30;   // a last line may lose the two pixels below its letters

// The advance of one character of the 8.25 pt sans font in pixels, rounded up to the wider of
// the fonts windows are drawn with: letters one by one, digits, then marks.
int CharacterPixels(unsigned char c) {
  constexpr std::string_view lower = "56566366225286665446585855";  // a to z
  constexpr std::string_view upper = "66776577445678686766761066";  // A to Z, W counts 10
  if (c >= 'a' && c <= 'z') return lower[c - 'a'] - '0';
  if (c == 'W') return 10;
  if (c >= 'A' && c <= 'Z') return upper[c - 'A'] - '0';
  if (c >= '0' && c <= '9') return 6;
  if (std::string_view(" .,:;'|!").find(static_cast<char>(c)) != std::string_view::npos) return 3;
  if (std::string_view("-()/[]").find(static_cast<char>(c)) != std::string_view::npos) return 4;
  if (std::string_view("=<>#%&").find(static_cast<char>(c)) != std::string_view::npos) return 8;
  return c >= 0x80 ? 7 : 6;  // an accented letter or a superscript, whichever it is
}

// The width of a text in twips at the given font: a bold face one pixel wider a character.
int TextWidth(std::string_view text, double fontSize, bool bold) {
  int pixels = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;  // the rest of a UTF-8 character
    pixels += CharacterPixels(c) + (bold ? 1 : 0);
  }
  return static_cast<int>(pixels * kTwipsPerPixel * fontSize / 8.25 + 0.999);
}

// How many lines a caption takes wrapped at blanks into the given width: the blanks where a
// line breaks are dropped, those in front of the caption kept. A word wider than the width
// counts as a line too many.
int WrappedLines(std::string_view caption, int width, double fontSize, bool bold) {
  int lines = 1;
  std::string line;
  std::size_t at = 0;
  while (at < caption.size()) {
    std::size_t start = caption.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    if (at == 0) start = 0;  // the caption's own leading blanks
    std::size_t end = caption.find(' ', caption.find_first_not_of(' ', start));
    if (end == std::string_view::npos) end = caption.size();
    const std::string_view word = caption.substr(start, end - start);
    const std::string joined =
        line + std::string(caption.substr(at, start - at)) + std::string(word);
    if (line.empty() || TextWidth(joined, fontSize, bold) <= width) {
      line = line.empty() ? std::string(word) : joined;
    } else {
      ++lines;
      line = std::string(word);
    }
    if (TextWidth(line, fontSize, bold) > width) return 1000;
    at = end;
  }
  return lines;
}

// The widest text a box is expected to show, by the quantity it holds: the pattern the window
// formats it in at a plausible largest magnitude, or the widest a user types.
struct Widest {
  const char* meaningStart;  // "" for any quantity of the unit
  const char* unit;
  const char* typed;  // what a user types into an input
  const char* shown;  // what a request writes
};
constexpr Widest kWidest[] = {
    {"Cota", "m", "4850.25", "4850.25"},      // a bed or water level high in the mountains
    {"Abscisa", "m", "12500.5", "12500.5"},   // a reach of 12.5 km, shown as typed
    {"Número", "", "50", "50"},               // counts and section numbers, at most 50
    {"", "m", "999.99", "999.99"},            // depths, widths, scour, to two decimals
    {"", "m³/s", "9999.99", "9999.999"},      // discharges, to three decimals in Form1
    {"", "m/s", "99.99", "99.99"},            // velocities
    {"", "adimensional", "99.99", "99.999"},  // Froude numbers, bank slopes, pipe ratios
    {"", "s/m^(1/3)", "0.0125", "0.0125"},    // Manning's n
    {"", "m/m", "0.00015", "0.00015"},        // a gentle bed slope
    {"", "mm", "250.00", "250.00"},           // the bed material's diameter
};

std::string WidestText(const Quantity& quantity, Role role) {
  if (!quantity.marks.empty()) {
    std::string widest;
    for (const std::string& mark : quantity.marks)
      if (TextWidth(mark, 8.25, false) > TextWidth(widest, 8.25, false)) widest = mark;
    return widest;
  }
  for (const Widest& w : kWidest) {
    if (quantity.unit == w.unit && quantity.meaning.rfind(w.meaningStart, 0) == 0)
      return role == Role::Input ? w.typed : w.shown;
  }
  ADD_FAILURE() << "no expected text for " << quantity.meaning << ", " << quantity.unit;
  return "";
}

// Controls the windows' descriptions place over each other, and why.
struct Overlap {
  const char* window;
  const char* first;
  const char* second;
  const char* why;
};
constexpr const char* kButtonRows =
    "the action buttons' row stands one pixel into the section types' row, and each action "
    "button one pixel into the next";
constexpr const char* kHeadingsIntoHeader =
    "the profile table's headings reach one pixel into the header's last row";
constexpr const char* kFigureCorner = "the window's small figure stands on the big one's corner";
constexpr const char* kMessageKeepsItsHeight =
    "the canal window moves every control up but its message label, which the taller help text "
    "and the figure below it then reach into";
constexpr Overlap kPlacedOver[] = {
    {"Form1", "Command1", "Command4", kButtonRows},
    {"Form1", "Command1", "Command5", kButtonRows},
    {"Form1", "Command2", "Command6", kButtonRows},
    {"Form1", "Command2", "Command7", kButtonRows},
    {"Form1", "Command4", "Command5", kButtonRows},
    {"Form1", "Command6", "Command7", kButtonRows},
    {"Form2", "Label34", "Label18", kHeadingsIntoHeader},
    {"Form2", "Label34", "Label2", kHeadingsIntoHeader},
    {"Form2", "Text100", "Label2", kHeadingsIntoHeader},
    {"Form2", "Text100", "Label27", kHeadingsIntoHeader},
    {"Form2", "Picture1", "Picture2", kFigureCorner},
    {"Form4", "Label34", "Label18", kHeadingsIntoHeader},
    {"Form4", "Label34", "Label2", kHeadingsIntoHeader},
    {"Form4", "Text100", "Label2", kHeadingsIntoHeader},
    {"Form4", "Text100", "Label27", kHeadingsIntoHeader},
    {"Form4", "Picture1", "Picture2", kFigureCorner},
    {"Form4", "Label25", "Label31", kMessageKeepsItsHeight},
    {"Form4", "Label31", "Picture1", kMessageKeepsItsHeight},
};

// Captions the estimate finds a little wider than their labels, within the estimate's rounding
// (under two pixels): the shell draws a caption that does not fit its label a little smaller.
struct Tight {
  const char* window;
  const char* label;
  const char* why;
};
constexpr Tight kTightCaptions[] = {
    {"Form3", "Label44", "\"Para calcular Socavación:\" comes 25 twips over its label's width"},
};

bool Tightly(std::string_view window, std::string_view label) {
  for (const Tight& t : kTightCaptions)
    if (window == t.window && label == t.label) return true;
  return false;
}

bool PlacedOver(std::string_view window, std::string_view a, std::string_view b) {
  for (const Overlap& o : kPlacedOver) {
    if (window == o.window && ((a == o.first && b == o.second) || (a == o.second && b == o.first)))
      return true;
  }
  return false;
}

bool Overlaps(const common::Geometry& a, const common::Geometry& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// What is wrong with a window's layout, one line a fault: `captions` gives the text each label
// and button shows (by row), `name` the window whose placed-over pairs apply.
std::vector<std::string> LayoutFaults(std::string_view name, const ControlTable& table,
                                      const std::vector<std::string>& captions) {
  std::vector<std::string> faults;
  const common::Geometry& window = table.window;
  if (window.width <= 0 || window.height <= 0) faults.push_back("the table gives no window size");
  for (std::size_t i = 0; i < table.size(); ++i) {
    const ControlRow& row = table[i];
    const common::Geometry& g = row.place;
    if (g.left < 0 || g.top < 0 || g.left + g.width > window.width ||
        g.top + g.height > window.height)
      faults.push_back(row.name + " lies outside the window");
    for (std::size_t j = i + 1; j < table.size(); ++j) {
      if (Overlaps(g, table[j].place) && !PlacedOver(name, row.name, table[j].name))
        faults.push_back(row.name + " overlaps " + table[j].name);
    }
    if (row.IsBox()) {
      std::vector<std::string> widest = {WidestText(row.quantity, row.role)};
      if (row.otherMode) widest.push_back(WidestText(*row.otherMode, Role::Result));
      for (const std::string& text : widest) {
        if (TextWidth(text, row.fontSize, row.bold) > g.width - kBoxMargins_twips)
          faults.push_back(row.name + " is too narrow for \"" + text + "\"");
      }
      continue;
    }
    const std::string& caption = captions[i];
    if (caption.empty()) continue;
    if (row.kind == common::ControlKind::CommandButton) {
      if (TextWidth(caption, row.fontSize, row.bold) > g.width - kBoxMargins_twips)
        faults.push_back(row.name + " is too narrow for \"" + caption + "\"");
    } else if (row.kind == common::ControlKind::Label) {
      const int room = std::max(1, (g.height + kCutDescent_twips) / kLineHeight_twips);
      if (WrappedLines(caption, g.width, row.fontSize, row.bold) > room && !Tightly(name, row.name))
        faults.push_back(row.name + " is too small for \"" + caption + "\"");
    }
  }
  return faults;
}

// Each window opened on a data folder seeded with the sample workbooks, with the texts its labels
// and buttons show once loaded.
struct Opened {
  store::TempFolder folder;
  std::unique_ptr<common::Form> form;
  const WindowBase* window = nullptr;

  explicit Opened(const char* name) {
    form = CreateWindow(name, WindowOptions{folder.path()});
    form->Load();
    window = dynamic_cast<const WindowBase*>(form.get());
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const ControlRow& row : window->Table())
      captions.push_back(window->Find(row.name)->Text());
    return captions;
  }
};

constexpr const char* kWindows[] = {"Form1", "Form2", "Form3", "Form4", "Form5"};

TEST(WindowLayout, EveryWindowTakesItsSizeFromItsTable) {
  for (const char* name : kWindows) {
    SCOPED_TRACE(name);
    Opened opened(name);
    ASSERT_NE(opened.window, nullptr);
    const common::Geometry& size = opened.window->Table().window;
    EXPECT_EQ(opened.form->geometry.width, size.width);
    EXPECT_EQ(opened.form->geometry.height, size.height);
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
  }
}

// The captions are those of the window once loaded and, for the uniform-flow window, once each
// kind of section is chosen.
TEST(WindowLayout, EveryControlFitsTheWindowAndItsTextAndNoneCoversAnother) {
  for (const char* name : kWindows) {
    for (const char* pressed : {"", "Command1", "Command2"}) {
      if (*pressed != '\0' && std::string_view(name) != "Form1") continue;
      SCOPED_TRACE(std::string(name) + " " + pressed);
      Opened opened(name);
      ASSERT_NE(opened.window, nullptr);
      if (*pressed != '\0') opened.form->Click(pressed);
      for (const std::string& fault : LayoutFaults(name, opened.window->Table(), opened.Captions()))
        ADD_FAILURE() << fault;
    }
  }
}

// The check finds a control moved off its place: out of the window, over its neighbour, or in
// a narrower box than its numbers need.
TEST(WindowLayout, AMovedControlIsFound) {
  Opened opened("Form5");
  ASSERT_NE(opened.window, nullptr);
  const ControlTable& declared = opened.window->Table();
  const auto moved = [&](const char* box, auto change) {
    ControlTable table = declared;
    for (ControlRow& row : table)
      if (row.name == box) change(row.place);
    return LayoutFaults("Form5", table, opened.Captions());
  };
  EXPECT_TRUE(LayoutFaults("Form5", declared, opened.Captions()).empty());
  EXPECT_EQ(moved("Text55", [](common::Geometry& g) { g.left += 600; }),
            std::vector<std::string>{"Text55 overlaps Text56"});
  EXPECT_EQ(moved("Text37", [](common::Geometry& g) { g.left += 400; }),
            std::vector<std::string>{"Text37 lies outside the window"});
  EXPECT_EQ(moved("Text1", [](common::Geometry& g) { g.width = 400; }),
            std::vector<std::string>{"Text1 is too narrow for \"4850.25\""});
}

}  // namespace
}  // namespace orvandel::ui
