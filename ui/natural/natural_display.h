// What the windows holding natural sections show of a section's computation: the in-bank results of
// the "Cauce" column, and the split between main channel and flood plain of an overflow. The core
// computes and stores; these only write boxes, from the figures handed to them.
#pragma once

#include <string>
#include <string_view>

#include "core/natural/natural_section.h"
#include "core/natural/overflow.h"
#include "core/natural/uniform_flow.h"
#include "core/profile/abscissa_order.h"
#include "ui/shared/window_base.h"

namespace orvandel::ui {

// An in-bank result: the critical depth in Text61 ("Yc>h" when it lies above the section, that
// is when criticalKnown is false), then the water level, top width, mean velocity and Froude
// number in Text53, Text57, Text59 and Text63.
void ShowInBankResults(WindowBase& window, bool criticalKnown, double criticalDepth,
                       const natural::FlowFigures& figures, double topWidth);

// The start of an overflow: "HAY DESBORDAMIENTO" in the message label, "B" and "n" beside the
// flood-plain boxes (Label20, Label21) and the composite section's figure in Picture1.
void AnnounceOverflow(WindowBase& window, std::string_view figure);

// The flood plain typed beside the section: B in Text33, nf in Text34.
natural::FloodPlain ReadFloodPlain(const WindowBase& window);

// An overflow for a given discharge: the top width, mean velocity and depth of the composite
// section in Text57, Text59 and Text55 (the split is ShowOverflowSplit's).
void ShowOverflowDepth(WindowBase& window, const natural::OverflowResult& result);

// The split display: water level, depth, discharge, velocity and width of the main channel and
// the flood plain, the whole and main-channel critical depths, and "***" for the composite
// section's Froude number; an overflow without a flood plain shows "---" and its own figure.
void ShowOverflowSplit(WindowBase& window, const natural::OverflowResult& result);

// Why a profile run of a reach whose abscissas fall downstream does not march: "Las abscisas
// deben crecer aguas abajo: la sección 3 tiene abscisa 400, menor que la de la sección 2 (500)."
std::string AbscissaOrderMessage(const profile::AbscissaOrder& order);

}  // namespace orvandel::ui
