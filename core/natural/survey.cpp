#include "core/natural/survey.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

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
// Knots of the coarse view of a survey of many levels (CoarseRows).
constexpr std::size_t coarseKnots = 200;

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

// A knot of the width-versus-elevation curve: between consecutive knots the width is linear,
// from `above` of the lower knot to `below` of the upper one.
struct Knot {
  double z = 0.0;
  double below = 0.0;    // top width just below z
  double above = 0.0;    // top width just above z (larger where level ground lies at z)
  bool eligible = true;  // may be a row of the table
};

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

// The width a row at knot c carries: at the bed the flat bottom is wet, above it the level is the
// water surface and level ground there is still dry.
double RowWidth(const std::vector<Knot>& knots, std::size_t c) {
  return c == 0 ? knots[0].above : knots[c].below;
}

// The survey's area with the water at each knot, from the bed up.
std::vector<double> KnotAreas(const std::vector<Knot>& knots) {
  std::vector<double> area(knots.size(), 0.0);
  for (std::size_t c = 1; c < knots.size(); ++c)
    area[c] =
        area[c - 1] + (knots[c].z - knots[c - 1].z) * (knots[c - 1].above + knots[c].below) / 2.0;
  return area;
}

// Two-point Gauss-Legendre abscissas on [-1, 1] (+-1/sqrt(3), weights 1): interior points only,
// so the integrand is never taken at the bed where the area vanishes.
constexpr double kGaussPoint[2] = {-0.577350269189625765, 0.577350269189625765};

// Cost of a table layer from knot a to knot b, whose width runs straight from the row width at a
// to the row width at b: the integral over the layer of |survey width - layer width| divided by
// the survey's area at that level. Summed over the layers below a level it bounds the relative
// area error there, since the area difference grows by at most |width difference| per metre of
// rise and the area below a level is no larger than at it. The integrand is taken at the two
// Gauss points of every piece of ground, worked out once: the elevation, the survey's width and
// the weight (half the piece's rise over the survey's area there).
struct GaussPoints {
  std::vector<double> z;
  std::vector<double> width;
  std::vector<double> weight;
};

GaussPoints Integrand(const std::vector<Knot>& knots) {
  const std::vector<double> area = KnotAreas(knots);
  GaussPoints points;
  for (std::size_t c = 0; c + 1 < knots.size(); ++c) {
    const double h = knots[c + 1].z - knots[c].z;
    const double grow = (knots[c + 1].below - knots[c].above) / h;
    for (const double point : kGaussPoint) {
      const double dz = h * (1.0 + point) / 2.0;
      points.z.push_back(knots[c].z + dz);
      points.width.push_back(knots[c].above + grow * dz);
      points.weight.push_back(h / 2.0 / (area[c] + dz * (knots[c].above + grow * dz / 2.0)));
    }
  }
  return points;
}

double LayerCost(const std::vector<Knot>& knots, const GaussPoints& points, std::size_t a,
                 std::size_t b) {
  const double wa = RowWidth(knots, a);
  const double za = knots[a].z;
  const double slope = (RowWidth(knots, b) - wa) / (knots[b].z - za);
  double cost = 0.0;
  for (std::size_t i = 2 * a; i < 2 * b; ++i)
    cost += points.weight[i] * std::abs(points.width[i] - (wa + slope * (points.z[i] - za)));
  return cost;
}

// The 15 of the candidate knots, bed and top among them, whose 14 layers have the least total
// cost: a shortest path with exactly 14 steps, exact over every choice of candidates.
std::vector<std::size_t> ChooseRows(const std::vector<Knot>& knots,
                                    const std::vector<std::size_t>& nodes) {
  const std::size_t count = nodes.size();
  const int layers = rowsWanted - 1;
  std::vector<std::vector<double>> best(layers + 1, std::vector<double>(count, kInfinity));
  std::vector<std::vector<std::size_t>> from(layers + 1, std::vector<std::size_t>(count, 0));
  const GaussPoints points = Integrand(knots);
  best[0][0] = 0.0;
  for (std::size_t j = 1; j < count; ++j) {
    for (std::size_t i = 0; i < j; ++i) {
      const double cost = LayerCost(knots, points, nodes[i], nodes[j]);
      for (int used = 1; used <= layers; ++used) {
        const double total = best[used - 1][i] + cost;
        if (total < best[used][j]) {
          best[used][j] = total;
          from[used][j] = i;
        }
      }
    }
  }
  std::vector<std::size_t> rows(rowsWanted);
  std::size_t node = count - 1;
  for (int used = layers; used >= 0; --used) {
    rows[used] = nodes[node];
    node = from[used][node];
  }
  return rows;
}

