#include "core/natural/survey.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "core/natural/survey_rows.h"

namespace orvandel::natural {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Ground levels closer than a thousandth of a millimetre are one level.
constexpr double levelTolerance_m = 1e-6;
// A level stretch of ground (a berm, a flat island top) makes the width jump at its elevation;
// layers cannot jump, so a second row 1 mm above it takes the width with the stretch under water.
constexpr double stepAbove_m = 0.001;
constexpr int errorSamples = 8;  // points between consecutive levels where the area is compared
constexpr int rowsWanted = maxRows;

// One straight piece of ground between two survey points.
struct Piece {
  double run = 0.0;  // m, horizontal length
  double low = 0.0;  // m, elevation of its lower end
  double high = 0.0;
};

// Length of the piece under water at level z: ground strictly below z (a level piece at z is dry).
double WetBelow(const Piece& piece, double z) {
  if (z <= piece.low) return 0.0;
  if (z >= piece.high) return piece.run;
  return piece.run * (z - piece.low) / (piece.high - piece.low);
}

// The same with ground at z counted as wet: a level piece at z is under water.
double WetAtOrBelow(const Piece& piece, double z) {
  if (piece.low == piece.high && piece.low == z) return piece.run;
  return WetBelow(piece, z);
}

struct Banks {
  int left = -1;  // index of the left bank top
  int right = -1;
  double bed = 0.0;
  double top = 0.0;  // the lower bank top
};

// The lowest point with higher ground on both sides; among several lowest points, the one whose
// lower bank is highest. The top is the lower of the highest ground on either side.
Banks FindBanks(std::span<const SurveyPoint> survey) {
  const int count = static_cast<int>(survey.size());
  std::vector<double> leftMax(survey.size(), -kInfinity);
  std::vector<double> rightMax(survey.size(), -kInfinity);
  for (int i = 1; i < count; ++i) leftMax[i] = std::max(leftMax[i - 1], survey[i - 1].elevation);
  for (int i = count - 2; i >= 0; --i)
    rightMax[i] = std::max(rightMax[i + 1], survey[i + 1].elevation);
  Banks banks;
  banks.bed = kInfinity;
  for (const SurveyPoint& point : survey) banks.bed = std::min(banks.bed, point.elevation);
  int low = -1;
  banks.top = banks.bed;
  for (int i = 0; i < count; ++i) {
    if (survey[i].elevation != banks.bed) continue;
    const double top = std::min(leftMax[i], rightMax[i]);
    if (top > banks.top) {
      banks.top = top;
      low = i;
    }
  }
  if (low < 0) return banks;
  // Each bank is the nearest ground, on its side of the low point, that reaches the top: on the
  // lower side that is its highest ground; on the higher side ground beyond it (a land-side ditch
  // behind a levee) cannot fill from the river below the top, and is left out.
  for (int i = low - 1; i >= 0 && banks.left < 0; --i)
    if (survey[i].elevation >= banks.top) banks.left = i;
  for (int i = low + 1; i < count && banks.right < 0; ++i)
    if (survey[i].elevation >= banks.top) banks.right = i;
  return banks;
}

double TopWidth(const std::vector<Piece>& pieces, double z, bool levelGroundWet) {
  double width = 0.0;
  for (const Piece& piece : pieces)
    width += levelGroundWet ? WetAtOrBelow(piece, z) : WetBelow(piece, z);
  return width;
}

// Top widths just below and just above each level (sorted, rising) of a survey of many
// levels, by one sweep up the levels instead of a pass over every piece at each: a piece is
// wholly under water once the level passes its top (a level piece only once above it), and
// only the pieces a level cuts through are measured at it. The sums run in another order than
// TopWidth's, so the widths may differ from its in the last bits.
struct LevelWidths {
  std::vector<double> below;
  std::vector<double> above;
};

LevelWidths SweptWidths(const std::vector<Piece>& pieces, const std::vector<double>& levels) {
  const std::size_t count = levels.size();
  LevelWidths widths{std::vector<double>(count, 0.0), std::vector<double>(count, 0.0)};
  std::vector<std::pair<double, double>> sloped;  // (top, run): wholly wet from the top up
  std::vector<std::pair<double, double>> flat;    // (elevation, run) of level pieces
  for (const Piece& piece : pieces) {
    (piece.low == piece.high ? flat : sloped).emplace_back(piece.high, piece.run);
    if (!(piece.low < piece.high)) continue;
    // The levels strictly between the piece's ends hold part of it.
    auto level = std::upper_bound(levels.begin(), levels.end(), piece.low);
    for (; level != levels.end() && *level < piece.high; ++level) {
      const auto c = static_cast<std::size_t>(level - levels.begin());
      widths.below[c] += piece.run * (*level - piece.low) / (piece.high - piece.low);
    }
  }
  std::sort(sloped.begin(), sloped.end());
  std::sort(flat.begin(), flat.end());
  std::size_t nextSloped = 0;
  std::size_t nextFlat = 0;
  double wholly = 0.0;
  for (std::size_t c = 0; c < count; ++c) {
    const double z = levels[c];
    for (; nextSloped < sloped.size() && sloped[nextSloped].first <= z; ++nextSloped)
      wholly += sloped[nextSloped].second;
    for (; nextFlat < flat.size() && flat[nextFlat].first < z; ++nextFlat)
      wholly += flat[nextFlat].second;
    double atLevel = 0.0;  // level ground at z, wet only with the water counted at or below z
    for (std::size_t f = nextFlat; f < flat.size() && flat[f].first == z; ++f)
      atLevel += flat[f].second;
    widths.below[c] += wholly;
    widths.above[c] = widths.below[c] + atLevel;
  }
  return widths;
}

// The knots from the bed to the lower bank top: every ground level in between, and 1 mm above
// each level stretch of ground that lies above the bed and below the top. A survey of more
// levels than the exact choice weighs takes its widths at the levels from SweptWidths.
std::vector<Knot> WidthCurve(const std::vector<Piece>& pieces, std::vector<double> levels) {
  const bool swept = levels.size() > static_cast<std::size_t>(maxCandidateRows);
  const LevelWidths widths = swept ? SweptWidths(pieces, levels) : LevelWidths{};
  std::vector<Knot> knots;
  for (std::size_t c = 0; c < levels.size(); ++c) {
    const double z = levels[c];
    Knot knot = swept ? Knot{z, widths.below[c], widths.above[c], true}
                      : Knot{z, TopWidth(pieces, z, false), TopWidth(pieces, z, true), true};
    knots.push_back(knot);
    const bool inside = c > 0 && c + 1 < levels.size();
    if (!inside || knot.above <= knot.below) continue;
    const double step = std::min(stepAbove_m, (levels[c + 1] - z) / 2.0);
    if (step < levelTolerance_m) continue;
    const double width = TopWidth(pieces, z + step, false);
    knots.push_back({z + step, width, width, true});
  }
  // A row above the bed at elevation 0 would read as the end of the table, so it is never a row.
  for (std::size_t c = 1; c < knots.size(); ++c)
    if (knots[c].z == 0.0) knots[c].eligible = false;
  return knots;
}

// Largest relative difference between the table's area and the survey's over depth, compared at
// every knot and at errorSamples points between consecutive knots.
double LargestAreaError(const std::vector<Knot>& knots, const std::vector<std::size_t>& rows,
                        const SurveyTable& table) {
  double surveyArea = 0.0;  // at the lower knot of the current piece
  double tableArea = 0.0;   // at the lower row of the current layer
  int layer = 2;            // the table's layer holding the current piece, rows layer-1 to layer
  double largest = 0.0;
  for (std::size_t c = 0; c + 1 < knots.size(); ++c) {
    if (c == rows[layer - 1] && c > 0) {
      const double d = table.elevation[layer] - table.elevation[layer - 1];
      tableArea += d * (table.width[layer - 1] + table.width[layer]) / 2.0;
      ++layer;
    }
    const double h = knots[c + 1].z - knots[c].z;
    const double grow = knots[c + 1].below - knots[c].above;
    const double z0 = table.elevation[layer - 1];
    const double t0 = table.width[layer - 1];
    const double spread = (table.width[layer] - t0) / (table.elevation[layer] - z0);
    for (int s = 1; s <= errorSamples; ++s) {
      const double t = static_cast<double>(s) / errorSamples;
      const double survey = surveyArea + h * t * (knots[c].above + grow * t / 2.0);
      const double dy = knots[c].z + h * t - z0;
      const double modelled = tableArea + dy * (t0 + spread * dy / 2.0);
      if (survey > 0.0) largest = std::max(largest, std::abs(modelled - survey) / survey);
    }
    surveyArea += h * (knots[c].above + knots[c + 1].below) / 2.0;
  }
  return largest;
}

// Midway between the first and the last station under water with the water at the top, between
// the two bank tops.
double AxisStation(std::span<const SurveyPoint> survey, const Banks& banks) {
  const auto edge = [&](int from, int to, int step) {
    for (int i = from; i != to; i += step) {
      const SurveyPoint& a = survey[i];
      const SurveyPoint& b = survey[i + step];
      if (b.elevation < banks.top) {
        if (a.elevation <= banks.top) return a.station;
        return a.station +
               (b.station - a.station) * (a.elevation - banks.top) / (a.elevation - b.elevation);
      }
    }
    return survey[from].station;
  };
  return (edge(banks.left, banks.right, 1) + edge(banks.right, banks.left, -1)) / 2.0;
}

// The table of the chosen row knots, on the bank and axis figures of `table`, with its area
// error.
SurveyTable Tabled(const std::vector<Knot>& knots, const std::vector<std::size_t>& rows,
                   SurveyTable table) {
  table.rowCount = static_cast<int>(rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // Rounding to the millimetre keeps the widths rising; a row above the bed keeps at least a
    // millimetre, since a zero width there reads as an undefined section.
    double width = std::round(RowWidth(knots, rows[k]) / widthResolution_m) * widthResolution_m;
    if (k > 0) width = std::max(width, widthResolution_m);
    table.elevation[k + 1] = knots[rows[k]].z;
    table.width[k + 1] = width;
  }
  table.maxAreaError = LargestAreaError(knots, rows, table);
  return table;
}

SurveyTable Refused(SurveyStatus status, int point = 0) {
  SurveyTable table;
  table.status = status;
  table.point = point;
  return table;
}

}  // namespace

