// "uncertainty FILE.csv --muestras N --semilla S [--hilos H] [--n D] [--n-zi D] [--caudal D]
// [--inicio D] [--diametro D]" on a copy of a reach window's reach.
#include <algorithm>
#include <charconv>
#include <ostream>
#include <thread>
#include <vector>

#include "cli/flood_output.h"
#include "cli/words.h"
#include "ui/natural/flood_profiles.h"
#include "ui/natural/flood_texts.h"
#include "ui/natural/uncertainty_bands.h"
#include "ui/shared/section_uncertainty.h"
#include "ui/shared/table_export.h"
#include "ui/shared/window_base.h"

namespace orvandel::cli {
namespace {

template <typename T>
bool ReadWhole(std::string_view word, T& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc{} && end == word.data() + word.size();
}

// The CSV written whole, "" when written.
std::string Save(const common::Form& form, const std::string& path, const std::string& bytes) {
  const auto* window = dynamic_cast<const ui::WindowBase*>(&form);
  return window != nullptr ? ui::SaveWindowExport(*window, path, bytes)
                           : ui::SaveExport(path, bytes);
}

// The normal depth of a section window, repeated on scratch copies of the window.
bool RunSectionStudy(const ui::SectionScratch& scratch, const common::Form& form,
                     const std::string& path, std::vector<profile::UncertainFactor> factors,
                     int samples, std::uint64_t seed, int threads, std::ostream& warnings,
                     StudyMemory& memory, std::string& error) {
  if (!scratch.refusal.empty()) {
    error = form.Name() + ": " + scratch.refusal;
    return false;
  }
  for (const profile::UncertainFactor& factor : factors) {
    if (scratch.BoxOf(factor.input).empty()) {
      error = "--" + std::string(ui::InputWord(factor.input)) + ": " + form.Name() +
              " no tiene ese dato en su cálculo de la profundidad normal";
      return false;
    }
  }
  const ui::SectionUncertaintyInput input{scratch, std::move(factors), samples, seed, threads};
  const ui::SectionUncertaintyResult result = ui::RunSectionUncertainty(input);
  if (result.refused > 0) {
    warnings << "aviso: " << result.refused << " de " << result.samples
             << " muestras rechazadas; la primera (" << result.firstRefused + 1
             << "): " << result.firstRefusal << '\n';
  }
  error = Save(form, path, ui::SectionUncertaintyCsv(result));
  if (!error.empty()) return false;
  memory.Forget();
  memory.plot = ui::SectionUncertaintyPlot(form, result);
  return true;
}

// Each sample keeps its levels and scour at every section slot (about 1 kB): 100000 samples stay
// near 100 MB, where a mistyped count would take the machine's memory; more threads than any
// machine runs at once only slow the run down.
constexpr int maxSamples = 100000;
constexpr int maxThreads = 256;

}  // namespace

bool RunUncertainty(const common::Form& form, std::string_view words, std::ostream& warnings,
                    StudyMemory& memory, std::string& error) {
  const std::vector<std::string_view> list = Words(words);
  if (list.empty()) {
    error = "«uncertainty» necesita un archivo";
    return false;
  }
  int samples = 0;
  long long seed = -1;
  int threads =
      std::min(maxThreads, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  std::vector<profile::UncertainFactor> factors;
  for (std::size_t i = 1; i < list.size(); ++i) {
    const std::string_view option = list[i];
    if (i + 1 >= list.size()) {
      error = std::string(option) + " necesita un valor";
      return false;
    }
    const std::string_view value = list[++i];
    if (option == "--muestras") {
      if (!ReadWhole(value, samples) || samples < 1 || samples > maxSamples) {
        error = "--muestras «" + std::string(value) + "»: se espera un número entero de 1 a " +
                std::to_string(maxSamples);
        return false;
      }
      continue;
    }
    if (option == "--semilla") {
      if (!ReadWhole(value, seed) || seed < 0) {
        error = "--semilla «" + std::string(value) + "»: se espera un número entero no negativo";
        return false;
      }
      continue;
    }
    if (option == "--hilos") {
      if (!ReadWhole(value, threads) || threads < 1 || threads > maxThreads) {
        error = "--hilos «" + std::string(value) + "»: se espera un número entero de 1 a " +
                std::to_string(maxThreads);
        return false;
      }
      continue;
    }
    profile::UncertainFactor factor;
    bool known = false;
    for (const profile::UncertainInput input :
         {profile::UncertainInput::Roughness, profile::UncertainInput::FloodRoughness,
          profile::UncertainInput::Discharge, profile::UncertainInput::StartDepth,
          profile::UncertainInput::GrainDiameter}) {
      if (option == "--" + std::string(ui::InputWord(input))) {
        factor.input = input;
        known = true;
      }
    }
    if (!known) {
      error = "opción desconocida «" + std::string(option) + "»";
      return false;
    }
    const std::optional<profile::Distribution> distribution = ui::ParseDistribution(value);
    if (!distribution) {
      error = std::string(option) + " «" + std::string(value) +
              "»: se espera uniforme:A:B, triangular:A:MODA:B o lognormal:MEDIANA:P95";
      return false;
    }
    factor.distribution = *distribution;
    factors.push_back(factor);
  }
  if (samples < 1 || seed < 0) {
    error = "«uncertainty» necesita --muestras N y --semilla S";
    return false;
  }
  if (factors.empty()) {
    error =
        "«uncertainty» necesita al menos una entrada incierta (--n, --n-zi, --caudal, "
        "--inicio, --diametro)";
    return false;
  }
  const std::optional<ui::ReachScratch> reach = ui::ReachScratchOf(form);
  if (!reach) {
    if (const std::optional<ui::SectionScratch> section = ui::SectionScratchOf(form)) {
      return RunSectionStudy(*section, form, std::string(list[0]), std::move(factors), samples,
                             static_cast<std::uint64_t>(seed), threads, warnings, memory, error);
    }
    error = form.Name() + ": " + std::string(ui::flood_texts::kNoSectionStudy);
    return false;
  }
  const profile::UncertaintyInput input =
      ui::UncertaintyInputOf(*reach, factors, samples, static_cast<std::uint64_t>(seed), threads);
  const profile::UncertaintyResult result = profile::RunUncertainty(input);
  if (result.refused > 0) {
    ui::FloodProfile first;
    first.value = 1.0;
    first.result = result.firstRefusal;
    warnings << "aviso: " << result.refused << " de " << result.samples
             << " muestras rechazadas; la primera (" << result.firstRefused + 1
             << "): " << ui::FloodStopText(first, true) << '\n';
  }
  error = Save(form, std::string(list[0]), ui::UncertaintyCsv(*reach, result));
  if (!error.empty()) return false;
  memory.plot = ui::UncertaintyPlot(*reach, result);
  memory.ratingCsv.reset();
  return true;
}

}  // namespace orvandel::cli
