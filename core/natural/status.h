// Outcome of every natural-section computation. The computations never produce text: each window
// turns a status into its own message or mark.
#pragma once

namespace orvandel::natural {

enum class Status {
  Ok,
  // Loading and checking a section table.
  SectionNumberOutOfRange,  // the section number does not round to a slot 0 to 50
  SectionCountOutOfRange,   // the number of sections of a reach does not round to 1 to 50
  SectionNotDefined,        // no width at row 2, or a single bed point with nothing to wet
  MissingRoughness,         // n = 0 (blank box)
  NegativeRoughness,        // n < 0, or not a number
  MissingSlope,             // So = 0 (blank box)
  NegativeSlope,            // So < 0, or not a number
  InvalidRowCount,          // rowCount outside 1 to 15
  NegativeWidth,            // a width below zero, or not a number, in rows 1 to N
  ElevationsNotRising,      // Z(k) <= Z(k-1): equal or falling elevations
  WidthsNarrowing,          // T(k) < T(k-1): a section narrowing upwards
  SectionNotAccepted,       // the derived tables were not built, or the last build was rejected
  // Flow requests.
  NonPositiveDepth,          // y <= 0
  NonPositiveDischarge,      // Q <= 0
  AboveBankfull,             // an in-bank computation asked for y > h or Q > Q lleno
  WithinBanks,               // an overflow computation asked for y <= h or Q <= Q lleno
  OutsideSection,            // a water level outside the rows of the table
  NoFlowArea,                // the level wets no area, so velocity and Froude number do not exist
  NoCriticalDepthInSection,  // supercritical even with the section full: the mark "Yc>h"
  // Flood plain beside an overflowing channel.
  MissingFloodPlain,              // B = 0 or nf = 0
  NegativeFloodRoughness,         // nf < 0, or not a number
  FloodPlainNarrowerThanChannel,  // B < Tn (a negative B included)
  // Searches.
  PassCapReached,  // a depth march ran its pass cap without meeting its stopping rule
  // Magnitudes.
  OutOfNumberRange,  // an area, perimeter or discharge too large for a double: no river has it
};

}  // namespace orvandel::natural
