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
  geometry = {0, 0, 15960, 9720};
  BuildControls({{"Command2", [this] { Command2_Click(); }},
                 {"Command1", [this] { Command1_Click(); }},
                 {"Command3", [this] { Command3_Click(); }}});
  binding_ = std::make_unique<store::FormBinding>(
      *this, dataDir_,
      store::SheetBinding{std::string(kWorkbook), std::string(kSheet),
                          std::string(kNavigatorCaption), BoundColumns(Table()),
                          SampleSheetHeaders()});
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
// for the profile. Once the section phase is over a press only reloads the row's section.
void Form3::Command2_Click() {
  profileRequest_ = false;
  plot_.reset();
  if (!Inicio()) return;
  if (Inert("Command2")) return;
  Button("Command2").SetCaption(kSectionCaption);
  ShowMessage(kIdleMessage);

  const int k = state_.sectionSlot;
  state_.sectionDischarge[k] = common::ReadNumber(Box("Text51").Text());
  state_.sectionAbscissa[k] = common::ReadNumber(Box("Text146").Text());
  const double q = state_.sectionDischarge[k];
  if (q == 0.0) return;
  if (q > state_.sections[k].bankfullCapacity) {
    Qdesbord();
    return;
  }
  Picture("Picture1").Show(kInBankFigure);
  if (!NormalDepth()) return;
  state_.criticalDischarge = q;
  const natural::Status critical = profile::Critica(state_);
  if (critical != natural::Status::Ok && critical != natural::Status::NoCriticalDepthInSection) {
    ShowMessage(SectionMessage(critical));
    return;
  }
  Resultados();
  if (profile::IsLastSection(state_)) {
    Button("Command2").SetCaption("");
    Button("Command1").SetCaption(kProfileCaption);
  }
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

// A discharge above the bank-full capacity: the depth over the flood plain becomes the
// section's normal depth, its area and velocity those of the composite section.
void Form3::Qdesbord() {
  AnnounceOverflow(*this, kOverflowFigure);
  const natural::OverflowResult result =
      profile::Qdesbord(state_, ReadFloodPlain(*this), profile::SectionChecks::Full);
  if (result.status != natural::Status::Ok) {
    ShowMessage(SectionMessage(result.status));
    return;
  }
  state_.sectionWaterElevation[state_.sectionSlot] = result.waterElevation;
  ShowOverflowDepth(*this, result);
  ShowOverflowSplit(*this, result);
  NaturalFigure figure = ReachSectionFigure(state_, state_.sectionSlot, true);
  figure.yc = result.wholeCritical.status == natural::Status::Ok
                  ? std::optional(result.wholeCritical.yc)
                  : std::nullopt;
  plot_ = NaturalPlot(figure);
}

// The in-bank normal depth of the section's discharge, shown in "Y".
bool Form3::NormalDepth() {
  const natural::Status status = profile::DepthForDischarge(state_);
  if (status != natural::Status::Ok) {
    ShowMessage(SectionMessage(status));
    return false;
  }
  ShowFixed("Text55", state_.sectionDepth[state_.sectionSlot], "0.00");
  return true;
}

// Critical depth ("Yc>h" when it lies above the section), water level, top width, velocity
// Q(k) / A(k) and Froude number. The uniform-flow velocity is shown only: the section's velocity
// in the reach's table is the one the profile run finds at its profile depth.
void Form3::Resultados() {
  const int k = state_.sectionSlot;
  const double profileVelocity = state_.sectionVelocity[k];
  const bool profileVelocityComputed = state_.velocityComputed[k];
  const natural::FlowFigures figures = profile::Resultados(state_);
  state_.sectionVelocity[k] = profileVelocity;
  state_.velocityComputed[k] = profileVelocityComputed;
  ShowInBankResults(*this, profile::CriticalDepthKnown(state_, k), state_.sectionCriticalDepth[k],
                    figures, state_.sectionTopWidth[k]);
  if (figures.status != natural::Status::Ok) {
    ShowMessage(SectionMessage(figures.status));
    return;
  }
  plot_ = NaturalPlot(ReachSectionFigure(state_, k, false));
}

std::string Form3::InertReason(std::string_view button) const {
  if (button == "Command2") return std::string(kPrepareInert);
  if (button == "Command1") return std::string(kProfileInert);
  return WindowBase::InertReason(button);
}

std::vector<natural::CapacityDrop> Form3::CapacityDrops() const {
  return natural::CapacityDrops(state_.sections[state_.sectionSlot]);
}

}  // namespace orvandel::ui
