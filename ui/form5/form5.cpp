#include "ui/form5/form5.h"

#include <string>
#include <utility>

#include "common/numbers/number.h"
#include "store/binding.h"
#include "ui/form5/form5_texts.h"
#include "ui/natural/natural_display.h"
#include "ui/natural/natural_loading.h"
#include "ui/shared/sample_sheets.h"

namespace orvandel::ui {

using namespace form5;

Form5::Form5(std::filesystem::path dataDir)
    : WindowBase("Form5", std::string(kFormCaption), Form5Layout()), dataDir_(std::move(dataDir)) {
  BuildControls({{"Command1", [this] { Command1_Click(); }},
                 {"Command2", [this] { Command2_Click(); }},
                 {"Command3", [this] { Command3_Click(); }}});
  BindColumns();
}

Form5::~Form5() = default;

// One row of the sheet per cross-section: its table, roughness and slope, flood plain, bank-full
// figures and results. The four split boxes of water level, main-channel depth and flood-plain
// width have no column.
void Form5::BindColumns() {
  binding_ = std::make_unique<store::FormBinding>(
      *this, dataDir_,
      store::SheetBinding{std::string(kWorkbook), std::string(kSheet),
                          std::string(kNavigatorCaption), BoundColumns(Table()),
                          SampleSheetHeaders()});
  UseBinding(*binding_);
}

// The store shows the first row; then the buttons, message, help text and figures of a window
// that has computed nothing yet.
void Form5::Form_Load() {
  binding_->Open();
  Button("Command1").SetCaption(kDischargeCaption);
  Button("Command2").SetCaption(kDepthCaption);
  ShowMessage(kIdleMessage);
  Lbl("Label25").SetCaption(HelpText());
  Picture("Picture1").Show(kInBankFigure);
  Picture("Picture2").Show(kEmblemFigure);
  Lbl("Label20").SetCaption("");
  Lbl("Label21").SetCaption("");
}

// "Q?": the discharge, and the hydraulic figures, of the depth typed in "Y". Once the section is
// accepted the captions record the request; an in-bank result for the last section of the reach
// disarms both buttons for as long as the window stays open.
void Form5::Command1_Click() {
  if (Inert("Command1")) return;
  const RequestOutcome outcome = RequestDischarge();
  if (!outcome.sectionLoaded) return;
  Button("Command2").SetCaption(kArmedCaption);
  Button("Command1").SetCaption(kDischargeDoneCaption);
  if (outcome.closesReach) {
    Button("Command1").SetCaption("");
    Button("Command2").SetCaption("");
  }
}

// "Y?": the normal depth, and the hydraulic figures, of the discharge typed in "Q". The section
// is reloaded even while the button is inert, so its bank-full figures stay current.
void Form5::Command2_Click() {
  if (Inert("Command2")) {
    figure_.reset();
    LoadSection();
    return;
  }
  const RequestOutcome outcome = RequestDepth();
  if (!outcome.sectionLoaded) return;
  Button("Command1").SetCaption(kArmedCaption);
  Button("Command2").SetCaption(kDepthDoneCaption);
  if (outcome.closesReach) {
    Button("Command1").SetCaption("");
    Button("Command2").SetCaption("");
  }
}

// "Salir": ends the program; the record store first writes back the row on screen, so that a
// result just computed is not lost.
void Form5::Command3_Click() {
  End();
}

RequestOutcome Form5::RequestDischarge() {
  return Prepare(profile::Given::Depth);
}

RequestOutcome Form5::RequestDepth() {
  return Prepare(profile::Given::Discharge);
}

bool Form5::LoadSection() {
  const natural::Status status =
      profile::Inicio(state_, ReadSectionBoxes(*this), profile::SectionChecks::Single);
  ShowLoadedSection(*this, Lbl("Label26"), state_.sections[state_.sectionSlot], status);
  return status == natural::Status::Ok;
}

// The section is loaded (its bank-full figures shown, the split display emptied, or its
// refusal said), then the value given is checked and computed in the banks or over the flood
// plain. A zero value ends the request with nothing more shown.
RequestOutcome Form5::Prepare(profile::Given given) {
  bool loaded = false;
  bool closesReach = false;
  RequestOutcome outcome = Request([&] {
    figure_.reset();
    const bool byDischarge = given == profile::Given::Discharge;
    floodPlain_ = ReadFloodPlain(*this);
    const profile::PreparationResult press = profile::PrepareSection(
        state_, {.reading = ReadSectionBoxes(*this),
                 .given = given,
                 .value = common::ReadNumber(Box(byDischarge ? "Text51" : "Text55").Text()),
                 .plain = floodPlain_,
                 .rules = profile::SectionRules::Single});
    ShowLoadedSection(*this, Lbl("Label26"), state_.sections[state_.sectionSlot],
                      press.loaded ? natural::Status::Ok : press.status);
    if (!press.loaded) return RequestEnd::Refused;
    loaded = true;
    ShowMessage(kIdleMessage);
    if (press.step == profile::PreparationStep::Entry && press.status != natural::Status::Ok)
      return Refuse(SectionMessage(press.status));
    if (press.noDischarge) return RequestEnd::Silent;
    if (press.overflow) return ShowOverflow(press, given);
    const RequestEnd end = ShowInBank(press, given);
    closesReach = press.step >= profile::PreparationStep::Figures && press.lastSection;
    return end;
  });
  outcome.sectionLoaded = loaded;
  outcome.closesReach = closesReach;
  return outcome;
}

std::string Form5::InertReason(std::string_view button) const {
  if (button == "Command1" || button == "Command2") return std::string(kLastSectionInert);
  return WindowBase::InertReason(button);
}

std::vector<natural::CapacityDrop> Form5::CapacityDrops() const {
  return natural::CapacityDrops(state_.sections[state_.sectionSlot]);
}

bool Form5::DependsOn(std::string_view result, std::string_view input) const {
  const bool bankfull =
      result == "Text43" || result == "Text45" || result == "Text47" || result == "Text49";
  return !(bankfull && (input == "Text51" || input == "Text55"));
}

}  // namespace orvandel::ui
