// The heights a depth march passes: a start height changed by one fixed step at a time, each sum
// rounded as the march's own `d += step` rounds it, so that a search can stand on any of them
// without walking the ones before it.
#pragma once

namespace orvandel::natural {

// The height a march reaches from `start` (m) after `count` (>= 0) passes of `height += step`
// (step in m, negative for a march downwards), bit for bit. Within one binade every such sum
// moves the height by the same whole number of units in the last place (ties rounded to even
// included), so runs of passes are taken at once; a pass that leaves the binade, or starts from
// zero, a subnormal or a non-finite height, is taken on its own.
double Stepped(double start, double step, long count);

}  // namespace orvandel::natural