SurveyTable SurveyToSection(std::span<const SurveyPoint> survey) {
  if (survey.size() < 3) return Refused(SurveyStatus::TooFewPoints);
  for (std::size_t i = 0; i < survey.size(); ++i)
    if (!std::isfinite(survey[i].station) || !std::isfinite(survey[i].elevation))
      return Refused(SurveyStatus::NotFinite, static_cast<int>(i) + 1);
  // Two points at one station are a vertical wall (a lined bank, an abutment): its piece has no
  // run and holds no water. Only a station behind the one before it is refused.
  for (std::size_t i = 1; i < survey.size(); ++i)
    if (survey[i].station < survey[i - 1].station)
      return Refused(SurveyStatus::StationsNotIncreasing, static_cast<int>(i) + 1);

  const Banks banks = FindBanks(survey);
  if (banks.left < 0 || banks.right < 0) return Refused(SurveyStatus::NoChannel);
  if (banks.top == 0.0) return Refused(SurveyStatus::ZeroTopElevation);

  std::vector<Piece> pieces;
  std::vector<double> levels;
  for (int i = banks.left; i <= banks.right; ++i) {
    const SurveyPoint& point = survey[i];
    if (point.elevation <= banks.top) levels.push_back(point.elevation);
    if (i == banks.right) break;
    const SurveyPoint& next = survey[i + 1];
    pieces.push_back({next.station - point.station, std::min(point.elevation, next.elevation),
                      std::max(point.elevation, next.elevation)});
  }
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end(),
                           [](double a, double b) { return b - a < levelTolerance_m; }),
               levels.end());
  if (levels.back() < banks.top) levels.back() = banks.top;  // the top, not a level just below it
  if (levels.size() > static_cast<std::size_t>(maxSurveyLevels))
    return Refused(SurveyStatus::TooManyLevels);

  const std::vector<Knot> knots = WidthCurve(pieces, levels);
  std::vector<std::size_t> nodes;
  for (std::size_t c = 0; c < knots.size(); ++c)
    if (knots[c].eligible) nodes.push_back(c);
  SurveyTable table;
  table.levelCount = static_cast<int>(knots.size());
  table.leftBankStation = survey[banks.left].station;
  table.rightBankStation = survey[banks.right].station;
  table.axisStation = AxisStation(survey, banks);
  if (nodes.size() <= static_cast<std::size_t>(rowsWanted)) return Tabled(knots, nodes, table);
  // Among a few hundred levels the rows of least integral error are chosen exactly among all of
  // them. Among more, that integral is lowered from two starts, and the table of least largest
  // area error is kept of those two and the layer-by-layer reach itself.
  if (nodes.size() <= static_cast<std::size_t>(maxCandidateRows))
    return Tabled(knots, ChooseRows(knots, nodes), table);
  const std::vector<std::size_t> reachRows = RowsOfLeastAreaError(knots, nodes);
  SurveyTable best = Tabled(knots, reachRows, table);
  for (const std::vector<std::size_t>& start : {reachRows, CoarseRows(knots, nodes)}) {
    const SurveyTable refined = Tabled(knots, RefinedRows(knots, nodes, start), table);
    if (refined.maxAreaError < best.maxAreaError) best = refined;
  }
  return best;
}

}  // namespace orvandel::natural
