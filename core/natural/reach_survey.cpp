#include "core/natural/reach_survey.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>

#include "core/natural/level_geometry.h"
#include "core/natural/section_input.h"
#include "core/natural/survey_csv.h"

namespace orvandel::natural {
namespace {

// The columns of a reach file, by the index of their field in the header.
enum Column {
  kSection,
  kAbscissa,
  kStation,
  kElevation,
  kN,
  kSlope,
  kDischarge,
  kFloodWidth,
  kFloodN,
  kColumns
};

std::string Folded(std::string_view name) {
  std::string folded;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // The accented letters of "sección" and "estación" read as their plain vowels.
    if (name.substr(i, 2) == "\xC3\xB3" || name.substr(i, 2) == "\xC3\x93") {
      folded += 'o';
      ++i;
      continue;
    }
    folded += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  }
  return folded;
}

int ColumnOf(std::string_view name) {
  static const std::map<std::string, int> names = {{"seccion", kSection},
                                                   {"abscisa", kAbscissa},
                                                   {"estacion", kStation},
                                                   {"cota", kElevation},
                                                   {"n", kN},
                                                   {"pendiente", kSlope},
                                                   {"caudal", kDischarge},
                                                   {"ancho_zi", kFloodWidth},
                                                   {"n_zi", kFloodN}};
  const auto found = names.find(Folded(TrimCsvField(name)));
  return found == names.end() ? -1 : found->second;
}

constexpr std::array<const char*, kColumns> kColumnNames = {
    "seccion", "abscisa", "estacion", "cota", "n", "pendiente", "caudal", "ancho_zi", "n_zi"};

std::vector<std::string_view> Fields(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t cut = line.find(separator);
    fields.push_back(TrimCsvField(line.substr(0, cut)));
    if (cut == std::string_view::npos) break;
    line.remove_prefix(cut + 1);
  }
  return fields;
}

ReachSurvey Refusal(ReachSurveyStatus status, int line, int section = 0, std::string column = "") {
  ReachSurvey refusal;
  refusal.status = status;
  refusal.line = line;
  refusal.section = section;
  refusal.column = std::move(column);
  return refusal;
}

// A per-section value of a later line: empty, or the value of the section's first line.
bool Agrees(std::optional<double>& kept, std::optional<double> value, bool firstLine) {
  if (firstLine) {
    kept = value;
    return true;
  }
  return !value || (kept && *kept == *value);
}

// Area and wetted perimeter of the surveyed ground between the banks under the level z: every
// piece of ground below the water counts, the ground above it (an island) does not.
struct Wetted {
  double A = 0.0;
  double P = 0.0;
};

Wetted SurveyWetted(std::span<const SurveyPoint> survey, double left, double right, double z) {
  Wetted wetted;
  for (std::size_t i = 1; i < survey.size(); ++i) {
    SurveyPoint a = survey[i - 1];
    SurveyPoint b = survey[i];
    if (b.station < left || a.station > right) continue;
    // The piece of the segment between the banks.
    const auto at = [&](double s) {
      const double t = (s - a.station) / (b.station - a.station);
      return SurveyPoint{s, a.elevation + t * (b.elevation - a.elevation)};
    };
    if (a.station < left && b.station > a.station) a = at(left);
    if (b.station > right && b.station > a.station) b = at(right);
    if (a.elevation >= z && b.elevation >= z) continue;
    // The part below the water.
    if (a.elevation > z || b.elevation > z) {
      const double t = (z - a.elevation) / (b.elevation - a.elevation);
      const SurveyPoint cross{a.station + t * (b.station - a.station), z};
      (a.elevation > z ? a : b) = cross;
    }
    wetted.A += (b.station - a.station) * ((z - a.elevation) + (z - b.elevation)) / 2.0;
    wetted.P += std::hypot(b.station - a.station, b.elevation - a.elevation);
  }
  return wetted;
}

double Conveyance(double area, double perimeter) {
  return std::pow(area, 5.0 / 3.0) / std::pow(perimeter, 2.0 / 3.0);
}

}  // namespace

double ConveyanceError(const SurveyTable& table, std::span<const SurveyPoint> survey) {
  if (table.status != SurveyStatus::Ok || table.rowCount < 2) return 0.0;
  // The table as the windows load it; roughness and slope cancel out of a relative error.
  SectionEntries entries;
  for (int k = 1; k <= table.rowCount; ++k) {
    entries.elevation[k] = table.elevation[k];
    entries.width[k] = table.width[k];
  }
  entries.roughness = 1.0;
  entries.slope = 1.0;
  NaturalSection section;
  double roughness = 0.0;
  if (LoadSection(entries, section, roughness) != Status::Ok) return 0.0;

  const double bed = table.elevation[1];
  const double top = table.elevation[table.rowCount];
  std::vector<double> levels;
  for (const SurveyPoint& point : survey) {
    if (point.elevation > bed && point.elevation <= top) levels.push_back(point.elevation);
  }
  for (int k = 2; k <= table.rowCount; ++k) levels.push_back(table.elevation[k]);
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  std::vector<double> samples = levels;
  double below = bed;
  for (double level : levels) {
    samples.push_back((below + level) / 2.0);
    below = level;
  }
  double worst = 0.0;
  for (double z : samples) {
    const Wetted real = SurveyWetted(survey, table.leftBankStation, table.rightBankStation, z);
    const DepthGeometryResult held = GeometryAtDepth(section, z - bed);
    if (held.status != Status::Ok || real.A <= 0.0 || real.P <= 0.0 || held.P <= 0.0) continue;
    const double surveyed = Conveyance(real.A, real.P);
    worst = std::max(worst, std::fabs(Conveyance(held.A, held.P) - surveyed) / surveyed);
  }
  return worst;
}

