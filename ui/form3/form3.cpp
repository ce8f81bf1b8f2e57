#include "ui/form3/form3.h"

#include <string>
#include <utility>

#include "common/numbers/number.h"
#include "core/profile/section_preparation.h"
#include "store/binding.h"
#include "ui/form3/form3_texts.h"
#include "ui/natural/natural_display.h"
#include "ui/natural/natural_loading.h"
#include "ui/shared/profile_plot.h"
#include "ui/shared/sample_sheets.h"
#include "ui/shared/window_texts.h"

namespace orvandel::ui {

using namespace form3;

Form3::Form3(std::filesystem::path dataDir)
    : WindowBase("Form3", std::string(kFormCaption), Form3Layout()), dataDir_(std::move(dataDir)) {
  BuildControls({{"Command2", [this] { Command2_Click(); }},
                 {"Command1", [this] { Command1_Click(); }},
                 {"Command3", [this] { Command3_Click(); }}});
  binding_ = std::make_unique<store::FormBinding>(
      *this, dataDir_,
      store::SheetBinding{std::string(kWorkbook), std::string(kSheet),
                          std::string(kNavigatorCaption), BoundColumns(Table()),
                          SampleSheetHeaders()});
  UseBinding(*binding_);
}

Form3::~Form3() = default;

// The store shows the reach's first row; then the help text, the message and the figure of a
// window in its section phase.
void Form3::Form_Load() {
  binding_->Open();
  Lbl("Label25").SetCaption(HelpText());
  ShowMessage(kIdleMessage);
  Picture("Picture1").Show(kOpeningFigure);
}

// "(Y?)": the section of the current row, its normal and critical depths or its overflow, kept
// for the profile. Once the section phase is over a press only reloads the row's section; the
// last section of the reach ends it and arms "Perfiles".
void Form3::Command2_Click() {
  if (Inert("Command2")) {
    profileRequest_ = false;
    plot_.reset();
    Inicio();
    return;
  }
  const RequestOutcome outcome = RequestSection();
  if (!outcome.sectionLoaded) return;
  Button("Command2").SetCaption(kSectionCaption);
  if (outcome.closesReach) {
    Button("Command2").SetCaption("");
    Button("Command1").SetCaption(kProfileCaption);
  }
}

RequestOutcome Form3::RequestSection() {
  bool loaded = false;
  bool closesReach = false;
  RequestOutcome outcome = Request([&] {
    profileRequest_ = false;
    plot_.reset();
    const profile::PreparationResult press =
        profile::PrepareSection(state_, {.reading = ReadSectionBoxes(*this),
                                         .given = profile::Given::Discharge,
                                         .value = common::ReadNumber(Box("Text51").Text()),
                                         .plain = ReadFloodPlain(*this),
                                         .rules = profile::SectionRules::Reach});
    ShowLoadedSection(*this, Lbl("Label26"), state_.sections[state_.sectionSlot],
                      press.loaded ? natural::Status::Ok : press.status);
    if (!press.loaded) return RequestEnd::Refused;
    loaded = true;
    ShowMessage(kIdleMessage);
    const int k = state_.sectionSlot;
    state_.sectionAbscissa[k] = common::ReadNumber(Box("Text146").Text());
    if (press.noDischarge) return RequestEnd::Silent;
    if (press.overflow) return Qdesbord(press);
    Picture("Picture1").Show(kInBankFigure);
    if (press.step == profile::PreparationStep::Flow) return Refuse(SectionMessage(press.status));
    ShowFixed("Text55", state_.sectionDepth[k], "0.00");
    if (press.step == profile::PreparationStep::Critical)
      return Refuse(SectionMessage(press.status));
    const RequestEnd end = Resultados(press);
    closesReach = profile::IsLastSection(state_);
    return end;
  });
  outcome.sectionLoaded = loaded;
  outcome.closesReach = closesReach;
  return outcome;
}

void Form3::ShowOutOfScale() {
  if (profileRequest_) {
    ShowProfileMessage(kOutOfScaleMessage);
  } else {
    ShowMessage(kOutOfScaleMessage);
  }
}

// "Salir": ends the program; the record store first writes back the row on screen.
void Form3::Command3_Click() {
  End();
}

// The current row's section into its slot, with the natural-channel window's checks; its
// bank-full figures shown, the split display emptied. A section count or number that has no slot
// is refused before anything is stored.
bool Form3::Inicio() {
  const natural::Status status =
      profile::Inicio(state_, ReadSectionBoxes(*this), profile::SectionChecks::Full);
  ShowLoadedSection(*this, Lbl("Label26"), state_.sections[state_.sectionSlot], status);
  return status == natural::Status::Ok;
}

// A discharge above the bank-full capacity: the depth over the flood plain is the section's
// normal depth, its area and velocity those of the composite section; the split is shown.
RequestEnd Form3::Qdesbord(const profile::PreparationResult& press) {
  AnnounceOverflow(*this, kOverflowFigure);
  if (press.status != natural::Status::Ok) return Refuse(SectionMessage(press.status));
  const natural::OverflowResult& result = press.split;
  ShowOverflowDepth(*this, result);
  ShowOverflowSplit(*this, result);
  NaturalFigure figure = ReachSectionFigure(state_, state_.sectionSlot, true);
  figure.yc = result.wholeCritical.status == natural::Status::Ok
                  ? std::optional(result.wholeCritical.yc)
                  : std::nullopt;
  plot_ = NaturalPlot(figure);
  return RequestEnd::Computed;
}

// Critical depth ("Yc>h" when it lies above the section), water level, top width, velocity
// Q(k) / A(k) and Froude number. The uniform-flow velocity is shown only: the section's velocity
// in the reach's table is the one the profile run finds at its profile depth.
RequestEnd Form3::Resultados(const profile::PreparationResult& press) {
  const int k = state_.sectionSlot;
  ShowInBankResults(*this, profile::CriticalDepthKnown(state_, k), state_.sectionCriticalDepth[k],
                    press.figures, state_.sectionTopWidth[k]);
  if (press.figures.status != natural::Status::Ok)
    return Refuse(SectionMessage(press.figures.status));
  plot_ = NaturalPlot(ReachSectionFigure(state_, k, false));
  return RequestEnd::Computed;
}

std::string Form3::InertReason(std::string_view button) const {
  if (button == "Command2") return std::string(kPrepareInert);
  if (button == "Command1") return std::string(kProfileInert);
  return WindowBase::InertReason(button);
}

std::vector<natural::CapacityDrop> Form3::CapacityDrops() const {
  return natural::CapacityDrops(state_.sections[state_.sectionSlot]);
}

bool Form3::DependsOn(std::string_view result, std::string_view input) const {
  const bool bankfull =
      result == "Text43" || result == "Text45" || result == "Text47" || result == "Text49";
  return !(bankfull && (input == "Text51" || input == "Text55"));
}

}  // namespace orvandel::ui
