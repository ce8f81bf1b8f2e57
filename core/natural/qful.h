// The derived tables of a natural cross-section and its bank-full figures.
#pragma once

#include "core/natural/natural_section.h"
#include "core/natural/status.h"

namespace orvandel::natural {

// Builds, from the table rows 1 to N, the slope So of `section` and Manning's n, the tables of
// height above the bed h(k), side slope m(k) of the layer below row k, and area A(k), wetted
// perimeter P(k) (bed width included) and uniform-flow discharge
// Q(k) = A^(5/3) sqrt(So) / (n P^(2/3)) with the water at row k; then the bank-full figures
// Z1, Zn, Tn, h = h(N) and Q lleno = Q(N), and marks the section accepted with n.
// Refuses, before touching the tables: n or So missing or negative (CheckRoughness, CheckSlope),
// rowCount outside 1 to 15, a width below zero. While building, row by row: equal or falling
// elevations (ElevationsNotRising), a width narrower than the one below (WidthsNarrowing), and
// an area, perimeter or discharge that overflows a double (OutOfNumberRange).
// After a refusal the section is not accepted, the bank-full figures keep their earlier values,
// and the derived tables may be partly rebuilt.
Status Qful(NaturalSection& section, double n);

}  // namespace orvandel::natural