// Whether a layer from row knot a to row knot b keeps the table's area within `bound` of the
// survey's (relative) at b and at `samples` points up every piece of ground between, with the
// table holding `tableArea` at a: the area error as the table accumulates it, layer on layer.
bool LayerWithin(const std::vector<Knot>& knots, const std::vector<double>& area, std::size_t a,
                 std::size_t b, double tableArea, double bound, int samples) {
  const double wa = RowWidth(knots, a);
  const double za = knots[a].z;
  const double spread = (RowWidth(knots, b) - wa) / (knots[b].z - za);
  for (std::size_t c = a; c < b; ++c) {
    const double h = knots[c + 1].z - knots[c].z;
    const double grow = knots[c + 1].below - knots[c].above;
    for (int s = 1; s <= samples; ++s) {
      const double t = static_cast<double>(s) / samples;
      const double survey = area[c] + h * t * (knots[c].above + grow * t / 2.0);
      const double dy = knots[c].z + h * t - za;
      const double modelled = tableArea + dy * (wa + spread * dy / 2.0);
      if (survey > 0.0 && std::abs(modelled - survey) > bound * survey) return false;
    }
  }
  return true;
}

// The rows, bed and top among them, of a table whose area error stays within `bound`, each layer
// reaching as far up the candidate knots as it can (found by doubling, then halving, the knots
// it spans); empty when 14 layers cannot reach the top so.
std::vector<std::size_t> RowsWithin(const std::vector<Knot>& knots, const std::vector<double>& area,
                                    const std::vector<std::size_t>& nodes, double bound,
                                    int samples) {
  std::vector<std::size_t> rows = {nodes.front()};
  std::size_t at = 0;  // index in nodes of the last row
  double tableArea = 0.0;
  const std::size_t top = nodes.size() - 1;
  const auto within = [&](std::size_t to) {
    return LayerWithin(knots, area, nodes[at], nodes[to], tableArea, bound, samples);
  };
  for (int layer = 1; layer < rowsWanted; ++layer) {
    if (within(top)) {
      rows.push_back(nodes[top]);
      return rows;
    }
    if (layer == rowsWanted - 1 || !within(at + 1)) return {};
    std::size_t reached = at + 1;  // a knot the layer reaches
    std::size_t missed = top;      // one it does not
    for (std::size_t span = 2; at + span < top; span *= 2) {
      if (!within(at + span)) {
        missed = at + span;
        break;
      }
      reached = at + span;
    }
    while (missed - reached > 1) {
      const std::size_t mid = reached + (missed - reached) / 2;
      (within(mid) ? reached : missed) = mid;
    }
    const std::size_t a = nodes[at];
    const std::size_t b = nodes[reached];
    tableArea += (knots[b].z - knots[a].z) * (RowWidth(knots, a) + RowWidth(knots, b)) / 2.0;
    rows.push_back(b);
    at = reached;
  }
  return {};
}

// The 15 rows with the least largest area error the layer-by-layer reach finds: the bound is
// narrowed by halving its logarithm between one every table meets (a single layer's) and one
// none does, down to a thousandth; a table reaching the top in fewer layers has its longest
// layers split at their middle knots until it holds 15 rows.
std::vector<std::size_t> RowsOfLeastAreaError(const std::vector<Knot>& knots,
                                              const std::vector<std::size_t>& nodes) {
  const std::vector<double> area = KnotAreas(knots);
  constexpr int checkSamples = 2;  // points up each piece where a layer's reach is checked
  constexpr int narrowingPasses = 60;
  double high = 1.0;
  while (RowsWithin(knots, area, nodes, high, checkSamples).empty() && high < 1e12) high *= 2.0;
  double low = high * 1e-12;
  for (int pass = 0; pass < narrowingPasses && high > low * 1.001; ++pass) {
    const double mid = std::sqrt(low * high);
    (RowsWithin(knots, area, nodes, mid, checkSamples).empty() ? low : high) = mid;
  }
  std::vector<std::size_t> rows = RowsWithin(knots, area, nodes, high, checkSamples);
  while (rows.size() < static_cast<std::size_t>(rowsWanted)) {
    // The layer spanning the most candidate knots gets a row at the one midway.
    std::size_t widest = 0;
    std::size_t widestSpan = 0;
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
      const auto from = std::lower_bound(nodes.begin(), nodes.end(), rows[r]);
      const auto to = std::lower_bound(nodes.begin(), nodes.end(), rows[r + 1]);
      const auto span = static_cast<std::size_t>(to - from);
      if (span > widestSpan) {
        widestSpan = span;
        widest = r;
      }
    }
    if (widestSpan < 2) break;
    const auto from = std::lower_bound(nodes.begin(), nodes.end(), rows[widest]);
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(widest) + 1,
                *(from + static_cast<std::ptrdiff_t>(widestSpan / 2)));
  }
  return rows;
}

