#include "ui/shared/control_table.h"

#include <utility>

#include "ui/shared/window_texts.h"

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

ControlRow ControlRow::InTable(BoxTable of, int at, std::string word) const {
  ControlRow row = *this;
  row.table = of;
  row.index = at;
  row.link = std::move(word);
  return row;
}

ControlRow ControlRow::InOtherMode(Quantity other) const {
  ControlRow row = *this;
  row.otherMode = std::move(other);
  return row;
}

std::string QuantityText(const Quantity& quantity, const ControlRow& row) {
  std::string text = quantity.meaning;
  if (row.table != BoxTable::None) {
    text += ' ' + row.link + ' ';
    text += row.table == BoxTable::CrossSection ? kCrossSectionPlace : kReachPlace;
    text += ' ' + std::to_string(row.index);
  }
  if (!quantity.unit.empty()) text += ", " + quantity.unit;
  if (!quantity.remark.empty()) text += " (" + quantity.remark + ')';
  for (std::size_t i = 0; i < quantity.marks.size(); ++i) {
    const bool last = i + 1 == quantity.marks.size() && i > 0;
    text += (last ? std::string(" ") + std::string(kLastMarkLink) + ' ' : std::string(", ")) +
            quantity.marks[i];
  }
  return text;
}

std::string QuantityText(const ControlRow& row) {
  return QuantityText(row.quantity, row);
}

std::string QuantityName(const Quantity& quantity) {
  return quantity.remark.empty() ? quantity.meaning
                                 : quantity.meaning + " (" + quantity.remark + ')';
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
                  Quantity quantity, Role role) {
  ControlRow row = Row(ControlKind::TextBox, std::move(name), place, role);
  row.back = back;
  row.column = std::move(column);
  row.quantity = std::move(quantity);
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

ControlRow RunMessageRow(std::string name, common::Geometry place, common::Color fore,
                         std::string caption) {
  ControlRow row = MessageRow(std::move(name), place, fore, std::move(caption));
  row.role = Role::RunMessage;
  return row;
}

ControlRow InputRow(std::string name, common::Geometry place, common::Color back,
                    std::string column, Quantity quantity) {
  return BoxRow(std::move(name), place, back, std::move(column), std::move(quantity), Role::Input);
}

ControlRow InputAndResultRow(std::string name, common::Geometry place, common::Color back,
                             std::string column, Quantity quantity) {
  return BoxRow(std::move(name), place, back, std::move(column), std::move(quantity),
                Role::InputAndResult);
}

ControlRow ResultRow(std::string name, common::Geometry place, common::Color back,
                     std::string column, Quantity quantity) {
  return BoxRow(std::move(name), place, back, std::move(column), std::move(quantity), Role::Result);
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
