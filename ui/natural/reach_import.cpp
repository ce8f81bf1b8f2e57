#include "ui/natural/reach_import.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "common/numbers/number.h"
#include "core/natural/natural_section.h"
#include "core/natural/reach_survey.h"
#include "store/file_safety/atomic_file.h"
#include "ui/form3/form3.h"
#include "ui/natural/reach_import_texts.h"
#include "ui/profile_window/profile_window.h"
#include "ui/shared/survey_import_texts.h"
#include "ui/shared/table_boxes.h"

namespace orvandel::ui {

using namespace reach_import;

namespace {

constexpr std::uintmax_t kLargestFile_bytes = 16u << 20;  // thousands of surveyed sections

store::FormBinding* BindingOf(common::Form& window) {
  if (auto* profile = dynamic_cast<ProfileWindow*>(&window)) return &profile->Binding();
  if (auto* form3 = dynamic_cast<Form3*>(&window)) return &form3->Binding();
  return nullptr;
}

std::string SectionReason(natural::SurveyStatus status) {
  using natural::SurveyStatus;
  switch (status) {
    case SurveyStatus::Ok:
      return {};
    case SurveyStatus::TooFewPoints:
      return std::string(kTooFewPoints);
    case SurveyStatus::NotFinite:
      return std::string(kNotFinite);
    case SurveyStatus::StationsNotIncreasing:
      return std::string(kStationsBack);
    case SurveyStatus::NoChannel:
      return std::string(kNoChannel);
    case SurveyStatus::ZeroTopElevation:
      return std::string(kZeroTopElevation);
    case SurveyStatus::TooManyLevels:
      return std::string(kTooManyLevels);
    case SurveyStatus::UnreadableLine:
      return std::string(kUnreadableLine);
  }
  return {};
}

std::string RefusalMessage(const natural::ReachSurvey& reach, std::string_view window) {
  using natural::ReachSurveyStatus;
  const std::string where = SectionLine(reach.section, reach.line);
  switch (reach.status) {
    case ReachSurveyStatus::Ok:
      return {};
    case ReachSurveyStatus::Empty:
      return std::string(kEmpty);
    case ReachSurveyStatus::MissingColumn:
      return MissingColumn(reach.column);
    case ReachSurveyStatus::UnreadableLine:
      if (reach.column.empty()) return where + std::string(kMissingFields);
      if (reach.column == "seccion") return where + std::string(kSectionAgain);
      return where + NotANumber(reach.column);
    case ReachSurveyStatus::DifferingValue:
      return where + DifferingValue(reach.column);
    case ReachSurveyStatus::SectionRefused:
      return where + SectionReason(reach.surveyStatus);
    case ReachSurveyStatus::AbscissasNotInOrder:
      return where + std::string(kAbscissasNotInOrder);
    case ReachSurveyStatus::TooManySections:
      return TooManySections(reach.maxSections, window, reach.line);
  }
  return {};
}

ReachRows Refused(std::string message) {
  ReachRows refused;
  refused.message = std::move(message);
  return refused;
}

// The cells of every box the window binds, by its column: those the section gives, the others
// empty (a row appended holds nothing else, and a sheet lacking a bound column gets it).
class RowBuilder {
 public:
  explicit RowBuilder(const std::vector<store::BoundColumn>& columns) : columns_(columns) {
    for (const store::BoundColumn& bound : columns)
      cells_.emplace_back(bound.column, store::Cell{});
  }
  void Set(std::string_view box, std::optional<double> value) {
    if (!value) return;
    for (std::size_t i = 0; i < columns_.size(); ++i)
      if (columns_[i].box == box) cells_[i].second = store::Cell::Number(*value);
  }
  store::RowCells Take() { return std::move(cells_); }