// Rows for a survey of many levels from a coarse view of it: the exact choice of ChooseRows on
// the width curve through some hundreds of its eligible knots alone (the bed and the top among
// them, half spread evenly over the levels and half evenly over the logarithm of the depth,
// since the relative measure wants rows close together near the bed), as a start for
// RefinedRows on the whole curve.
std::vector<std::size_t> CoarseRows(const std::vector<Knot>& knots,
                                    const std::vector<std::size_t>& nodes) {
  constexpr std::size_t half = coarseKnots / 2;
  std::vector<std::size_t> kept;
  for (std::size_t k = 0; k < half; ++k) kept.push_back(nodes[k * (nodes.size() - 1) / (half - 1)]);
  const double bed = knots[nodes.front()].z;
  const double first = knots[nodes[1]].z - bed;
  const double top = knots[nodes.back()].z - bed;
  std::size_t at = 1;
  for (std::size_t k = 0; k < half; ++k) {
    const double depth = first * std::pow(top / first, static_cast<double>(k) / (half - 1));
    while (at + 1 < nodes.size() && knots[nodes[at]].z - bed < depth) ++at;
    kept.push_back(nodes[at]);
  }
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  std::vector<Knot> coarse;
  std::vector<std::size_t> all;
  for (const std::size_t c : kept) {
    all.push_back(coarse.size());
    coarse.push_back(knots[c]);
  }
  std::vector<std::size_t> rows = ChooseRows(coarse, all);
  for (std::size_t& row : rows) row = kept[row];
  return rows;
}

// The rows improved for LayerCost's total by a shortest path through windows of candidate knots
// around each row: `reach` knots either side in strides of `stride`, the stride halved whenever
// the path no longer improves, down to neighbouring knots. Each row moves only within its
// window, so the rows stay in order; the pass cap ends a search that keeps improving by
// rounding only, keeping the best rows found.
std::vector<std::size_t> RefinedRows(const std::vector<Knot>& knots,
                                     const std::vector<std::size_t>& nodes,
                                     std::vector<std::size_t> rows) {
  const GaussPoints points = Integrand(knots);
  constexpr std::ptrdiff_t reach = 3;
  constexpr int refinePasses = 100;
  std::vector<std::ptrdiff_t> at(rows.size());  // each row's index among the nodes
  for (std::size_t r = 0; r < rows.size(); ++r)
    at[r] = std::lower_bound(nodes.begin(), nodes.end(), rows[r]) - nodes.begin();
  const auto total = [&](const std::vector<std::ptrdiff_t>& path) {
    double sum = 0.0;
    for (std::size_t r = 0; r + 1 < path.size(); ++r)
      sum += LayerCost(knots, points, nodes[path[r]], nodes[path[r + 1]]);
    return sum;
  };
  double best = total(at);
  const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(nodes.size()) - 1;
  std::ptrdiff_t stride = std::max<std::ptrdiff_t>(1, last / (2 * reach * rowsWanted));
  for (int pass = 0; pass < refinePasses; ++pass) {
    // Window of each row: the bed and the top stay.
    std::vector<std::vector<std::ptrdiff_t>> window(at.size());
    window.front() = {0};
    window.back() = {last};
    for (std::size_t r = 1; r + 1 < at.size(); ++r)
      for (std::ptrdiff_t j = -reach; j <= reach; ++j) {
        const std::ptrdiff_t node = at[r] + j * stride;
        if (node > 0 && node < last) window[r].push_back(node);
      }
    std::vector<std::vector<double>> cost(at.size());
    std::vector<std::vector<std::size_t>> from(at.size());
    cost[0] = {0.0};
    from[0] = {0};
    for (std::size_t r = 1; r < at.size(); ++r) {
      cost[r].assign(window[r].size(), kInfinity);
      from[r].assign(window[r].size(), 0);
      for (std::size_t j = 0; j < window[r].size(); ++j)
        for (std::size_t i = 0; i < window[r - 1].size(); ++i) {
          if (window[r - 1][i] >= window[r][j] || cost[r - 1][i] == kInfinity) continue;
          const double c = cost[r - 1][i] +
                           LayerCost(knots, points, nodes[window[r - 1][i]], nodes[window[r][j]]);
          if (c < cost[r][j]) {
            cost[r][j] = c;
            from[r][j] = i;
          }
        }
    }
    const double found = cost.back().front();
    if (found < best * (1.0 - 1e-12)) {
      best = found;
      std::size_t j = 0;
      for (std::size_t r = at.size() - 1; r > 0; --r) {
        at[r] = window[r][j];
        j = from[r][j];
      }
      continue;
    }
    if (stride == 1) break;
    stride /= 2;
  }
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r] = nodes[at[r]];
  return rows;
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
