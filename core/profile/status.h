// Outcome of every profile and scour computation. The computations never produce text: each
// window turns a status into its own message.
#pragma once

namespace orvandel::profile {

enum class Status {
  Ok,
  // The reach and its sections.
  SectionCountOutOfRange,  // the number of sections does not round to 1 to 50
  StationOutOfRange,       // the current section is not a slot the computation can use
  SectionNotPrepared,      // no positive discharge, or its derived tables were never accepted
  DepthOutsideSection,     // a depth above the top row, at or below the bed, or not a number
  NoFlowArea,              // the level wets no area, so the section has no mean velocity
  NoCriticalDepth,         // the section's critical depth lies above its table: no curve type
  // The direct step.
  FrictionSlopeEqualsBedSlope,  // mean friction slope equal to the bed slope: no step length
  PassCapReached,               // a reach ran its pass cap without reaching its end
  // General scour.
  NegativeGrainDiameter,  // a grain diameter below zero, or not a number
  NoGrainDiameter,        // scour asked for with a zero grain diameter
  ZeroRoughness,          // n = 0: the flow coefficient divides by n
  NegativeRoughness,      // n < 0, or not a number
};

}  // namespace orvandel::profile
