// The driver's commands that run a reach window's procedures many times on a copy of its reach:
//   profiles FILE.csv Q1 Q2 ... [--factores] [--inicio normal|critica|Y]
//   uncertainty FILE.csv --muestras N --semilla S [--hilos H] [--n D] [--n-zi D] [--caudal D]
//               [--inicio D] [--diametro D]
// each writing its CSV whole, or nothing. What they drew stays for the "plot" or "dxf" lines right
// after them (and the profiles' stage-discharge table for a "rating"), until any other line.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "common/form_model/form.h"
#include "ui/shared/plot_model.h"

namespace orvandel::cli {

// What the last study drew, for the lines after it.
struct StudyMemory {
  std::optional<ui::PlotModel> plot;
  std::optional<std::string> ratingCsv;
  void Forget() {
    plot.reset();
    ratingCsv.reset();
  }
};

// "profiles": the words after the command. False, with the reason, for a line that cannot be
// used, a window without a reach or a file that cannot be written; a profile that stops is said
// on `warnings` and the others are written.
bool RunProfiles(const common::Form& form, std::string_view words, std::ostream& warnings,
                 StudyMemory& memory, std::string& error);

// "uncertainty": as RunProfiles; the refused samples are said on `warnings`.
bool RunUncertainty(const common::Form& form, std::string_view words, std::ostream& warnings,
                    StudyMemory& memory, std::string& error);

}  // namespace orvandel::cli
