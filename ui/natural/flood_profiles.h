// Profiles of a reach window's reach for several discharges (floods of several return periods),
// each on its own copy of the sections the window's "(Y?)" presses prepared: every section
// prepared afresh at the discharge by the window's own preparation, then marched by its own run.
// The window's boxes and workbook never change. The results as CSV, as one plot of every water
// surface over the one bed, and as the lines of a report page.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/form_model/form.h"
#include "core/profile/discharge_profiles.h"
#include "core/profile/profile_state.h"
#include "ui/shared/plot_model.h"
#include "ui/shared/profile_plot.h"

namespace orvandel::ui {

// A reach window's reach as its requests would run it: a copy of its prepared sections, the
// abscissas it shows, its start depth box and, for the scour window, its grain diameter box.
struct ReachScratch {
  std::shared_ptr<const profile::ProfileState> state;
  ReachAbscissas abscissas{};
  profile::DischargeProfileRequest nominal;  // the window's rules, lengths and grain diameter
  double windowStartDepth = 0.0;             // m, 0 when its box is blank
  bool scour = false;                        // the scour window
  int lastSection = 0;
};

// The reach of Form2, Form4 or Form3; nothing for another window.
std::optional<ReachScratch> ReachScratchOf(const common::Form& form);

struct FloodRequest {
  std::vector<double> values;  // discharges, m3/s, or factors
  bool factors = false;
  profile::StartKind start = profile::StartKind::Normal;
  double startDepth = 0.0;  // m, for StartKind::Depth
};

struct FloodProfile {
  double value = 0.0;
  bool factors = false;  // `value` multiplies each section's own discharge
  profile::DischargeProfileResult result;
  std::shared_ptr<profile::ProfileState> state;  // the profile found
};

// One profile per value, in the order given; a profile that stops leaves the others running.
std::vector<FloodProfile> RunFloodProfiles(const ReachScratch& reach, const FloodRequest& request);

// Why a profile stopped, naming its discharge and section (Spanish); empty when it ran through.
std::string FloodStopText(const FloodProfile& profile, bool factors);

// Header "caudal_m3s,seccion,abscisa_m,tipo,cota_agua_m,velocidad_ms,socavacion_m", one line
// per discharge and section 1 to the downstream one; caudal_m3s is the section's own discharge
// in that profile, a figure no run reached is empty, and so is the scour outside the scour window.
std::string FloodProfilesCsv(const ReachScratch& reach, const std::vector<FloodProfile>& profiles);

// Every profile's water surface over the one bed, with the bank-full level; a legend entry
// "Q = 50 m³/s" (or "Q × 1.2") and a colour of its own per discharge.
PlotModel FloodProfilesPlot(const ReachScratch& reach, const std::vector<FloodProfile>& profiles,
                            bool factors);

// The stage-discharge table each section's profiles give: header
// "seccion,caudal_m3s,cota_agua_m,velocidad_ms", for each section its levels by discharge,
// ascending; a profile that did not reach the section gives it no line.
std::string FloodRatingCsv(const ReachScratch& reach, const std::vector<FloodProfile>& profiles);

// The report page: a table section × discharge of level, velocity, profile type and, in the
// scour window, scour depth, each line of text as the report shows it; the stops after it.
std::vector<std::string> FloodProfilesReport(const ReachScratch& reach,
                                             const std::vector<FloodProfile>& profiles,
                                             bool factors);

}  // namespace orvandel::ui
