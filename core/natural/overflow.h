// Flow above bank-full: the section becomes a composite of the main channel, which keeps its
// bank-full section and widens above it with walls of slope 1, and a flood plain beside it, a
// flat strip B - Tn wide whose outer walls also rise at slope 1. Discharge for a given depth,
// depth for a given discharge, and the split between the two parts shown with either result.
#pragma once

#include "core/natural/critical_depth.h"
#include "core/natural/natural_section.h"
#include "core/natural/status.h"

namespace orvandel::natural {

struct FloodPlain {
  double width = 0.0;      // B, m: total width at bank-full level, main channel included
  double roughness = 0.0;  // nf, Manning roughness of the flood plain
};

// Refusal of the flood-plain data: B or nf zero (blank) is MissingFloodPlain, a negative nf
// NegativeFloodRoughness, B < Tn (a negative B included) FloodPlainNarrowerThanChannel. B = Tn is
// accepted: no flood plain, the main channel alone widening with its 1:1 walls.
Status CheckFloodPlain(const NaturalSection& section, const FloodPlain& plain);

struct CompositeSection {
  double Am = 0.0;  // main-channel area A(N) + dy (Tn + dy), m2
  double Af = 0.0;  // flood-plain area dy (B - Tn), m2
  double A = 0.0;   // Am + Af
  double Tm = 0.0;  // main-channel top width Tn + 2 dy, m
  double T = 0.0;   // whole top width B + 2 dy, m
  double Pf = 0.0;  // flood-plain wetted perimeter (B - Tn) + 2 dy sqrt(2), m
  double Qm = 0.0;  // Manning discharge of the main channel, with its bank-full perimeter P(N)
  double Qf = 0.0;  // Manning discharge of the flood plain, with nf
  double Q = 0.0;   // Qm + Qf
};

// The composite section with the water dy metres (>= 0) above bank-full. Needs an accepted
// section and flood-plain data that CheckFloodPlain accepts; computes no checks itself.
CompositeSection CompositeSectionAt(const NaturalSection& section, const FloodPlain& plain,
                                    double dy);

enum class FloodPlainCase {
  WithFloodPlain,     // B > Tn
  WithoutFloodPlain,  // B = Tn exactly: the flood-plain depth and level show "---", its
                      // velocity is 0, and the figure without a plain applies
};

struct OverflowResult {
  Status status = Status::Ok;
  long passes = 0;               // discharges evaluated by the march (0 for a given depth)
  double overflowHeight = 0.0;   // dy above bank-full, m: also the flood-plain depth
  double y = 0.0;                // depth above the bed h + dy, m: also the main-channel depth
  double Q = 0.0;                // discharge of the whole section, m3/s
  double T = 0.0;                // top width B + 2 dy, m
  double A = 0.0;                // flow area Am + Af, m2
  double V = 0.0;                // mean velocity Q / A, m/s
  double waterElevation = 0.0;   // Za = y + Z(1), m, in both parts
  CompositeSection composite{};  // the composite section at dy, Manning discharges included
  FloodPlainCase floodPlainCase = FloodPlainCase::WithFloodPlain;
  double mainDischarge = 0.0;   // Qm, cut to Q when the march overshoots Q
  double floodDischarge = 0.0;  // Q - mainDischarge: the flood plain's share of Q
  double mainVelocity = 0.0;    // mainDischarge / Am
  double floodVelocity = 0.0;   // floodDischarge / Af; 0 without a flood plain
  double floodTopWidth = 0.0;   // T - Tm, equal to B - Tn
  double mainFroude = 0.0;      // mainVelocity / sqrt(g Am / Tm)
  // Critical depth of the whole section: Critica(Q) when BankfullFroude(Q) < 1, otherwise
  // NoCriticalDepthInSection, the mark "Yc>h".
  CriticalResult wholeCritical{};
  // Critical depth of the main channel for mainDischarge (MainChannelCritical); this is the
  // section's critical depth left by the overflow display.
  MainCriticalResult mainCritical{};
};

// Overflow for discharge Q (m3/s, > Q lleno): from dy = 0 the march steps 0.002 m, then evaluates
// the composite discharge, while it stays below Q, so dy is the first grid height whose discharge
// reaches Q; then the split. Refuses Q <= 0 (NonPositiveDischarge), Q <= Q lleno (WithinBanks),
// the flood-plain data (CheckFloodPlain), a bank-full channel with no wetted perimeter
// (SectionNotDefined) and a section not accepted; stops with PassCapReached at the pass cap.
OverflowResult OverflowForDischarge(const NaturalSection& section, const FloodPlain& plain,
                                    double Q);

// Overflow for depth y (m above the bed, > h): the composite section at dy = y - h, its
// discharge Qm + Qf, then the split. Refuses y <= 0 (NonPositiveDepth), y <= h (WithinBanks), an
// area or discharge that overflows a double (OutOfNumberRange) and the rest as
// OverflowForDischarge.
OverflowResult OverflowForDepth(const NaturalSection& section, const FloodPlain& plain, double y);

}  // namespace orvandel::natural
