// The uncertainty bands of a reach window's profile as the windows and the driver give them: the
// distributions as written ("uniforme:A:B", "triangular:A:MODA:B", "lognormal:MEDIANA:P95"), the
// study on a copy of the window's reach, and its CSV, plot and report lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/reach_uncertainty.h"
#include "ui/natural/flood_profiles.h"
#include "ui/shared/plot_model.h"

namespace orvandel::ui {

// A distribution as written, with a period; nothing for a text that does not make one.
std::optional<profile::Distribution> ParseDistribution(std::string_view text);
std::string DistributionText(const profile::Distribution& distribution);
// The input's option word: "n", "n-zi", "caudal", "inicio", "diametro".
std::string_view InputWord(profile::UncertainInput input);

// The study of the window's reach: every section at its own discharge, from the window's start
// depth when its box holds one, otherwise from the normal depth; the factors multiply the reach's
// own values.
profile::UncertaintyInput UncertaintyInputOf(const ReachScratch& reach,
                                             std::vector<profile::UncertainFactor> factors,
                                             int samples, std::uint64_t seed, int threads);

// Header "seccion,abscisa_m,p05_m,p50_m,p95_m,desborde" (with ",ys_p05_m,ys_p50_m,ys_p95_m" in
// the scour window), one line per section; a section no sample reached has empty figures.
std::string UncertaintyCsv(const ReachScratch& reach, const profile::UncertaintyResult& result);

// The 5-95 band shaded with the median line over the bed and the bank-full level.
PlotModel UncertaintyPlot(const ReachScratch& reach, const profile::UncertaintyResult& result);

// The report lines: every distribution, the seed, the samples and those refused with the first
// one's reason, the bands and the ranking of the inputs.
std::vector<std::string> UncertaintyReport(const ReachScratch& reach,
                                           const profile::UncertaintyInput& input,
                                           const profile::UncertaintyResult& result);

}  // namespace orvandel::ui
