// The choice of a section table's rows among the levels of a surveyed width curve, for the
// survey conversion (survey.h): the curve's knots, and the choices that pick 15 of them.
#pragma once

#include <cstddef>
#include <vector>

namespace orvandel::natural {

// A knot of the width-versus-elevation curve: between consecutive knots the width is linear,
// from `above` of the lower knot to `below` of the upper one.
struct Knot {
  double z = 0.0;
  double below = 0.0;    // top width just below z
  double above = 0.0;    // top width just above z (larger where level ground lies at z)
  bool eligible = true;  // may be a row of the table
};

// The width a row at knot c carries: at the bed the flat bottom is wet, above it the level is the
// water surface and level ground there is still dry.
double RowWidth(const std::vector<Knot>& knots, std::size_t c);

// The survey's area with the water at each knot, from the bed up.
std::vector<double> KnotAreas(const std::vector<Knot>& knots);

// Each choice takes the indices of the knots that may be rows (`nodes`, rising, the bed first
// and the top last) and returns 15 of them, the bed and the top among them.

// The rows of least integral over depth of |survey width - table width| / survey area: a
// shortest path with exactly 14 steps, exact over every choice among the nodes; its time is
// the nodes squared times the knots.
std::vector<std::size_t> ChooseRows(const std::vector<Knot>& knots,
                                    const std::vector<std::size_t>& nodes);

// The rows of least largest area error that layers reaching as far up as they can find.
std::vector<std::size_t> RowsOfLeastAreaError(const std::vector<Knot>& knots,
                                              const std::vector<std::size_t>& nodes);

// ChooseRows on a coarse view of some hundreds of the nodes.
std::vector<std::size_t> CoarseRows(const std::vector<Knot>& knots,
                                    const std::vector<std::size_t>& nodes);

// `rows` moved among the nodes to lower ChooseRows' integral, each within a window around it.
std::vector<std::size_t> RefinedRows(const std::vector<Knot>& knots,
                                     const std::vector<std::size_t>& nodes,
                                     std::vector<std::size_t> rows);

}  // namespace orvandel::natural
