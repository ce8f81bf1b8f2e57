#include "ui/shared/notices.h"

#include "common/numbers/number.h"
#include "ui/shared/control_table.h"

namespace orvandel::ui {

namespace {

struct Named {
  std::string quantity;  // "Caudal", "Cota Zi de la fila 3"
  std::string unit;
};

// The quantity of a box as the window means it now, with its place in a table, and its unit.
Named QuantityOf(const WindowBase& window, std::string_view box) {
  const ControlRow* row = FindRow(window.Table(), box);
  if (row == nullptr) return {std::string(box), ""};
  const ControlRow now = window.RowNow(*row);
  Quantity quantity = now.quantity;
  Named named{"", quantity.unit};
  quantity.unit.clear();
  quantity.marks.clear();
  named.quantity = QuantityText(quantity, now);
  return named;
}

std::string WithUnit(std::string text, const std::string& unit) {
  if (!unit.empty() && !text.empty()) text += ' ' + unit;
  return text;
}

}  // namespace

std::string UnreadNotice(std::string_view text) {
  return "Se lee como " + common::FormatGeneral(common::ReadNumber(text));
}

std::string UnreadReportLine(const WindowBase& window, std::string_view box) {
  const std::string& text = window.Box(box).Text();
  return QuantityOf(window, box).quantity + ": «" + text + "», leído como " +
         common::FormatGeneral(common::ReadNumber(text));
}

// Taken values are depths and levels of a run, shown as the window shows them: two decimals.
std::string TakenNotice(const TakenInput& taken) {
  return "Se toma como " + common::FormatFixed(taken.value, "0.00");
}

std::string TakenReportLine(const WindowBase& window, const TakenInput& taken) {
  return QuantityOf(window, taken.box).quantity + ": «" + taken.text + "», tomado como " +
         common::FormatFixed(taken.value, "0.00");
}

std::string CapacityDropNotice(const natural::CapacityDrop& drop) {
  return "La capacidad disminuye al subir el nivel entre " +
         common::FormatFixed(drop.lowerElevation, "0.00") + " y " +
         common::FormatFixed(drop.upperElevation, "0.00") +
         " m: la profundidad normal puede no ser única";
}

std::string StaleNotice(const WindowBase& window, std::string_view result) {
  const ResultSource* source = window.SourceOf(result);
  if (source == nullptr) return "";
  std::string inputs;
  for (const auto& [box, then] : source->inputs) {
    if (window.Box(box).Text() == then) continue;
    const Named meaning = QuantityOf(window, box);
    if (!inputs.empty()) inputs += ", ";
    inputs += meaning.quantity + " = " + WithUnit(then.empty() ? "(vacío)" : then, meaning.unit);
  }
  if (inputs.empty()) return "";
  const std::string& caption = window.Button(source->button).Caption();
  return "Calculado con " + inputs + "; pulse «" + (caption.empty() ? source->button : caption) +
         "» para calcular de nuevo";
}

std::string ChangedInputLine(const WindowBase& window, const ChangedInput& input) {
  const Named meaning = QuantityOf(window, input.box);
  const auto shown = [](const std::string& text) { return text.empty() ? "(vacío)" : text; };
  return meaning.quantity + ": " + shown(input.then) + " → " +
         WithUnit(shown(input.now), meaning.unit);
}

}  // namespace orvandel::ui
