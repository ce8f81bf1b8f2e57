#include "ui/shared/survey_import.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "common/numbers/number.h"
#include "core/natural/survey.h"
#include "core/natural/survey_csv.h"
#include "store/file_safety/atomic_file.h"
#include "ui/shared/survey_import_texts.h"
#include "ui/shared/table_boxes.h"
#include "ui/shared/window_base.h"

namespace orvandel::ui {

using namespace survey;

namespace {

// The windows whose section table is Text1 .. Text30.
constexpr std::array<std::string_view, 4> kSectionTableWindows = {"Form5", "Form2", "Form4",
                                                                  "Form3"};

constexpr std::uintmax_t kLargestFile_bytes = 16u << 20;  // thousands of times a surveyed section

std::string RefusalMessage(natural::SurveyStatus status, int line) {
  using natural::SurveyStatus;
  switch (status) {
    case SurveyStatus::Ok:
      return {};
    case SurveyStatus::TooFewPoints:
      return std::string(kTooFewPoints);
    case SurveyStatus::NotFinite:
      return LineMessage(kNotFiniteBefore, line, kNotFiniteAfter);
    case SurveyStatus::StationsNotIncreasing:
      return LineMessage(kStationsBefore, line, kStationsAfter);
    case SurveyStatus::NoChannel:
      return std::string(kNoChannel);
    case SurveyStatus::ZeroTopElevation:
      return std::string(kZeroTopElevation);
    case SurveyStatus::TooManyLevels:
      return std::string(kTooManyLevels);
    case SurveyStatus::UnreadableLine:
      return LineMessage(kUnreadableBefore, line, kUnreadableAfter);
  }
  return {};
}

SurveyImport Refuse(common::Form& window, std::string message, SurveyRefusal refusal) {
  if (refusal == SurveyRefusal::InMessageLabel)
    if (auto* base = dynamic_cast<WindowBase*>(&window)) base->ShowMessage(message);
  return {false, std::move(message)};
}

std::string TableBox(int number) {
  return "Text" + std::to_string(number);
}

// The survey's points between the bank tops, across the table's axis.
std::vector<PlotPoint> Ground(const std::vector<natural::SurveyPoint>& points,
                              const natural::SurveyTable& table) {
  std::vector<PlotPoint> ground;
  for (const natural::SurveyPoint& p : points)
    if (p.station >= table.leftBankStation && p.station <= table.rightBankStation)
      ground.push_back({p.station - table.axisStation, p.elevation});
  return ground;
}

// Rows 1 to N of the table, the rows above emptied. Elevations are the surveyed ones and widths
// are whole millimetres, both written in full so that they read back as the same numbers.
void WriteTable(WindowBase& window, const natural::SurveyTable& table) {
  for (int k = 1; k <= sectionTableRows; ++k) {
    const bool used = k <= table.rowCount;
    window.Box(SectionTableZ(k))
        .SetText(used ? common::FormatGeneral(table.elevation[k]) : std::string());
    window.Box(SectionTableT(k))
        .SetText(used ? common::FormatGeneral(table.width[k]) : std::string());
  }
}

}  // namespace

std::vector<PlotPoint> SurveyGround(const std::optional<ImportedSurvey>& survey,
                                    const common::Form& window) {
  if (!survey) return {};
  for (int number = 1; number <= sectionTableBoxes; ++number) {
    const common::Control* box = window.Find(TableBox(number));
    if (box == nullptr || box->Text() != survey->tableTexts[number - 1]) return {};
  }
  return survey->ground;
}

bool HasSectionTable(const common::Form& window) {
  if (dynamic_cast<const WindowBase*>(&window) == nullptr) return false;
  for (std::string_view name : kSectionTableWindows)
    if (window.Name() == name) return true;
  return false;
}

SurveyImport ImportSurvey(common::Form& window, std::string_view csv, SurveyRefusal refusal) {
  auto* base = dynamic_cast<WindowBase*>(&window);
  if (base == nullptr || !HasSectionTable(window))
    return Refuse(window, std::string(kNoSectionTable), SurveyRefusal::ToCaller);
  const natural::SurveyFile file = natural::ReadSurveyCsv(csv);
  if (file.status != natural::SurveyStatus::Ok)
    return Refuse(window, RefusalMessage(file.status, file.line), refusal);
  const natural::SurveyTable table = natural::SurveyToSection(file.points);
  if (table.status != natural::SurveyStatus::Ok) {
    const int line = table.point > 0 ? file.lines[table.point - 1] : 0;
    return Refuse(window, RefusalMessage(table.status, line), refusal);
  }
  WriteTable(*base, table);
  if (auto* holder = dynamic_cast<SurveyHolder*>(&window)) {
    ImportedSurvey kept{Ground(file.points, table), {}};
    for (int number = 1; number <= sectionTableBoxes; ++number)
      kept.tableTexts[number - 1] = base->Box(TableBox(number)).Text();
    holder->KeepSurvey(std::move(kept));
  }
  std::string message =
      ImportedMessage(std::to_string(file.points.size()), std::to_string(table.rowCount),
                      common::FormatFixed(100.0 * table.maxAreaError, "0.0"));
  base->ShowMessage(message);
  return {true, std::move(message)};
}

SurveyImport ImportSurveyFile(common::Form& window, const std::filesystem::path& file,
                              SurveyRefusal refusal) {
  if (!HasSectionTable(window))
    return Refuse(window, std::string(kNoSectionTable), SurveyRefusal::ToCaller);
  // Read through the store's file module: a pipe, device or folder is refused without waiting.
  store::FileOutcome read;
  const std::optional<std::string> text = store::ReadFileUpTo(file, kLargestFile_bytes, &read);
  if (!text)
    return Refuse(
        window,
        std::string(read.error == store::FileError::TooLarge ? kFileTooLarge : kUnreadableFile),
        refusal);
  return ImportSurvey(window, *text, refusal);
}

}  // namespace orvandel::ui
