// From a field survey of a cross-section (station and ground elevation pairs across the river) to
// the section table of up to 15 elevation/width rows that the natural-channel computations take.
#pragma once

#include <array>
#include <span>

#include "core/natural/natural_section.h"

namespace orvandel::natural {

struct SurveyPoint {
  double station = 0.0;    // m, across the river, never decreasing from one point to the next
  double elevation = 0.0;  // m, ground elevation at the station
};

enum class SurveyStatus {
  Ok,
  TooFewPoints,           // fewer than three points
  NotFinite,              // a station or an elevation that is not a finite number
  StationsNotIncreasing,  // a station behind the one before it (equal ones are a vertical wall)
  NoChannel,              // no low point with higher ground on both sides of it
  ZeroTopElevation,       // the lower bank top lies at elevation 0, which ends a table
  TooManyLevels,          // more distinct levels below the lower bank top than the choice handles
  UnreadableLine,         // a line of a survey file that is not two numbers (survey_csv.h)
};

// Distinct ground levels between the bed and the lower bank top beyond which the conversion
// gives up (a section cut from a terrain model at a tenth of a millimetre holds a few thousand;
// this many take some 20 ms).
constexpr int maxSurveyLevels = 5000;
// Levels up to which the rows of least integral error (below) are chosen exactly among all of
// them; the time of that choice is cubic in the levels, some 20 ms at this figure.
constexpr int maxCandidateRows = 400;

// The table keeps widths to the millimetre, the resolution of a field survey.
constexpr double widthResolution_m = 0.001;

struct SurveyTable {
  SurveyStatus status = SurveyStatus::Ok;
  int point = 0;  // for NotFinite and StationsNotIncreasing: the offending point, from 1

  int rowCount = 0;                             // N, 2 to 15
  std::array<double, maxRows + 1> elevation{};  // Z(k), m, rows 1 to N (index 0 unused)
  std::array<double, maxRows + 1> width{};      // T(k), m, total wetted top width at Z(k)
  int levelCount = 0;             // levels of the survey's width curve from the bed to the top row
  double maxAreaError = 0.0;      // largest |A_table - A_survey| / A_survey over depth, a fraction
  double leftBankStation = 0.0;   // m, the banks that bound the section
  double rightBankStation = 0.0;  // m
  // m, the station midway between the outer edges of the water surface at the top row: the axis
  // about which the table's symmetric layers stand.
  double axisStation = 0.0;
};

// The section table of a surveyed cross-section.
// Row 1 lies at the lowest ground point with the width of the ground at that level (0 for a V),
// the top row at the lower of the two bank tops (the highest ground on either side of the low
// point), and each row's width is the total length of water surface between the banks at its
// elevation: every wetted stretch counted, islands left out. Each bank is the nearest ground on
// its side that reaches the top row, so that low ground behind a levee as high as the top,
// which the river cannot reach, is left out. Between two levels of the survey
// that width varies linearly with elevation, so a table holding every level reproduces the
// survey's area at every depth. When there are more than 15 levels, the 15 rows are chosen
// among them for the least largest relative area error: the table whose layers, one on another,
// each reach as far up the levels as they can within an error bound, that bound narrowed to the
// least 14 layers can keep. Among at most maxCandidateRows levels the rows that minimise the
// integral over depth of |survey width - table width| / survey area (which bounds the relative
// area error at every depth; an exact shortest path over every level) replace them when their
// error is smaller. Among more levels, that integral is instead lowered from two starts (the
// reach above, and the exact choice on a coarse view of some hundreds of the levels) by moving
// the rows within windows of levels around them, narrowing to neighbouring levels, and the
// table of least error among the three is kept. Near a V-shaped bed the rows come close
// together, where the area is small.
// maxAreaError is the largest relative area error found at every level and at eight points
// between consecutive levels.
SurveyTable SurveyToSection(std::span<const SurveyPoint> survey);

}  // namespace orvandel::natural
