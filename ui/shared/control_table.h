// A window declared once, as data: one row per control with its kind, name, place in twips,
// colours, font, initial caption, the worksheet column its box is bound to and what it means to
// an engineer. The window's builder, its binding to the worksheet, its sample sheet and the
// shell's tooltips and Tab order all read this one table, so none of them lists a control again.
//
// Rows stand in the order the window creates its controls, which is also the order the eye
// reads the window: the shell tabs through the inputs, then the buttons, then the results in
// this order. A table is written with the row makers below, one line per control:
//
//   const ControlTable& Form9Layout() {
//     static const ControlTable table = {
//         PictureRow("Picture1", {0, 960, 855, 975}),
//         MessageRow("Label26", {9360, 0, 2175, 375}, common::Rgb(255, 0, 0)),
//         TextRow("Label1", {6600, 120, 1215, 285}, "No. Secciones"),
//         InputRow("Text42", {7920, 120, 615, 285}, common::kWhite, "No#secciones",
//                  "Número de secciones del tramo"),
//         ResultRow("Text55", {9360, 4440, 780, 285}, kGreen, "Profundidad",
//                   "Profundidad normal, m"),
//         NavigatorRow("Data1", {9240, 6480, 2535, 375}),
//         ButtonRow("Command1", {9240, 6960, 570, 375}),
//     };
//     return table;
//   }
//
// and built by ui::WindowBase (window_base.h), which gives each button its handler.
#pragma once

#include <cstdint>
#include <string>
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
};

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
  std::string meaning;  // quantity and unit, "Profundidad normal, m"; "" for plain labels

  // The same row in a bold face of the given size.
  ControlRow Bold(double size = 8.25) const;
  // The same row with other colours.
  ControlRow Colored(common::Color background, common::Color foreground) const;

  // A box the user types into or the window writes.
  bool IsBox() const { return kind == common::ControlKind::TextBox; }
};

using ControlTable = std::vector<ControlRow>;

// Row makers, one per role. Colours default to those of a new control (white, black text).
ControlRow TextRow(std::string name, common::Geometry place, std::string caption = "",
                   common::Color fore = common::kBlack);
ControlRow MessageRow(std::string name, common::Geometry place, common::Color fore,
                      std::string caption = "");
ControlRow InputRow(std::string name, common::Geometry place, common::Color back,
                    std::string column, std::string meaning);
ControlRow InputAndResultRow(std::string name, common::Geometry place, common::Color back,
                             std::string column, std::string meaning);
ControlRow ResultRow(std::string name, common::Geometry place, common::Color back,
                     std::string column, std::string meaning);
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
