// An irregular cross-section as up to 15 rows of elevation and width from the bed upwards,
// treated as a stack of symmetric trapezoidal layers, with the per-row tables derived from it
// (height above the bed, side slope, area, wetted perimeter, uniform-flow discharge) and its
// bank-full figures. Rows are numbered from 1 (the bed); index 0 is kept at 0 and rows past 15
// exist only so that every table has room up to index 20.
#pragma once

#include <array>

namespace orvandel::natural {

constexpr int maxRows = 15;
constexpr int tableSize = 21;  // indices 0 to 20
constexpr int maxSectionNumber = 50;
constexpr int sectionSlots = 51;  // section numbers 0 to 50

using RowTable = std::array<double, tableSize>;

struct NaturalSection {
  // Input table.
  RowTable elevation{};  // Z(k), m
  RowTable width{};      // T(k), m, bank to bank
  int rowCount = 0;      // N, rows in use
  double slope = 0.0;    // So, m/m

  // Derived tables, rows 1 to N.
  RowTable levelHeight{};     // h(k) = Z(k) - Z(1)
  RowTable sideSlope{};       // m(k), horizontal run per unit rise of one wall of layer k
  RowTable levelArea{};       // A(k), m2
  RowTable levelPerimeter{};  // P(k), m
  RowTable levelDischarge{};  // Q(k), m3/s

  // Bank-full summary.
  double bedElevation = 0.0;       // Z1
  double bankfullElevation = 0.0;  // Zn
  double bankfullWidth = 0.0;      // Tn
  double bankfullHeight = 0.0;     // h
  double bankfullCapacity = 0.0;   // Q lleno

  // Set by Qful: whether the derived tables above were built and accepted, and the Manning n they
  // were built with (the flow computations on this section use that same n).
  bool accepted = false;
  double tableRoughness = 0.0;
};

}  // namespace orvandel::natural
