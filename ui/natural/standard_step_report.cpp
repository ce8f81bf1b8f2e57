#include "ui/natural/standard_step_report.h"

#include <cmath>
#include <string>

#include "common/numbers/number.h"
#include "core/natural/section_input.h"
#include "ui/natural/standard_step_reach.h"
#include "ui/natural/standard_step_texts.h"

namespace orvandel::ui {

namespace sst = standard_step_texts;

void AddStandardStepComparison(const WindowBase& window, Report& report) {
  const std::optional<StandardStepReach> reach = StandardStepReachOf(window);
  if (!reach) return;
  const profile::ProfileState& state = *reach->state;
  const int count = natural::SectionSlot(state.sectionCount).slot;
  bool marched = false;
  for (int k = 1; k <= count; ++k) marched = marched || state.levelComputed[k];
  if (!marched) return;

  const profile::StandardStepResult result =
      RunStandardStep(*reach, {.regime = profile::FlowRegime::Mixed});
  if (result.status != profile::StandardStepStatus::Ok) {
    report.comparisonNotes.push_back(std::string(sst::kComparisonTable) + ": " +
                                     sst::RefusalText(result.status, result.station) + ".");
    return;
  }
  ReportTable table{std::string(sst::kComparisonTable),
                    {{std::string(sst::kSectionColumn), ""},
                     {std::string(sst::kDirectColumn), std::string(sst::kMetres)},
                     {std::string(sst::kStandardColumn), std::string(sst::kMetres)},
                     {std::string(sst::kDifferenceColumn), std::string(sst::kMetres)},
                     {std::string(sst::kFroudeColumn), ""},
                     {std::string(sst::kRegimeColumn), ""}},
                    {}};
  const std::string section = "Sección ";
  for (int k = 1; k <= result.sectionCount; ++k) {
    const profile::StandardStepSection& s = result.sections[k];
    std::vector<std::string> row{std::to_string(k),
                                 "",
                                 common::FormatFixed(s.point.level, "0.00"),
                                 "",
                                 common::FormatFixed(s.point.froude, "0.00"),
                                 std::string(sst::RegimeName(s.regime))};
    if (state.levelComputed[k]) {
      const double difference = s.point.level - state.profileLevel[k];
      row[1] = common::FormatFixed(state.profileLevel[k], "0.00");
      row[3] = common::FormatFixed(difference, "0.00");
      if (std::fabs(difference) > sst::kNotedDifference_m) {
        report.comparisonNotes.push_back(section + std::to_string(k) + ": " +
                                         std::string(sst::kPrismaticNote) + " (" +
                                         common::FormatFixed(difference, "0.00") + " m).");
      }
    }
    if (s.multipleCritical) {
      report.comparisonNotes.push_back(section + std::to_string(k) + ": " +
                                       std::string(sst::kSeveralCritical) + ".");
    }
    if (s.regime == profile::SectionRegime::CriticalNoRoot) {
      report.comparisonNotes.push_back(section + std::to_string(k) + ": " +
                                       sst::NoRootText(s.side) + ".");
    }
    table.rows.push_back(std::move(row));
  }
  report.comparison = std::move(table);
}

}  // namespace orvandel::ui
