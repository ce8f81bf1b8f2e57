#include "ui/profile_window/profile_window.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/numbers/number.h"
#include "core/profile/march.h"
#include "core/profile/section_preparation.h"
#include "store/binding.h"
#include "ui/natural/natural_display.h"
#include "ui/natural/natural_loading.h"
#include "ui/natural/natural_texts.h"
#include "ui/natural/taken_start.h"
#include "ui/profile_window/profile_window_texts.h"
#include "ui/shared/sample_sheets.h"
#include "ui/shared/table_boxes.h"

namespace orvandel::ui {

using namespace profile_window;
using natural_texts::kCriticalAboveMark;
using natural_texts::kNoFloodPlainFigure;
using natural_texts::kOverflowMessage;

ProfileWindow::ProfileWindow(const ProfileVariant& variant, std::filesystem::path dataDir)
    : WindowBase(std::string(variant.name), std::string(variant.title), ProfileLayout(variant)),
      variant_(variant),
      dataDir_(std::move(dataDir)) {
  BuildControls({{"Command1", [this] { Command1_Click(); }},
                 {"Command2", [this] { Command2_Click(); }},
                 {"Command3", [this] { Command3_Click(); }}});
  BindColumns();
}

ProfileWindow::~ProfileWindow() = default;

// One row of the sheet per cross-section: the section and its reach data, the abscissas and a
// copy of the profile table. The start depth and the two final depths have no column.
void ProfileWindow::BindColumns() {
  binding_ = std::make_unique<store::FormBinding>(
      *this, dataDir_,
      store::SheetBinding{std::string(kWorkbook), std::string(variant_.sheet),
                          std::string(variant_.navigator), BoundColumns(Table()),
                          SampleSheetHeaders()});
  UseBinding(*binding_);
}

// The store shows the first row; the help text and figures; "Perfiles" stays inert until the
// last section has been prepared.
void ProfileWindow::Form_Load() {
  binding_->Open();
  Lbl("Label25").SetCaption(variant_.helpText());
  Picture("Picture1").Show(kInBankFigure);
  Picture("Picture2").Show(kEmblemFigure);
  Button("Command1").SetCaption("");
}

// "(Y?)": prepares the section of the current row for its own discharge. The press on the last
// section of the reach disarms this button and arms "Perfiles", also when the discharge is
// blank; a section refused while it is loaded leaves both buttons as they are.
void ProfileWindow::Command2_Click() {
  if (Inert("Command2")) return;
  const RequestOutcome outcome = RequestSection();
  if (outcome.closesReach) {
    Button("Command2").SetCaption("");
    Button("Command1").SetCaption(kProfileCaption);
  }
}

RequestOutcome ProfileWindow::RequestSection() {
  bool loaded = false;
  bool lastSection = false;
  RequestOutcome outcome = Request([&] {
    plot_.reset();
    // "Yn final" and "Yc final" speak of this press's section: a press that computes none
    // shows none, not those of the section pressed before.
    Box("Text99").SetText("");
    Box("Text100").SetText("");
    profile::SectionReading reading;
    reading.sectionCount = common::ReadNumber(Box("Text61").Text());
    reading.sectionNumber = common::ReadNumber(Box("Text62").Text());
    for (int i = 1; i <= sectionTableRows; ++i) {
      reading.table.elevation[i] = common::ReadNumber(Box(SectionTableZ(i)).Text());
      reading.table.width[i] = common::ReadNumber(Box(SectionTableT(i)).Text());
    }
    reading.table.roughness = common::ReadNumber(Box("Text93").Text());
    reading.table.slope = common::ReadNumber(Box("Text94").Text());
    const double discharge = common::ReadNumber(Box("Text95").Text());
    const natural::FloodPlain plain{common::ReadNumber(Box("Text96").Text()),
                                    common::ReadNumber(Box("Text97").Text())};

    const profile::PreparationResult press =
        profile::PrepareSection(state_, reading, discharge, plain);
    if (!press.loaded) return ShowSectionRefusal(press.status);
    loaded = true;
    lastSection = press.lastSection;
    ShowMessage("");
    runMessageShown_ = false;
    if (press.noDischarge) return RequestEnd::Silent;

    if (press.overflow) {
      ShowMessage(kOverflowMessage);
      Picture("Picture1").Show(kOverflowFigure);
    } else {
      Picture("Picture1").Show(kInBankFigure);
    }
    if (press.status != natural::Status::Ok) return ShowSectionRefusal(press.status);
    if (press.floodPlainCase == natural::FloodPlainCase::WithoutFloodPlain) {
      Picture("Picture1").Show(kNoFloodPlainFigure);
    }
    ShowDepths();
    plot_ = NaturalPlot(ReachSectionFigure(state_, state_.sectionSlot, press.overflow));
    return RequestEnd::Computed;
  });
  outcome.sectionLoaded = loaded;
  outcome.closesReach = lastSection;
  return outcome;
}

// A refused table replaces the flood-plain caption, and stays there, while the message label is
// cleared as by every press that reads a table; any other refusal goes to the message label.
RequestEnd ProfileWindow::ShowSectionRefusal(natural::Status status) {
  if (IsTableMessage(status)) {
    ShowMessage("");
    return RefuseIn(Lbl("Label26"), SectionMessage(status));
  }
  return Refuse(SectionMessage(status));
}

// "Yn final" and "Yc final" of the section just prepared; a section supercritical even full has
// no critical depth inside it.
void ProfileWindow::ShowDepths() {
  const int k = state_.sectionSlot;
  ShowFixed("Text99", state_.sectionDepth[k], "0.00");
  if (profile::CriticalDepthKnown(state_, k)) {
    ShowFixed("Text100", state_.sectionCriticalDepth[k], "0.00");
  } else {
    Box("Text100").SetText(kCriticalAboveMark);
  }
}

// "Perfiles": the profile from the start depth at the last section up to the first one, and the
// profile table.
void ProfileWindow::Command1_Click() {
  if (Inert("Command1")) return;
  RequestProfile();
}

// A run stopped at a section shows why, naming it, with the rows it reached.
RequestOutcome ProfileWindow::RequestProfile() {
  return Request([this] {
    plot_.reset();
    takenStart_.reset();
    Lbl("Label32").SetCaption(kStartDepthCaption);
    const int last = natural::SectionSlot(state_.sectionCount).slot;
    state_.profileDepth[last] = common::ReadNumber(Box("Text98").Text());
    state_.profileLevel[last] = state_.sections[last].elevation[1] + state_.profileDepth[last];
    if (state_.profileDepth[last] == 0.0) return Refuse(kMissingStartDepth);
    // A start below the bed has no water to march: refused as a level outside the section.
    if (!(state_.profileDepth[last] > 0.0)) {
      runMessageShown_ = true;
      return Refuse(RunMessage(profile::Status::DepthOutsideSection, last));
    }
    // Abscissas that fall downstream would make reaches of negative length: no march.
    if (const profile::AbscissaOrder order = TableAbscissaOrder(last); !order.growing) {
      runMessageShown_ = true;
      return Refuse(AbscissaOrderMessage(order));
    }
    ReadReachLengths();

    const profile::MarchResult march = profile::March(state_);
    takenStart_ = TakenStart(state_, last, "Text98", Box("Text98").Text());
    Tabla();
    plot_ = ProfilePlot(state_, abscissas_, std::min(last, profileTableSections), false);
    if (march.status != profile::Status::Ok) {
      runMessageShown_ = true;
      return Refuse(RunMessage(march.status, march.station));
    }
    if (runMessageShown_) {
      ShowMessage("");
      runMessageShown_ = false;
    }
    return RequestEnd::Computed;
  });
}

// Whether the abscissas of the profile table grow downstream over the reach's sections in it.
profile::AbscissaOrder ProfileWindow::TableAbscissaOrder(int last) const {
  std::array<common::MaybeNumber, profileTableSections + 1> abscissas{};
  for (int i = 1; i <= std::min(last, profileTableSections); ++i)
    abscissas[i] = common::ReadNumber(Box(ProfileAbscissaBox(i)).Text());
  return profile::CheckAbscissaOrder(abscissas);
}

// Abscissas of the profile table: the reach lengths between them.
void ProfileWindow::ReadReachLengths() {
  double previous = common::ReadNumber(Box(ProfileAbscissaBox(1)).Text());
  abscissas_ = {};
  abscissas_[1] = previous;
  for (int i = 2; i <= profileTableSections; ++i) {
    const double x = common::ReadNumber(Box(ProfileAbscissaBox(i)).Text());
    state_.reachLength[i] = x - previous;
    abscissas_[i] = x;
    previous = x;
  }
}

// The profile table: types, then levels, then velocities of sections 1 to 15; a level or
// velocity no run or preparation has reached is left empty.
void ProfileWindow::Tabla() {
  for (int i = 1; i <= profileTableSections; ++i) {
    Box(ProfileTypeBox(i)).SetText(profile::ProfileTypeText(state_.profileType[i]));
  }
  for (int i = 1; i <= profileTableSections; ++i) {
    if (state_.levelComputed[i]) {
      ShowFixed(ProfileLevelBox(i), state_.profileLevel[i], "0.00");
    } else {
      Box(ProfileLevelBox(i)).SetText("");
    }
  }
  for (int i = 1; i <= profileTableSections; ++i) {
    if (state_.velocityComputed[i]) {
      ShowFixed(ProfileVelocityBox(i), state_.sectionVelocity[i], "0.00");
    } else {
      Box(ProfileVelocityBox(i)).SetText("");
    }
  }
}

// A request that met a result too large to show drew nothing either.
std::optional<PlotModel> ProfileWindow::Plot() const {
  if (OutOfScale()) return std::nullopt;
  return plot_;
}

// "Salir": ends the program; the record store first writes back the row on screen, so that a
// profile table just computed is not lost.
void ProfileWindow::Command3_Click() {
  End();
}

std::string ProfileWindow::InertReason(std::string_view button) const {
  if (button == "Command2") return std::string(profile_window::kPrepareInert);
  if (button == "Command1") return std::string(profile_window::kProfileInert);
  return WindowBase::InertReason(button);
}

std::vector<TakenInput> ProfileWindow::TakenInputs() const {
  if (!takenStart_ || Find(takenStart_->box)->Text() != takenStart_->text) return {};
  return {*takenStart_};
}

std::vector<natural::CapacityDrop> ProfileWindow::CapacityDrops() const {
  return natural::CapacityDrops(state_.sections[state_.sectionSlot]);
}

}  // namespace orvandel::ui
