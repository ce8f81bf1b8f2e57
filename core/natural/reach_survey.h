// A surveyed reach in one CSV file: every cross-section's points with the section's abscissa
// along the river and its optional reach data, read and each section reduced to the 15-row table
// the windows take, with how faithfully the table holds the survey's area and in-bank discharge.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/natural/survey.h"

namespace orvandel::natural {

enum class ReachSurveyStatus {
  Ok,
  Empty,                // no line but the header, or no header
  MissingColumn,        // seccion, abscisa, estacion or cota is not among the header's columns
  UnreadableLine,       // a value that is not a number, or a line without the required fields
  DifferingValue,       // a per-section value that differs from the one on the section's first line
  SectionRefused,       // a section's points cannot make a table (surveyStatus says why)
  AbscissasNotInOrder,  // abscissas that neither grow nor fall from one section to the next
  TooManySections,      // more sections than the window takes
};

// One section as the file gives it and as its table keeps it.
struct ReachSurveySection {
  std::string id;         // the file's "seccion" value, as written
  int firstLine = 0;      // the file's line of its first point, from 1
  double abscissa = 0.0;  // m along the reach from the first section, growing downstream
  std::vector<SurveyPoint> points;
  std::vector<int> lines;  // the file's line of each point
  // The optional columns: Manning n, bed slope, discharge (m3/s), flood-plain width (m) and
  // roughness, from the section's first line where they are given.
  std::optional<double> roughness, slope, discharge, floodWidth, floodRoughness;
  SurveyTable table;
  // Largest relative error of the table's in-bank conveyance A^(5/3)/P^(2/3) against the
  // survey's own over depth, a fraction: the error of the in-bank discharge at any n and slope.
  double maxDischargeError = 0.0;
};

struct ReachSurvey {
  ReachSurveyStatus status = ReachSurveyStatus::Ok;
  int line = 0;        // the file's line the refusal names, from 1 (0 when none)
  int section = 0;     // the section the refusal names, from 1 upstream (0 when none)
  std::string column;  // MissingColumn, DifferingValue: the column
  SurveyStatus surveyStatus = SurveyStatus::Ok;  // SectionRefused: why
  int maxSections = 0;                           // TooManySections: the limit
  bool riverStationing = false;  // abscissas fell downstream and were turned into distances
  std::vector<ReachSurveySection> sections;  // upstream first, as the file lists them
};

// Reads the reach's CSV text: a header naming the columns, in any order and letter case,
// seccion (or sección), abscisa, estacion (or estación), cota, and optionally n, pendiente,
// caudal, ancho_zi, n_zi; then one point a line. The separator and the decimal comma are those of
// the single-section survey (survey_csv.h). A section is the run of lines with one "seccion"
// value, in the order the file first names them, upstream first; a section's abscissa and
// optional values are those of its first line, and a later line of the same section may leave
// them empty but not give another value. Abscissas that fall from each section to the next
// (river stationing) become distances from the first section; equal abscissas are kept. Each
// section's points are reduced by SurveyToSection. Nothing is returned but the refusal for a
// file that breaks any of this, or that holds more than maxSections sections.
ReachSurvey ReadReachSurvey(std::string_view text, int maxSections);

// The largest relative error of a table's conveyance against the survey's over depth, at every
// level of the survey between the table's bed and top rows and midway between them.
double ConveyanceError(const SurveyTable& table, std::span<const SurveyPoint> survey);

}  // namespace orvandel::natural
