// The profile run of the scour-and-profile window ("Perfiles"): the water-surface profile from
// the last section of the reach back to the first, with the mean velocity, water level and
// general scour depth of each section, and the table of the reach.
#include "common/numbers/number.h"
#include "core/natural/section_input.h"
#include "core/profile/abscissa_order.h"
#include "core/profile/general_scour.h"
#include "ui/form3/form3.h"
#include "ui/form3/form3_texts.h"
#include "ui/natural/natural_display.h"
#include "ui/natural/taken_start.h"
#include "ui/shared/profile_plot.h"

namespace orvandel::ui {

using namespace form3;

// "Perfiles", armed once the last section has been computed.
void Form3::Command1_Click() {
  profileRequest_ = true;
  if (Inert("Command1")) return;
  RequestProfile();
}

// Yfinal at the last section, the reach lengths from the stored abscissas, the scour
// preparation, the march, then the table.
RequestOutcome Form3::RequestProfile() {
  return Request([this] {
    profileRequest_ = true;
    plot_.reset();
    takenStart_.reset();
    Picture("Picture1").Show(kProfileFigure);
    const natural::SectionSlotResult count = natural::SectionSlot(state_.sectionCount);
    const double finalDepth = common::ReadNumber(Box("Text121").Text());
    if (finalDepth == 0.0) return RefuseRun(kFinalDepthMissing);
    // A message of an earlier run describes a table this run replaces; "Incluya Y final" stays.
    const std::string& shown = Lbl("Label5").Caption();
    if (!shown.empty() && shown != kFinalDepthMissing) ShowProfileMessage("");
    // Abscissas that fall downstream would make reaches of negative length: no march.
    if (const profile::AbscissaOrder order = profile::CheckAbscissaOrder(
            std::span(state_.sectionAbscissa).first(static_cast<std::size_t>(count.slot) + 1));
        !order.growing)
      return RefuseRun(AbscissaOrderMessage(order));
    state_.profileDepth[count.slot] = finalDepth;
    profile::ReachLengthsFromAbscissas(state_);
    ShowAbscissas();
    PrepareScour();

    const profile::ScourMarchResult result = profile::ScourMarch(state_);
    takenStart_ = TakenStart(state_, count.slot, "Text121", Box("Text121").Text());
    ReportStop(result);
    // A section without computed flow ends the run before the table, as a section never
    // computed gives the march nothing to show.
    if (result.status == profile::Status::SectionNotPrepared ||
        result.status == profile::Status::NoFlowArea)
      return RequestEnd::Refused;
    Tabla();
    ReachAbscissas abscissas{};
    for (int k = 1; k < profile::sectionSlots; ++k) abscissas[k] = state_.sectionAbscissa[k];
    plot_ = ProfilePlot(state_, abscissas, count.slot, true);
    return RequestEnd::Computed;
  });
}

// A request that met a result too large to show drew nothing either.
std::optional<PlotModel> Form3::Plot() const {
  if (OutOfScale()) return std::nullopt;
  return plot_;
}

// The abscissa of every section of the table, as "(Y?)" stored it; empty for a section never
// computed.
void Form3::ShowAbscissas() {
  for (int k = 1; k <= form3TableSections; ++k) {
    Box(ReachAbscissaBox(k)).SetText(common::FormatGeneral(state_.sectionAbscissa[k]));
  }
}

// The grain diameter in millimetres, "Dmm?": a blank or zero entry computes no scour, a negative
// one is refused; either way the scour depths of an earlier run stay.
void Form3::PrepareScour() {
  const double entry = common::ReadNumber(Box("Text122").Text());
  if (profile::PrepareScour(state_, entry) != profile::Status::Ok) {
    RefuseRun(kNegativeGrainDiameter);
  }
}

// Why the run stopped at a section, or why no scour was computed.
void Form3::ReportStop(const profile::ScourMarchResult& result) {
  using profile::Status;
  const StopMessage* stop = nullptr;
  switch (result.status) {
    case Status::Ok:
      break;
    case Status::SectionNotPrepared:
    case Status::NoFlowArea:
    case Status::StationOutOfRange:
      stop = &kNoComputedFlow;
      break;
    case Status::NoCriticalDepth:
      stop = &kNoCriticalDepth;
      break;
    case Status::DepthOutsideSection:
      stop = &kDepthOutsideSection;
      break;
    case Status::FrictionSlopeEqualsBedSlope:
      stop = &kFrictionEqualsBed;
      break;
    case Status::PassCapReached:
      stop = &kPassCap;
      break;
    case Status::SectionCountOutOfRange:
      RefuseRun(kSectionCountOutOfRange);
      return;
    case Status::NegativeGrainDiameter:
    case Status::NoGrainDiameter:
    case Status::ZeroRoughness:
    case Status::NegativeRoughness:
      break;
  }
  if (stop != nullptr) {
    RefuseRun(AtSection(*stop, result.station));
    return;
  }
  if (result.scour == Status::ZeroRoughness) RefuseRun(kScourWithoutRoughness);
  if (result.scour == Status::NegativeRoughness) RefuseRun(kScourWithNegativeRoughness);
}

// Sections 1 to 15: scour depth, water level and mean velocity, each with two decimals; a field
// no run has computed stays empty. Sections 16 to 38 are not written.
void Form3::Tabla() {
  const auto show = [this](const std::string& box, bool computed, double value) {
    if (computed) {
      ShowFixed(box, value, "0.00");
    } else {
      Box(box).SetText("");
    }
  };
  for (int k = 1; k <= form3ResultSections; ++k) {
    show(ReachScourBox(k), state_.scourComputed[k], state_.scourDepth[k]);
    show(ReachLevelBox(k), state_.levelComputed[k], state_.profileLevel[k]);
    show(ReachVelocityBox(k), state_.velocityComputed[k], state_.sectionVelocity[k]);
  }
}

std::vector<TakenInput> Form3::TakenInputs() const {
  if (!takenStart_ || Find(takenStart_->box)->Text() != takenStart_->text) return {};
  return {*takenStart_};
}

std::vector<std::string> Form3::ResultNotes() const {
  std::vector<std::string> notes;
  for (int k = 1; k <= form3ResultSections; ++k) {
    const std::string& shown = Find(ReachScourBox(k))->Text();
    if (shown.empty() || !common::ReadsWhole(shown) || !(common::ReadNumber(shown) < 0.0)) continue;
    notes.push_back(std::string(kNegativeScourNoteSection) + ' ' + std::to_string(k) +
                    ": Ys = " + shown + ' ' + std::string(kNegativeScourNote));
  }
  return notes;
}

void Form3::ShowProfileMessage(std::string_view text) {
  Lbl("Label5").SetCaption(text);
}

}  // namespace orvandel::ui
