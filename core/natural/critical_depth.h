// Critical depth of a discharge in a natural cross-section: inside the table, and for the main
// channel when it lies above bank-full. The Froude number at a level of area A and top width T is
// Fr = (Q / A) / sqrt(g A / T), the mean velocity over the celerity of the hydraulic depth A / T.
#pragma once

#include "core/natural/natural_section.h"
#include "core/natural/status.h"

namespace orvandel::natural {

struct CriticalResult {
  // Ok, or NoCriticalDepthInSection when the flow stays supercritical with the section full
  // (the caller keeps its earlier critical depth and shows the mark "Yc>h").
  Status status = Status::Ok;
  double yc = 0.0;    // critical depth, m above the bed
  int layerRow = 0;   // k: top row of the layer holding the critical level (0 when none)
  long passes = 0;    // Froude numbers the descending march evaluates up to the depth found
  long computed = 0;  // Froude numbers (values and bounds) computed to find it
};

// Critical depth for discharge Qc (m3/s, > 0). Row search: the first row k from 2 whose Froude
// number with the water at that row is at most 1. Then a march down from the top of the layer in
// steps of 0.001 m evaluates, then steps, while Fr < 1; the reported depth h(k-1) + d lies one
// step below the first grid height, going down, with Fr >= 1. A row with Fr exactly 1 gives that
// row's height. Refuses Qc <= 0 (NonPositiveDischarge) and a section not accepted; stops with
// PassCapReached at the march's pass cap.
CriticalResult MarchCritica(const NaturalSection& section, double Qc);

// The march's result to the bit, found without evaluating every height: runs of the march's own
// heights are passed over while a bound on their Froude number, taken with the area of the run's
// lowest height over the top width of its highest, stays below 1; the heights where it does not
// are evaluated one by one as the march does, so a layer whose Froude number rises with the
// height (a wide shelf over a narrow channel) still stops at the first height, going down, that
// reaches 1. `passes` keeps the march's count; `computed` says what the search spent.
CriticalResult Critica(const NaturalSection& section, double Qc);

// Froude number of discharge Q (m3/s) with the section full to row N:
// (Q / A(N)) / sqrt(g A(N) / T(N)). A section without area at bank-full (a single bed row) gives
// +infinity: any discharge through it is supercritical. Needs an accepted section.
double BankfullFroude(const NaturalSection& section, double Q);

enum class MainCriticalCase {
  InsideSection,  // BankfullFroude(Qm) < 1: Critica of the table
  AboveBankfull,  // BankfullFroude(Qm) >= 1: the march above bank-full
};

struct MainCriticalResult {
  Status status = Status::Ok;
  double yc = 0.0;  // critical depth of the main channel, m above the bed
  MainCriticalCase criticalCase = MainCriticalCase::InsideSection;
  int layerRow = 0;   // row found by Critica (InsideSection only)
  long passes = 0;    // Froude numbers the march evaluates
  long computed = 0;  // Froude numbers (values and bounds) computed to find the depth
};

// Critical depth of the main channel alone above bank-full, for discharge Qm (m3/s, > 0): the
// bank-full section widening with walls of slope 1, Am = A(N) + d (Tn + d), Tm = Tn + 2 d. From
// d = 0 with Fr = BankfullFroude(Qm), the march steps 0.002 m, then evaluates, while Fr > 1, and
// reports h + d at the last evaluated d (h itself when Fr <= 1 from the start). Refuses Qm <= 0
// and a section not accepted; stops with PassCapReached at the pass cap.
MainCriticalResult MarchMainChannelCriticalAboveBankfull(const NaturalSection& section, double Qm);

// The march above bank-full to the bit, passing over runs of its heights while a bound on their
// Froude number (the area of the run's highest height over the top width of its lowest) stays
// above 1, and evaluating one by one the heights where it does not.
MainCriticalResult MainChannelCriticalAboveBankfull(const NaturalSection& section, double Qm);

// The main channel's critical depth in an overflow display: Critica(Qm) when
// BankfullFroude(Qm) < 1, otherwise MainChannelCriticalAboveBankfull(Qm).
MainCriticalResult MainChannelCritical(const NaturalSection& section, double Qm);

}  // namespace orvandel::natural
