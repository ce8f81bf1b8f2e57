#include "ui/shared/control_table.h"

#include <utility>

namespace orvandel::ui {

using common::ControlKind;

ControlRow ControlRow::Bold(double size) const {
  ControlRow row = *this;
  row.bold = true;
  row.fontSize = size;
  return row;
}

ControlRow ControlRow::Colored(common::Color background, common::Color foreground) const {
  ControlRow row = *this;
  row.back = background;
  row.fore = foreground;
  return row;
}

namespace {

ControlRow Row(ControlKind kind, std::string name, common::Geometry place, Role role) {
  ControlRow row;
  row.kind = kind;
  row.name = std::move(name);
  row.place = place;
  row.role = role;
  return row;
}

ControlRow BoxRow(std::string name, common::Geometry place, common::Color back, std::string column,
                  std::string meaning, Role role) {
  ControlRow row = Row(ControlKind::TextBox, std::move(name), place, role);
  row.back = back;
  row.column = std::move(column);
  row.meaning = std::move(meaning);
  return row;
}

}  // namespace

ControlRow TextRow(std::string name, common::Geometry place, std::string caption,
                   common::Color fore) {
  ControlRow row = Row(ControlKind::Label, std::move(name), place, Role::StaticText);
  row.caption = std::move(caption);
  row.fore = fore;
  return row;
}

ControlRow MessageRow(std::string name, common::Geometry place, common::Color fore,
                      std::string caption) {
  ControlRow row = Row(ControlKind::Label, std::move(name), place, Role::Message);
  row.fore = fore;
  row.caption = std::move(caption);
  return row;
}

ControlRow InputRow(std::string name, common::Geometry place, common::Color back,
                    std::string column, std::string meaning) {
  return BoxRow(std::move(name), place, back, std::move(column), std::move(meaning), Role::Input);
}

ControlRow InputAndResultRow(std::string name, common::Geometry place, common::Color back,
                             std::string column, std::string meaning) {
  return BoxRow(std::move(name), place, back, std::move(column), std::move(meaning),
                Role::InputAndResult);
}

ControlRow ResultRow(std::string name, common::Geometry place, common::Color back,
                     std::string column, std::string meaning) {
  return BoxRow(std::move(name), place, back, std::move(column), std::move(meaning), Role::Result);
}

ControlRow ButtonRow(std::string name, common::Geometry place, std::string caption) {
  ControlRow row = Row(ControlKind::CommandButton, std::move(name), place, Role::Button);
  row.caption = std::move(caption);
  return row;
}

ControlRow PictureRow(std::string name, common::Geometry place) {
  return Row(ControlKind::PictureBox, std::move(name), place, Role::Picture);
}

ControlRow NavigatorRow(std::string name, common::Geometry place) {
  return Row(ControlKind::Navigator, std::move(name), place, Role::Navigator);
}

const ControlRow* FindRow(const ControlTable& table, std::string_view name) {
  for (const ControlRow& row : table) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

std::vector<store::BoundColumn> BoundColumns(const ControlTable& table) {
  std::vector<store::BoundColumn> columns;
  for (const ControlRow& row : table) {
    if (!row.column.empty()) columns.push_back({row.name, row.column});
  }
  return columns;
}

std::vector<std::string> SampleSheetColumns(const ControlTable& table) {
  std::vector<std::string> columns;
  for (const ControlRow& row : table) {
    if (!row.column.empty()) columns.push_back(row.column);
  }
  return columns;
}

std::vector<std::string> TabOrder(const ControlTable& table) {
  std::vector<std::string> order;
  const auto add = [&](auto belongs) {
    for (const ControlRow& row : table) {
      if (belongs(row.role)) order.push_back(row.name);
    }
  };
  add([](Role r) { return r == Role::Input || r == Role::InputAndResult; });
  add([](Role r) { return r == Role::Button; });
  add([](Role r) { return r == Role::Result; });
  return order;
}

}  // namespace orvandel::ui
