// The numbered tables of the natural-section windows, by name: how many rows or sections each
// table shows, and which box holds a given row's quantity. The windows, their tests and the
// driver's checks address table boxes through these, never by arithmetic on box numbers.
#pragma once

#include <string>

#include "core/natural/natural_section.h"

namespace orvandel::ui {

// Rows of a cross-section's table: elevation Z(k) and width T(k) of rows 1 to 15.
inline constexpr int sectionTableRows = natural::maxRows;
// Its boxes, Text1 to Text30.
inline constexpr int sectionTableBoxes = 2 * sectionTableRows;

// Sections shown in a profile window's profile table, rows 1 to 15.
inline constexpr int profileTableSections = 15;

namespace table_boxes_detail {
inline std::string TextBox(int number) {
  return "Text" + std::to_string(number);
}
}  // namespace table_boxes_detail

// Row k of the section table (1 to sectionTableRows): elevation Z in Text(2k - 1), width T in
// Text(2k), in every window that holds a natural section.
inline std::string SectionTableZ(int k) {
  return table_boxes_detail::TextBox(2 * k - 1);
}
inline std::string SectionTableT(int k) {
  return table_boxes_detail::TextBox(2 * k);
}

// Section i of a profile window's profile table (1 to profileTableSections): its abscissa, the
// curve type of the reach upstream of it, its water level and its mean velocity.
inline std::string ProfileAbscissaBox(int i) {
  return table_boxes_detail::TextBox(29 + 2 * i);
}
inline std::string ProfileTypeBox(int i) {
  return table_boxes_detail::TextBox(30 + 2 * i);
}
inline std::string ProfileLevelBox(int i) {
  return table_boxes_detail::TextBox(62 + i);
}
inline std::string ProfileVelocityBox(int i) {
  return table_boxes_detail::TextBox(77 + i);
}

}  // namespace orvandel::ui