 private:
  const std::vector<store::BoundColumn>& columns_;
  store::RowCells cells_;
};

std::string Percent(double fraction) {
  return common::FormatFixed(100.0 * fraction, "0.0");
}

}  // namespace

int ReachSectionLimit(const common::Form& window) {
  if (dynamic_cast<const ProfileWindow*>(&window) != nullptr) return profileTableSections;
  if (dynamic_cast<const Form3*>(&window) != nullptr) return natural::maxSectionNumber;
  return 0;
}

bool TakesReach(const common::Form& window) {
  return ReachSectionLimit(window) > 0;
}

ReachReader::ReachReader(const common::Form& window) : limit_(ReachSectionLimit(window)) {
  const auto* base = dynamic_cast<const WindowBase*>(&window);
  if (limit_ == 0 || base == nullptr) return;
  window_ = window.Name();
  columns_ = BoundColumns(base->Table());
  if (dynamic_cast<const Form3*>(&window) != nullptr)
    boxes_ = {"Text40", "Text42", "Text31", "Text32", "Text51", "Text33", "Text34", "Text146"};
  else
    boxes_ = {"Text62", "Text61", "Text93", "Text94", "Text95", "Text96", "Text97", ""};
}

int ReachSheetRows(const common::Form& window) {
  store::FormBinding* binding = BindingOf(const_cast<common::Form&>(window));
  return binding != nullptr ? binding->RowCount() : 0;
}

ReachRows ReachReader::Read(std::string_view csv) const {
  if (window_.empty()) return Refused(std::string(kNotReachWindow));
  const natural::ReachSurvey reach = natural::ReadReachSurvey(csv, limit_);
  if (reach.status != natural::ReachSurveyStatus::Ok)
    return Refused(RefusalMessage(reach, window_));

  ReachRows out;
  out.accepted = true;
  out.sections = static_cast<int>(reach.sections.size());
  out.riverStationing = reach.riverStationing;
  for (int k = 1; k <= out.sections; ++k) {
    const natural::ReachSurveySection& section = reach.sections[static_cast<std::size_t>(k) - 1];
    RowBuilder row(columns_);
    row.Set(boxes_.section, k);
    row.Set(boxes_.sections, out.sections);
    if (boxes_.ownAbscissa.empty()) {
      for (int i = 1; i <= out.sections; ++i)
        row.Set(ProfileAbscissaBox(i), reach.sections[static_cast<std::size_t>(i) - 1].abscissa);
    } else {
      row.Set(boxes_.ownAbscissa, section.abscissa);
    }
    // Elevations as surveyed and widths to the millimetre, as the survey import writes them.
    for (int r = 1; r <= section.table.rowCount; ++r) {
      row.Set(SectionTableZ(r), section.table.elevation[static_cast<std::size_t>(r)]);
      row.Set(SectionTableT(r), section.table.width[static_cast<std::size_t>(r)]);
    }
    row.Set(boxes_.roughness, section.roughness);
    row.Set(boxes_.slope, section.slope);
    row.Set(boxes_.discharge, section.discharge);
    row.Set(boxes_.floodWidth, section.floodWidth);
    row.Set(boxes_.floodRoughness, section.floodRoughness);
    out.rows.push_back(row.Take());
    out.fidelity.push_back(
        SectionFidelity(k,
                        survey::ImportedMessage(std::to_string(section.points.size()),
                                                std::to_string(section.table.rowCount),
                                                Percent(section.table.maxAreaError)),
                        Percent(section.maxDischargeError)));
  }
  return out;
}

ReachRows ReachReader::ReadFile(const std::filesystem::path& file) const {
  if (window_.empty()) return Refused(std::string(kNotReachWindow));
  // Read through the store's file module: a pipe, device or folder is refused without waiting.
  store::FileOutcome read;
  const std::optional<std::string> text = store::ReadFileUpTo(file, kLargestFile_bytes, &read);
  if (!text)
    return Refused(
        std::string(read.error == store::FileError::TooLarge ? kFileTooLarge : kUnreadableFile));
  return Read(*text);
}

ReachRows PrepareReach(const common::Form& window, std::string_view csv) {
  return ReachReader(window).Read(csv);
}

ReachRows PrepareReachFile(const common::Form& window, const std::filesystem::path& file) {
  return ReachReader(window).ReadFile(file);
}

ReachImport WriteReach(common::Form& window, const ReachRows& reach, store::NewRows placement,
                       SurveyRefusal refusal) {
  auto* base = dynamic_cast<WindowBase*>(&window);
  store::FormBinding* binding = BindingOf(window);
  const auto refuse = [&](std::string message) {
    if (refusal == SurveyRefusal::InMessageLabel && base != nullptr) base->ShowMessage(message);
    return ReachImport{false, std::move(message)};
  };
  if (base == nullptr || binding == nullptr) return refuse(std::string(kNotReachWindow));
  if (!reach.accepted) return refuse(reach.message);
  if (!binding->IsOpen()) return refuse(std::string(kNoSheet));
  const int rowsBefore = binding->RowCount();
  if (!binding->AddRows(reach.rows, placement)) return refuse(std::string(kNotSaved));

  const int first = binding->CurrentRow() + 1;
  std::string message = placement == store::NewRows::Replacing && rowsBefore > 0
                            ? ReplacedHeading(reach.sections, rowsBefore)
                            : AppendedHeading(reach.sections, first, first + reach.sections - 1);
  if (reach.riverStationing) message += "\n" + std::string(kRiverStationing);
  for (const std::string& line : reach.fidelity) message += "\n" + line;
  base->ShowMessage(message);
  return {true, std::move(message)};
}

ReachImport ImportReachFile(common::Form& window, const std::filesystem::path& file,
                            store::NewRows placement, SurveyRefusal refusal) {
  return WriteReach(window, PrepareReachFile(window, file), placement, refusal);
}

}  // namespace orvandel::ui
