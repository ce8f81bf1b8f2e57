// How sure a section window's normal depth is (Form1, Form5): its roughness, flood-plain
// roughness and discharge each multiplied by a factor drawn from its stated distribution, by
// Latin hypercube sampling, every sample the window's own request for the normal depth run on a
// scratch copy of the window (a window of the same kind holding the same texts, never its boxes
// or its workbook); then the 5th, 50th and 95th percentiles of the normal depth and of the water
// level, the share of samples over the banks and which input moves the level most.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/profile/reach_uncertainty.h"
#include "ui/shared/plot_model.h"
#include "ui/shared/window_base.h"

namespace orvandel::ui {

// What one sample's request gave: the normal depth and its water level, or the refusal.
struct SectionSample {
  bool refused = false;
  std::string message;  // the refusal as the window shows it
  double depth = 0.0;   // m
  double level = 0.0;   // m; the depth itself in a window without bed elevation
  bool overtop = false;
};

// A section window as its request runs it, copied from the window on screen.
struct SectionScratch {
  std::vector<std::pair<std::string, std::string>> texts;  // every control's text
  std::function<std::unique_ptr<WindowBase>()> make;       // a window of the same kind
  std::function<SectionSample(WindowBase&)> run;           // its request and what it gave
  std::vector<std::pair<profile::UncertainInput, std::string>> boxes;  // the box each scales
  std::string BoxOf(profile::UncertainInput input) const;              // "" for an input it lacks
  // Why the window cannot run its request as it stands (its button without caption); "" when
  // it can.
  std::string refusal;
};

// The normal depth of Form1 (its prismatic or circular mode) or Form5; nothing for another.
std::optional<SectionScratch> SectionScratchOf(const common::Form& form);

struct SectionUncertaintyInput {
  SectionScratch scratch;
  std::vector<profile::UncertainFactor> factors;
  int samples = 0;
  std::uint64_t seed = 0;
  int threads = 1;  // the results do not depend on it
};

// One sample with the factors given (in the order of input.factors), on a fresh copy.
SectionSample RunSectionSample(const SectionUncertaintyInput& input, const double* factors);

// Samples begin to end - 1 of `values` (profile::SampleFactors) into out[begin..end), shared
// among input.threads threads joined before it returns.
void RunSectionSamples(const SectionUncertaintyInput& input, const std::vector<double>& values,
                       int begin, int end, std::vector<SectionSample>& out);

struct SectionUncertaintyResult {
  int samples = 0;
  int count = 0;    // samples with a normal depth
  int refused = 0;  // samples the request refused, left out of the percentiles
  int firstRefused = -1;
  std::string firstRefusal;
  double p05 = 0.0, p50 = 0.0, p95 = 0.0;     // water level, m
  double yn05 = 0.0, yn50 = 0.0, yn95 = 0.0;  // normal depth, m
  double overtopShare = 0.0;
  std::vector<profile::Influence> ranking;  // largest shift of the level first
};

SectionUncertaintyResult SummariseSection(const SectionUncertaintyInput& input,
                                          const std::vector<SectionSample>& out);

// The factors of every sample, as for a reach.
std::vector<double> SectionSampleFactors(const SectionUncertaintyInput& input);

// Everything at once.
SectionUncertaintyResult RunSectionUncertainty(const SectionUncertaintyInput& input);

// The window's own drawing of its section with the band of the water level from its 5th to its
// 95th percentile across the section and the median level; none when the window draws nothing
// yet or no sample gave a depth.
std::optional<PlotModel> SectionUncertaintyPlot(const common::Form& form,
                                                const SectionUncertaintyResult& result);

// Header "seccion,abscisa_m,p05_m,p50_m,p95_m,desborde,yn_p05_m,yn_p50_m,yn_p95_m", one line for
// the window's section (section 1, no abscissa); empty figures when no sample gave a depth.
std::string SectionUncertaintyCsv(const SectionUncertaintyResult& result);

// The report lines: the title, every distribution, the seed and samples, the refused with the
// first one's reason, the percentiles and the ranking.
std::vector<std::string> SectionUncertaintyReport(const SectionUncertaintyInput& input,
                                                  const SectionUncertaintyResult& result);

}  // namespace orvandel::ui
