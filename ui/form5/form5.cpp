#include "ui/form5/form5.h"

#include <string>
#include <utility>

#include "common/numbers/number.h"
#include "store/binding.h"
#include "ui/form5/form5_texts.h"
#include "ui/shared/sample_sheets.h"

namespace orvandel::ui {

using namespace form5;

Form5::Form5(std::filesystem::path dataDir)
    : WindowBase("Form5", std::string(kFormCaption), Form5Layout()), dataDir_(std::move(dataDir)) {
  geometry = {0, 0, 12000, 8010};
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

// "Q?": the discharge, and the hydraulic figures, of the depth typed in "Y".
void Form5::Command1_Click() {
  if (Inert("Command1")) return;
  figure_.reset();
  if (!Inicio(*this, Lbl("Label26"), sections_, selection_)) return;
  Button("Command2").SetCaption(kArmedCaption);
  Button("Command1").SetCaption(kDischargeDoneCaption);
  ShowMessage(kIdleMessage);

  const double y = common::ReadNumber(Box("Text55").Text());
  if (y < 0.0) {
    ShowMessage(SectionMessage(natural::Status::NonPositiveDepth));
    return;
  }
  Results().sectionDepth = y;
  if (y == 0.0) return;
  if (y > Section().bankfullHeight) {
    Qdesbord2();
    return;
  }
  Picture("Picture1").Show(kInBankFigure);
  if (!ShowDischargeAtDepth()) return;
  criticalDischarge_ = Results().sectionDischarge;
  if (!Critica()) return;
  Resultados();
  FinishLastSection();
}

// "Y?": the normal depth, and the hydraulic figures, of the discharge typed in "Q". The section
// is reloaded even while the button is inert, so its bank-full figures stay current.
void Form5::Command2_Click() {
  figure_.reset();
  if (!Inicio(*this, Lbl("Label26"), sections_, selection_)) return;
  if (Inert("Command2")) return;
  Button("Command1").SetCaption(kArmedCaption);
  Button("Command2").SetCaption(kDepthDoneCaption);
  ShowMessage(kIdleMessage);

  const double q = common::ReadNumber(Box("Text51").Text());
  if (q < 0.0) {
    ShowMessage(SectionMessage(natural::Status::NonPositiveDischarge));
    return;
  }
  Results().sectionDischarge = q;
  if (q == 0.0) return;
  if (q > Section().bankfullCapacity) {
    Qdesbord();
    return;
  }
  Picture("Picture1").Show(kInBankFigure);
  if (!ShowDepthForDischarge()) return;
  criticalDischarge_ = q;
  if (!Critica()) return;
  Resultados();
  FinishLastSection();
}

// "Salir": ends the program; the record store first writes back the row on screen, so that a
// result just computed is not lost.
void Form5::Command3_Click() {
  End();
}

// An in-bank result for the last section of the reach disarms both buttons for as long as the
// window stays open. The section number is compared as read: only the slot is rounded.
void Form5::FinishLastSection() {
  if (selection_.typedNumber >= selection_.sectionCount) {
    Button("Command1").SetCaption("");
    Button("Command2").SetCaption("");
  }
}

std::string Form5::InertReason(std::string_view button) const {
  if (button == "Command1" || button == "Command2") return std::string(kLastSectionInert);
  return WindowBase::InertReason(button);
}

std::vector<natural::CapacityDrop> Form5::CapacityDrops() const {
  return natural::CapacityDrops(sections_[selection_.sectionNumber]);
}

}  // namespace orvandel::ui
