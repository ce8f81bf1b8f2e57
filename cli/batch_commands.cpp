#include "cli/batch_commands.h"

#include <unistd.h>

#include <iostream>
#include <vector>

#include "cli/words.h"
#include "common/numbers/number.h"
#include "ui/shared/row_batch.h"

namespace orvandel::cli {

ui::BatchProgress TerminalProgress(std::ostream& err, std::string_view what) {
  if (&err != &std::cerr || isatty(STDERR_FILENO) == 0) return {};
  return [&err, what = std::string(what), shown = -1](int done, int total) mutable {
    const int percent = total > 0 ? done * 100 / total : 100;
    if (percent != shown) {
      shown = percent;
      err << '\r' << what << ' ' << done << " de " << total << " (" << percent << " %)"
          << (done >= total ? "\n" : "") << std::flush;
    }
    return true;
  };
}

bool RunBatch(common::Form& form, std::string_view words, std::ostream& err, std::string& error) {
  std::vector<std::string_view> list = Words(words);
  const bool keep = !list.empty() && list.back() == "--guardar";
  if (keep) list.pop_back();
  if (list.size() != 2) {
    error = "uso: batch BOTÓN ARCHIVO.csv [--guardar]";
    return false;
  }
  auto* window = dynamic_cast<ui::WindowBase*>(&form);
  common::Control* button = form.FindIgnoringCase(list[0]);
  if (window == nullptr || button == nullptr ||
      button->Kind() != common::ControlKind::CommandButton) {
    error = "no hay botón «" + std::string(list[0]) + "» en " + form.Name();
    return false;
  }
  const ui::RowBatchResult result = ui::RunEveryRowInto(
      *window, {button->Name(), keep, TerminalProgress(err, "fila")}, std::string(list[1]));
  switch (result.end) {
    case ui::RowBatchEnd::Done:
      break;
    case ui::RowBatchEnd::NoRequest:
      error = "el botón " + button->Name() + " de " + form.Name() +
              " no tiene un cálculo que correr en cada fila";
      return false;
    case ui::RowBatchEnd::NoRows:
      error = form.Name() + " no muestra filas de un libro que calcular";
      return false;
    case ui::RowBatchEnd::NotWritten:
      error = result.message;
      return false;
    case ui::RowBatchEnd::NotSaved:
      error = "los resultados de las filas no se pudieron guardar";
      return false;
    case ui::RowBatchEnd::Cancelled:
      error = "cancelado: no se escribió nada";
      return false;
  }
  if (result.refused > 0)
    err << "aviso: batch: " << result.refused << " de " << result.rows
        << " filas rechazadas (columna «mensaje»)\n";
  return true;
}

bool ParseRunReach(std::string_view words, ui::ReachRunRequest& request, std::string& error) {
  const std::vector<std::string_view> list = Words(words);
  if (list.size() != 1) {
    error = "uso: run-reach Y|normal|critica";
    return false;
  }
  if (list[0] == "normal") {
    request.start = ui::StartDepth::Normal;
  } else if (list[0] == "critica") {
    request.start = ui::StartDepth::Critical;
  } else if (common::ReadsWhole(list[0])) {
    request.start = ui::StartDepth::Typed;
    request.typed = std::string(list[0]);
  } else {
    error = "run-reach: «" + std::string(list[0]) +
            "» no es una profundidad inicial (un número, normal o critica)";
    return false;
  }
  return true;
}

}  // namespace orvandel::cli
