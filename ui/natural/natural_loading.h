// Loading a natural cross-section from the boxes of a window that shows its bank-full figures and
// an overflow split: the section table Text1 .. Text30, roughness Text31, slope Text32, section
// number Text40 and number of sections Text42; bank-full figures in Text43, Text45, Text47 and
// Text49; the split display of main channel and flood plain cleared before every computation.
#pragma once

#include <string_view>

#include "common/form_model/form.h"
#include "core/natural/natural_section.h"
#include "core/natural/status.h"
#include "core/profile/section_preparation.h"
#include "ui/shared/window_base.h"

namespace orvandel::ui {

// The section boxes as read: count Text42, number Text40, rows Text1 .. Text30, roughness Text31
// and slope Text32.
profile::SectionReading ReadSectionBoxes(const WindowBase& window);

// What a window shows once a section was loaded with `status`: the bank-full figures of an
// accepted section, or the refusal in `message` (the request under way is then refused); then the
// split display is emptied, after an accepted section and after a refusal of the table itself.
void ShowLoadedSection(WindowBase& window, common::Label& message,
                       const natural::NaturalSection& section, natural::Status status);

// Empties the split display: the labels beside the flood-plain inputs and every main-channel and
// flood-plain result box, so that a new computation never shows a stale split.
void Borrar(WindowBase& window);

// The Spanish message of a refusal by the natural-section computations; "" for Ok and for the
// answer that the critical depth lies above the section, which is a mark and not a message.
std::string_view SectionMessage(natural::Status status);

}  // namespace orvandel::ui
