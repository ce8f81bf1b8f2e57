#include "ui/natural/flood_profiles.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/numbers/number.h"
#include "ui/form3/form3.h"
#include "ui/natural/flood_texts.h"
#include "ui/natural/natural_loading.h"
#include "ui/natural/standard_step_reach.h"
#include "ui/profile_window/profile_window.h"
#include "ui/profile_window/profile_window_texts.h"
#include "ui/shared/plot_csv.h"
#include "ui/shared/plot_texts.h"

namespace orvandel::ui {
namespace {

double BoxNumber(const common::Form& form, const std::string& name) {
  const common::Control* box = form.Find(name);
  return box != nullptr ? common::ReadNumber(box->Text()) : 0.0;
}

std::string Fixed(double value) {
  return common::FormatFixed(value, "0.00");
}

// "Q = 50 m³/s", or "Q × 1.2" for a factor of each section's own discharge.
std::string DischargeLabel(double value, bool factors) {
  return factors ? "Q × " + common::FormatGeneral(value)
                 : "Q = " + common::FormatGeneral(value) + " m³/s";
}

// Whether the profile prepared section k at its discharge: every section but those from a
// refused one on, and none when a section was never pressed.
bool Prepared(const FloodProfile& profile, int k) {
  switch (profile.result.stop) {
    case profile::DischargeStop::Unprepared:
      return false;
    case profile::DischargeStop::Section:
      return k < profile.result.section;
    case profile::DischargeStop::None:
    case profile::DischargeStop::Start:
    case profile::DischargeStop::March:
      return true;
  }
  return false;
}

// The section's discharge in the profile; for a section it never prepared, the discharge asked
// for, or nothing for a factor.
std::optional<double> SectionDischarge(const FloodProfile& profile, int k, bool factors) {
  if (Prepared(profile, k)) return profile.state->sectionDischarge[k];
  if (factors) return std::nullopt;
  return profile.value;
}

}  // namespace

std::optional<ReachScratch> ReachScratchOf(const common::Form& form) {
  std::optional<StandardStepReach> copy = StandardStepReachOf(form);
  if (!copy) return std::nullopt;
  ReachScratch reach;
  reach.state = std::move(copy->state);
  for (int k = 1; k < profile::sectionSlots; ++k) {
    if (copy->abscissa[k]) reach.abscissas[k] = *copy->abscissa[k];
  }
  reach.windowStartDepth = copy->startDepth;
  reach.scour = dynamic_cast<const Form3*>(&form) != nullptr;
  if (reach.scour) {
    reach.nominal.rules = profile::SectionRules::Reach;
    reach.nominal.grainDiameterEntry_mm = BoxNumber(form, "Text122");
  } else {
    // The reach lengths as "Perfiles" reads them: between the abscissas of the profile table, a
    // blank box counting as 0.
    reach.nominal.rules = profile::SectionRules::Profile;
    for (int i = 2; i <= 15; ++i) {
      reach.nominal.reachLength[i] =
          copy->abscissa[i].value_or(0.0) - copy->abscissa[i - 1].value_or(0.0);
    }
  }
  const natural::SectionSlotResult count = natural::SectionSlot(reach.state->sectionCount);
  reach.lastSection = count.status == natural::Status::Ok ? count.slot : 0;
  return reach;
}

std::vector<FloodProfile> RunFloodProfiles(const ReachScratch& reach, const FloodRequest& request) {
  std::vector<FloodProfile> profiles;
  for (const double value : request.values) {
    FloodProfile profile;
    profile.value = value;
    profile.factors = request.factors;
    profile.state = std::make_shared<profile::ProfileState>(*reach.state);
    profile::DischargeProfileRequest run = reach.nominal;
    run.value = value;
    run.factor = request.factors;
    run.start = request.start;
    run.startDepth = request.startDepth;
    profile.result = profile::ProfileForDischarge(*profile.state, run);
    profiles.push_back(std::move(profile));
  }
  return profiles;
}

std::string FloodStopText(const FloodProfile& profile, bool factors) {
  const profile::DischargeProfileResult& r = profile.result;
  const std::string label = DischargeLabel(profile.value, factors) + ": ";
  const std::string section = "Sección " + std::to_string(r.section) + ": ";
  switch (r.stop) {
    case profile::DischargeStop::None:
      return "";
    case profile::DischargeStop::Unprepared:
      return label + section + std::string(flood_texts::kUnprepared);
    case profile::DischargeStop::Section:
      return label + section + std::string(SectionMessage(r.sectionStatus));
    case profile::DischargeStop::Start:
    case profile::DischargeStop::March:
      return label + profile_window::RunMessage(r.marchStatus, r.section);
  }
  return label;
}

std::string FloodProfilesCsv(const ReachScratch& reach, const std::vector<FloodProfile>& profiles) {
  std::string csv = "caudal_m3s,seccion,abscisa_m,tipo,cota_agua_m,velocidad_ms,socavacion_m\n";
  for (const FloodProfile& profile : profiles) {
    const profile::ProfileState& s = *profile.state;
    for (int k = 1; k <= reach.lastSection; ++k) {
      if (const auto q = SectionDischarge(profile, k, profile.factors)) csv += CsvNumber(*q);
      csv += ',' + std::to_string(k) + ',';
      if (reach.abscissas[k]) csv += CsvNumber(*reach.abscissas[k]);
      csv += ',';
      if (s.levelComputed[k]) csv += profile::ProfileTypeText(s.profileType[k]);
      csv += ',';
      if (s.levelComputed[k]) csv += CsvNumber(s.profileLevel[k]);
      csv += ',';
      if (s.velocityComputed[k]) csv += CsvNumber(s.sectionVelocity[k]);
      csv += ',';
      if (reach.scour && s.scourComputed[k]) csv += CsvNumber(s.scourDepth[k]);
      csv += '\n';
    }
  }
  return csv;
}

std::string FloodRatingCsv(const ReachScratch& reach, const std::vector<FloodProfile>& profiles) {
  std::string csv = "seccion,caudal_m3s,cota_agua_m,velocidad_ms\n";
  for (int k = 1; k <= reach.lastSection; ++k) {
    std::vector<const profile::ProfileState*> reached;
    for (const FloodProfile& profile : profiles) {
      if (profile.state->levelComputed[k]) reached.push_back(profile.state.get());
    }
    std::stable_sort(reached.begin(), reached.end(), [k](const auto* a, const auto* b) {
      return a->sectionDischarge[k] < b->sectionDischarge[k];
    });
    for (const profile::ProfileState* s : reached) {
      csv += std::to_string(k) + ',' + CsvNumber(s->sectionDischarge[k]) + ',' +
             CsvNumber(s->profileLevel[k]) + ',';
      if (s->velocityComputed[k]) csv += CsvNumber(s->sectionVelocity[k]);
      csv += '\n';
    }
  }
  return csv;
}

PlotModel FloodProfilesPlot(const ReachScratch& reach, const std::vector<FloodProfile>& profiles,
                            bool factors) {
  PlotModel plot;
  plot.title = flood_texts::kFloodTitle;
  plot.xTitle = plot::kAbscissaAxis;
  plot.yTitle = plot::kElevationAxis;
  const profile::ProfileState& s = *reach.state;
  PlotSeries bed{"fondo", std::string(plot::kBedLegend), SeriesRole::Ground, {}};
  PlotSeries bank{"banca", std::string(plot::kBankfullLegend), SeriesRole::Bankfull, {}};
  for (int k = 1; k <= reach.lastSection; ++k) {
    if (!reach.abscissas[k] || !s.sections[k].accepted) continue;
    const double z1 = s.sections[k].elevation[1];
    bed.points.push_back({*reach.abscissas[k], z1});
    bank.points.push_back({*reach.abscissas[k], z1 + s.sections[k].bankfullHeight});
  }
  plot.series.push_back(std::move(bed));
  int shade = 0;
  for (const FloodProfile& profile : profiles) {
    PlotSeries water{"agua_" + std::to_string(shade + 1),
                     DischargeLabel(profile.value, factors),
                     SeriesRole::Water,
                     {}};
    water.shade = shade++;
    for (int k = 1; k <= reach.lastSection; ++k) {
      if (reach.abscissas[k] && profile.state->levelComputed[k])
        water.points.push_back({*reach.abscissas[k], profile.state->profileLevel[k]});
    }
    plot.series.push_back(std::move(water));
  }
  plot.series.push_back(std::move(bank));
  return plot;
}

std::vector<std::string> FloodProfilesReport(const ReachScratch& reach,
                                             const std::vector<FloodProfile>& profiles,
                                             bool factors) {
  std::vector<std::string> lines;
  lines.emplace_back(flood_texts::kFloodTitle);
  std::string header(flood_texts::kReportHeader);
  if (reach.scour) header += flood_texts::kReportScourColumn;
  lines.push_back(header);
  for (int k = 1; k <= reach.lastSection; ++k) {
    for (const FloodProfile& profile : profiles) {
      const profile::ProfileState& s = *profile.state;
      char line[160];
      const std::optional<double> q = SectionDischarge(profile, k, factors);
      std::snprintf(line, sizeof line, "%7d  %8s  %8s  %7s  %4s", k,
                    q ? common::FormatFixed(*q, "0.00").c_str() : "",
                    s.levelComputed[k] ? Fixed(s.profileLevel[k]).c_str() : "",
                    s.velocityComputed[k] ? Fixed(s.sectionVelocity[k]).c_str() : "",
                    s.levelComputed[k]
                        ? std::string(profile::ProfileTypeText(s.profileType[k])).c_str()
                        : "");
      std::string text = line;
      if (reach.scour) {
        char ys[32];
        std::snprintf(ys, sizeof ys, "  %6s",
                      s.scourComputed[k] ? Fixed(s.scourDepth[k]).c_str() : "");
        text += ys;
      }
      lines.push_back(text);
    }
  }
  for (const FloodProfile& profile : profiles) {
    const std::string stop = FloodStopText(profile, factors);
    if (!stop.empty()) lines.push_back(stop);
  }
  return lines;
}

}  // namespace orvandel::ui
