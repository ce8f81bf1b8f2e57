// Outcome of the standard-step profile. The engine never produces text: the driver, the report
// and the plot turn a status, with the section it names, into their own words.
#pragma once

namespace orvandel::profile {

enum class StandardStepStatus {
  Ok,
  SectionCountOutOfRange,  // the number of sections does not round to 1 to 50
  SectionNotPrepared,      // a section whose table was never accepted by a "(Y?)" press
  NoDischarge,             // a section without a positive discharge
  NoFlowArea,              // a section whose table wets no area (a single bed row)
  AbscissaMissing,         // a section without an abscissa
  AbscissasNotIncreasing,  // an abscissa at or below the one of the section upstream of it
  BoundaryNotUsable,       // a boundary depth not above the bed, or a normal depth not found
  PassCapReached,          // a search ran its pass cap without meeting its stop rule
};

}  // namespace orvandel::profile