ReachSurvey ReadReachSurvey(std::string_view text, int maxSections) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark
  ReachSurvey reach;
  std::array<int, kColumns> field{};
  field.fill(-1);
  char separator = ',';
  bool header = false;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (TrimCsvField(line).empty()) continue;
    if (!header) {
      separator = CsvSeparatorOf(line);
      const std::vector<std::string_view> names = Fields(line, separator);
      for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        if (const int column = ColumnOf(names[i]); column >= 0 && field[column] < 0)
          field[column] = i;
      }
      for (int column : {kSection, kAbscissa, kStation, kElevation}) {
        if (field[column] < 0)
          return Refusal(ReachSurveyStatus::MissingColumn, number, 0, kColumnNames[column]);
      }
      header = true;
      continue;
    }
    const std::vector<std::string_view> fields = Fields(line, separator);
    const auto value = [&](int column) -> std::optional<double> {
      const int at = field[column];
      if (at < 0 || at >= static_cast<int>(fields.size()) || fields[at].empty())
        return std::nullopt;
      return ReadCsvNumber(fields[at], separator != ',');
    };
    const auto given = [&](int column) {
      const int at = field[column];
      return at >= 0 && at < static_cast<int>(fields.size()) && !fields[at].empty();
    };
    if (!given(kSection) || !given(kStation) || !given(kElevation))
      return Refusal(ReachSurveyStatus::UnreadableLine, number);
    for (int column = kAbscissa; column < kColumns; ++column) {
      if (given(column) && !value(column))
        return Refusal(ReachSurveyStatus::UnreadableLine, number, 0, kColumnNames[column]);
    }
    const std::string id(fields[field[kSection]]);
    auto section = std::find_if(reach.sections.begin(), reach.sections.end(),
                                [&](const ReachSurveySection& s) { return s.id == id; });
    const bool first = section == reach.sections.end();
    if (first) {
      if (!value(kAbscissa))
        return Refusal(ReachSurveyStatus::UnreadableLine, number, 0, kColumnNames[kAbscissa]);
      reach.sections.push_back({});
      section = reach.sections.end() - 1;
      section->id = id;
      section->firstLine = number;
    } else if (section != reach.sections.end() - 1) {
      // A section's points stand together: one named again after another began is refused.
      return Refusal(ReachSurveyStatus::UnreadableLine, number,
                     static_cast<int>(section - reach.sections.begin()) + 1,
                     kColumnNames[kSection]);
    }
    const int sectionNumber = static_cast<int>(section - reach.sections.begin()) + 1;
    std::optional<double> abscissa = first ? std::nullopt : std::optional(section->abscissa);
    const struct {
      int column;
      std::optional<double>* kept;
    } perSection[] = {{kAbscissa, &abscissa},
                      {kN, &section->roughness},
                      {kSlope, &section->slope},
                      {kDischarge, &section->discharge},
                      {kFloodWidth, &section->floodWidth},
                      {kFloodN, &section->floodRoughness}};
    for (const auto& [column, kept] : perSection) {
      if (!Agrees(*kept, value(column), first))
        return Refusal(ReachSurveyStatus::DifferingValue, number, sectionNumber,
                       kColumnNames[column]);
    }
    section->abscissa = *abscissa;
    section->points.push_back({*value(kStation), *value(kElevation)});
    section->lines.push_back(number);
  }
  if (reach.sections.empty()) return Refusal(ReachSurveyStatus::Empty, number);
  if (static_cast<int>(reach.sections.size()) > maxSections) {
    ReachSurvey refusal = Refusal(ReachSurveyStatus::TooManySections,
                                  reach.sections[maxSections].firstLine, maxSections + 1);
    refusal.maxSections = maxSections;
    return refusal;
  }

  // Distances downstream: growing abscissas as they stand, falling ones (river stationing)
  // measured from the first section.
  bool growing = true;
  bool falling = true;
  for (std::size_t k = 1; k < reach.sections.size(); ++k) {
    const double step = reach.sections[k].abscissa - reach.sections[k - 1].abscissa;
    growing = growing && step >= 0.0;
    falling = falling && step <= 0.0;
    if (!growing && !falling)
      return Refusal(ReachSurveyStatus::AbscissasNotInOrder, reach.sections[k].firstLine,
                     static_cast<int>(k) + 1, kColumnNames[kAbscissa]);
  }
  if (falling && !growing) {
    reach.riverStationing = true;
    const double origin = reach.sections.front().abscissa;
    for (ReachSurveySection& section : reach.sections) section.abscissa = origin - section.abscissa;
  }

  for (std::size_t k = 0; k < reach.sections.size(); ++k) {
    ReachSurveySection& section = reach.sections[k];
    section.table = SurveyToSection(section.points);
    if (section.table.status != SurveyStatus::Ok) {
      const int point = section.table.point;
      ReachSurvey refusal = Refusal(ReachSurveyStatus::SectionRefused,
                                    point >= 1 && point <= static_cast<int>(section.lines.size())
                                        ? section.lines[point - 1]
                                        : section.firstLine,
                                    static_cast<int>(k) + 1);
      refusal.surveyStatus = section.table.status;
      return refusal;
    }
    section.maxDischargeError = ConveyanceError(section.table, section.points);
  }
  return reach;
}

}  // namespace orvandel::natural
