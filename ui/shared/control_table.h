// A window declared once, as data: the window's size, then one row per control with its kind,
// name, place in twips, colours, font, initial caption, the worksheet column its box is bound to
// and the quantity it holds (meaning, unit, remark and, for a cell of one of the window's tables,
// the table and its row or section). The window's builder, its binding to the worksheet, its
// sample sheet, its report and table export and the shell's tooltips and Tab order all read this
// one table, so none of them lists a control again or reads a quantity back out of a sentence.
//
// Rows stand in the order the window creates its controls, which is also the order the eye
// reads the window: the shell tabs through the inputs, then the buttons, then the results in
// this order. A table is written with the row makers below, one line per control:
//
//   const ControlTable& Form9Layout() {
//     static const ControlTable table = [] {
//       ControlTable t = {
//           PictureRow("Picture1", {0, 960, 855, 975}),
//           MessageRow("Label26", {9360, 0, 2175, 375}, common::Rgb(255, 0, 0)),
//           TextRow("Label1", {6600, 120, 1215, 285}, "No. Secciones"),
//           InputRow("Text42", {7920, 120, 615, 285}, common::kWhite, "No#secciones",
//                    {"Número de secciones del tramo"}),
//           InputRow("Text1", {6960, 1560, 735, 285}, kOrange, "z1", {"Cota Zi", "m"})
//               .InTable(BoxTable::CrossSection, 1),
//           ResultRow("Text55", {9360, 4440, 780, 285}, kGreen, "Profundidad",
//                     {"Profundidad normal", "m"}),
//           NavigatorRow("Data1", {9240, 6480, 2535, 375}),
//           ButtonRow("Command1", {9240, 6960, 570, 375}),
//       };
//       t.window = {0, 0, 12000, 8010};
//       return t;
//     }();
//     return table;
//   }
//
// and built by ui::WindowBase (window_base.h), which gives each button its handler.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/form_model/form.h"
#include "store/binding.h"

namespace orvandel::ui {

// What a control is for: what the user types, what a request writes, where the window speaks.
enum class Role : std::uint8_t {
  Input,           // a box the user types a datum into
  InputAndResult,  // a box typed for one request and written by the other (Q and Y)
  Result,          // a box only the window writes
  Message,         // the window's message label: refusals and notices
  Button,
  Picture,
  StaticText,  // a label: headings, symbols, help text
  Navigator,   // the record navigator Data1
  // A label that speaks of a run beside the message label (why a profile run stopped, why a
  // section table was refused): a message while it shows another text than its caption.
  RunMessage,
};

// What a box holds, as an engineer reads it: "Profundidad normal del cauce", in "m".
struct Quantity {
  std::string meaning;      // "Profundidad normal del cauce"
  std::string unit = {};    // "m", "m³/s", "s/m^(1/3)", "adimensional"; "" for counts and classes
  std::string remark = {};  // said in brackets after the unit: "solo se muestra"
  std::vector<std::string> marks = {};  // the classes a box of marks shows: "M1", "M2", "S1", "S2"
};

// The tables a window keeps as rows of boxes: the cross-section by rows from the bed up, the
// reach by sections.
enum class BoxTable : std::uint8_t { None, CrossSection, Reach };

struct ControlRow {
  common::ControlKind kind = common::ControlKind::Label;
  std::string name;        // "Text55"
  common::Geometry place;  // left, top, width, height in twips
  common::Color back = common::kWhite;
  common::Color fore = common::kBlack;
  bool bold = false;
  double fontSize = 8.25;  // points
  std::string caption;     // as built; a window may change it from Form_Load on
  std::string column;      // the bound worksheet column, a period written "#"; "" when unbound
  Role role = Role::StaticText;
  Quantity quantity;  // empty meaning for labels, buttons, pictures and the navigator
  // What the box holds in the window's other mode (an entry that shows a pipe's result).
  std::optional<Quantity> otherMode;
  BoxTable table = BoxTable::None;  // the table the box is a cell of
  int index = 0;                    // its row (1 at the bed) or section (1 upstream) there
  std::string link = "de";          // the word before its place: "Cota Zi de la fila 3"

  // The same row in a bold face of the given size.
  ControlRow Bold(double size = 8.25) const;
  // The same row with other colours.
  ControlRow Colored(common::Color background, common::Color foreground) const;
  // The same row as the cell of row or section `at` of a table, its place told after `word`.
  ControlRow InTable(BoxTable of, int at, std::string word = "de") const;
  // The same row holding `other` in the window's other mode.
  ControlRow InOtherMode(Quantity other) const;

  // A box the user types into or the window writes.
  bool IsBox() const { return kind == common::ControlKind::TextBox; }
};

// The rows in the order the window creates its controls, and the window's own place and size
// in twips, which the shell's canvas takes for its size.
struct ControlTable : std::vector<ControlRow> {
  using std::vector<ControlRow>::vector;
  common::Geometry window;
};

// The quantity as one sentence, as a tooltip says it: "Cota Zi de la fila 3, m",
// "Cota del fondo Z1, m (solo se muestra)", "Tipo de perfil ... de la sección 2, M1, M2, S1 o S2".
std::string QuantityText(const Quantity& quantity, const ControlRow& row);
std::string QuantityText(const ControlRow& row);

// The quantity as a report names it beside its unit: the meaning and its remark in brackets.
std::string QuantityName(const Quantity& quantity);

// Row makers, one per role. Colours default to those of a new control (white, black text).
ControlRow TextRow(std::string name, common::Geometry place, std::string caption = "",
                   common::Color fore = common::kBlack);
ControlRow MessageRow(std::string name, common::Geometry place, common::Color fore,
                      std::string caption = "");
ControlRow RunMessageRow(std::string name, common::Geometry place, common::Color fore,
                         std::string caption = "");
ControlRow InputRow(std::string name, common::Geometry place, common::Color back,
                    std::string column, Quantity quantity);
ControlRow InputAndResultRow(std::string name, common::Geometry place, common::Color back,
                             std::string column, Quantity quantity);
ControlRow ResultRow(std::string name, common::Geometry place, common::Color back,
                     std::string column, Quantity quantity);
ControlRow ButtonRow(std::string name, common::Geometry place, std::string caption = "");
ControlRow PictureRow(std::string name, common::Geometry place);
ControlRow NavigatorRow(std::string name, common::Geometry place);

// The row of the named control, or nullptr.
const ControlRow* FindRow(const ControlTable& table, std::string_view name);

// The boxes bound to worksheet columns, in table order: what the record store loads and saves.
std::vector<store::BoundColumn> BoundColumns(const ControlTable& table);

// The header of a sample sheet for the window: its bound columns in table order.
std::vector<std::string> SampleSheetColumns(const ControlTable& table);

// The names of the controls the shell visits with Tab: inputs, then buttons, then results, each
// group in table order.
std::vector<std::string> TabOrder(const ControlTable& table);

}  // namespace orvandel::ui
