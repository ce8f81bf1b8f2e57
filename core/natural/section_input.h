// Loading a cross-section table typed by the engineer: the slot of its section number, the rule
// that counts its rows, and the checks made on the table, roughness and slope before the derived
// tables are built.
#pragma once

#include <array>

#include "core/natural/natural_section.h"
#include "core/natural/status.h"

namespace orvandel::natural {

struct SectionSlotResult {
  Status status = Status::Ok;  // Ok or SectionNumberOutOfRange
  int slot = 0;                // 0 to 50
};

// Section number as typed -> slot index: rounded to the nearest integer, halves to the even
// neighbour (2.5 -> 2, 3.5 -> 4). A value that does not round into 0 to 50, or is not a number,
// gives SectionNumberOutOfRange.
SectionSlotResult SectionSlot(double sectionNumber);

// Rows in use: the first row from 2 to 15 whose elevation is 0 (a blank box) ends the table, so
// N = k - 1; without such a row N = 15. The bed elevation Z(1) is never tested, so a bed at
// elevation 0 is allowed, and a blank row hides every row above it.
int CountRows(const RowTable& elevation);

// Refusal of a roughness or a slope: 0 (blank) is MissingRoughness / MissingSlope, a negative
// value or not a number is NegativeRoughness / NegativeSlope, otherwise Ok.
Status CheckRoughness(double n);
Status CheckSlope(double slope);

// The numbers read from a window's section boxes, rows 1 to 15 (index 0 unused).
struct SectionEntries {
  std::array<double, maxRows + 1> elevation{};  // Z(k), m
  std::array<double, maxRows + 1> width{};      // T(k), m
  double roughness = 0.0;                       // Manning n of the channel
  double slope = 0.0;                           // So, m/m
};

// Loads the entries into `section` in reading order and checks them on the way: rows 1 and 2 are
// stored, then no width at row 2 stops with SectionNotDefined; n is stored in `roughness` (the
// window's one roughness) and refused by CheckRoughness; the slope is stored and refused by
// CheckSlope; rows 3 to 15 are stored, the rows counted, and Qful builds the derived tables.
// Whatever was stored before a refusal keeps its new value. Returns Ok or the first refusal.
Status LoadSection(const SectionEntries& entries, NaturalSection& section, double& roughness);

}  // namespace orvandel::natural
