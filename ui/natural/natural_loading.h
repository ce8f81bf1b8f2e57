// Loading a natural cross-section from the boxes of a window that shows its bank-full figures and
// an overflow split: the section table Text1 .. Text30, roughness Text31, slope Text32, section
// number Text40 and number of sections Text42; bank-full figures in Text43, Text45, Text47 and
// Text49; the split display of main channel and flood plain cleared before every computation.
#pragma once

#include <span>
#include <string_view>

#include "common/form_model/form.h"
#include "core/natural/natural_section.h"
#include "core/natural/status.h"
#include "core/profile/section_preparation.h"
#include "ui/shared/window_base.h"

namespace orvandel::ui {

// The section being worked on and the values read with it.
struct SectionSelection {
  int sectionNumber = 0;      // slot of the current section, 0 to 50
  double typedNumber = 0.0;   // the section number as read, before rounding to its slot
  double sectionCount = 0.0;  // number of sections of the reach
  double roughness = 0.0;     // Manning n, one value for the whole window
};

// Reads the current section into its slot, checks it, counts its rows, builds its derived tables
// and bank-full figures (shown in Zn, Tn, h and Q lleno, under the window's out-of-scale rule),
// then empties the split display. Returns
// false when the section is rejected; the reason is then the caption of `message`.
bool Inicio(WindowBase& window, common::Label& message,
            std::span<natural::NaturalSection, natural::sectionSlots> sections,
            SectionSelection& selection);

// The section boxes as read: count Text42, number Text40, rows Text1 .. Text30, roughness Text31
// and slope Text32.
profile::SectionReading ReadSectionBoxes(const WindowBase& window);

// What a window shows once a section was loaded with `status`: the bank-full figures of an
// accepted section, or the refusal in `message`; then the split display is emptied, after an
// accepted section and after a refusal of the table itself.
void ShowLoadedSection(WindowBase& window, common::Label& message,
                       const natural::NaturalSection& section, natural::Status status);

// Empties the split display: the labels beside the flood-plain inputs and every main-channel and
// flood-plain result box, so that a new computation never shows a stale split.
void Borrar(WindowBase& window);

// The Spanish message of a refusal by the natural-section computations; "" for Ok and for the
// answer that the critical depth lies above the section, which is a mark and not a message.
std::string_view SectionMessage(natural::Status status);

}  // namespace orvandel::ui
