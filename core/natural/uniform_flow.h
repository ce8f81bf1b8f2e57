// Uniform flow inside the banks of a natural cross-section (water level at or below bank-full):
// the discharge at a given depth, the normal depth for a given discharge, and the hydraulic
// figures shown with either result. Manning's equation in SI units with the section's slope and
// the roughness its tables were built with.
#pragma once

#include "core/natural/natural_section.h"
#include "core/natural/status.h"

namespace orvandel::natural {

struct DischargeAtDepthResult {
  Status status = Status::Ok;
  double Q = 0.0;           // discharge, m3/s
  double A = 0.0;           // flow area, m2
  double P = 0.0;           // wetted perimeter, m
  double T = 0.0;           // top width, m
  int layerRow = 0;         // k: top row of the layer holding the level
  double layerDepth = 0.0;  // dy: height of the level above row k-1, m
};

// Discharge carried in uniform flow at depth y (m above the bed, 0 < y <= h): the geometry of
// GeometryAtDepth, then Q = ((A^(5/3) / P^(2/3)) / n) sqrt(So). A depth at a row gives that row's
// tabled discharge; y = h gives Q lleno. Refuses y <= 0 (NonPositiveDepth), y > h
// (AboveBankfull: the overflow computation applies) and a section Qful has not accepted.
DischargeAtDepthResult DischargeAtDepth(const NaturalSection& section, double y);

struct DepthForDischargeResult {
  Status status = Status::Ok;
  double y = 0.0;                // normal depth, m above the bed
  double A = 0.0;                // flow area at the last evaluated height, m2
  double P = 0.0;                // wetted perimeter at the last evaluated height, m
  double T = 0.0;                // top width at the last evaluated height, m
  int layerRow = 0;              // k: the layer searched
  double evaluatedHeight = 0.0;  // last height evaluated, m above row k-1
  long evaluations = 0;          // discharges the march evaluates up to the depth found
  long computed = 0;             // Manning discharges (values and bounds) computed to find it
};

// Normal depth for discharge Q (m3/s, 0 < Q <= Q lleno). The layer is the first row k from 2 with
// Q < Q(k) (row N when Q equals Q lleno); a march from 0.001 m above row k-1 in steps of 0.001 m
// evaluates the discharge, then steps, while it stays below Q. The march therefore reports
// y = h(k-1) + one step above the last evaluated height, the first grid height whose discharge
// reaches Q, while A, P and T are those of the last evaluation. Refuses Q <= 0
// (NonPositiveDischarge), Q > Q lleno (AboveBankfull), a section not accepted, and stops with
// PassCapReached at the march's pass cap.
DepthForDischargeResult MarchDepthForDischarge(const NaturalSection& section, double Q);

// The march's result to the bit, found without evaluating every height: runs of grid heights
// (the march's own sums of steps) are passed over while a bound on their discharge, the area of
// the run's top over the perimeter of its bottom, stays below Q; the heights where it does not
// are evaluated one by one as the march does, so a discharge that falls with the height inside a
// layer (a wide flood shelf) still stops at the first height that reaches Q. `evaluations` keeps
// the march's count; `computed` says what the search spent.
DepthForDischargeResult DepthForDischarge(const NaturalSection& section, double Q);

struct FlowFigures {
  Status status = Status::Ok;
  double waterElevation = 0.0;  // Za = y + Z(1), m
  double V = 0.0;               // mean velocity Q / A, m/s
  double Fr = 0.0;              // Froude number V / sqrt(g A / T)
};

// Water-surface elevation, mean velocity and Froude number of an in-bank result (depth y, m;
// discharge Q, m3/s; area A, m2 and top width T, m as the computations above returned them).
// A level that wets no area or no width has neither velocity nor Froude number (NoFlowArea).
FlowFigures InBankFigures(const NaturalSection& section, double y, double Q, double A, double T);

}  // namespace orvandel::natural
