#include "core/natural/survey_rows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "core/natural/natural_section.h"

namespace orvandel::natural {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int rowsWanted = maxRows;
// Knots of the coarse view of a survey of many levels (CoarseRows).
constexpr std::size_t coarseKnots = 200;

}  // namespace

double RowWidth(const std::vector<Knot>& knots, std::size_t c) {
  return c == 0 ? knots[0].above : knots[c].below;
}

std::vector<double> KnotAreas(const std::vector<Knot>& knots) {
  std::vector<double> area(knots.size(), 0.0);
  for (std::size_t c = 1; c < knots.size(); ++c)
    area[c] =
        area[c - 1] + (knots[c].z - knots[c - 1].z) * (knots[c - 1].above + knots[c].below) / 2.0;
  return area;
}

namespace {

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

}  // namespace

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

namespace {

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

}  // namespace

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

}  // namespace orvandel::natural
