// The natural-channel window: one irregular cross-section per worksheet row, discharge from a
// depth ("Q?"), normal depth from a discharge ("Y?"), critical depth, and the split between main
// channel and flood plain when the water leaves the banks.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/natural/natural_section.h"
#include "core/natural/overflow.h"
#include "core/profile/profile_state.h"
#include "core/profile/section_preparation.h"
#include "ui/form5/form5_plot.h"
#include "ui/shared/control_table.h"
#include "ui/shared/plot_model.h"
#include "ui/shared/survey_import.h"
#include "ui/shared/window_base.h"

namespace orvandel::store {
class FormBinding;
}

namespace orvandel::ui {

// The window's controls, one row each (form5_layout.cpp).
const ControlTable& Form5Layout();

class Form5 : public WindowBase, public PlotSource, public SurveyHolder {
 public:
  // dataDir: the folder holding "rios.xls" and the figures; empty for the store's default.
  explicit Form5(std::filesystem::path dataDir);
  ~Form5() override;

  // The section and result on screen, drawn; and the rating table of that section.
  std::optional<PlotModel> Plot() const override;
  std::optional<RatingTable> Rating() const override;
  bool Tabulates() const override { return true; }
  // The survey last imported, shown on the plot while the table holds it.
  void KeepSurvey(ImportedSurvey survey) override { survey_ = std::move(survey); }
  // Why a button left without caption does nothing, and what to do.
  std::string InertReason(std::string_view button) const override;
  std::vector<natural::CapacityDrop> CapacityDrops() const override;
  // The bank-full figures depend on the section alone, not on the discharge or depth given.
  bool DependsOn(std::string_view result, std::string_view input) const override;

  // The requests of "Q?" and "Y?", without their buttons: the section of the current row and
  // the discharge at the depth typed in "Y", or the normal depth of the discharge typed in "Q".
  RequestOutcome RequestDischarge();
  RequestOutcome RequestDepth();

  // The working state, for tests and batches to look at.
  const profile::ProfileState& State() const { return state_; }

 protected:
  void Form_Load() override;

 private:
  void BindColumns();

  // Handlers.
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

  // One request: the section of the current row prepared for the value given, then shown.
  RequestOutcome Prepare(profile::Given given);
  // The section of the current row loaded and checked alone, as "Y?" does while inert.
  bool LoadSection();
  RequestEnd ShowInBank(const profile::PreparationResult& press, profile::Given given);
  RequestEnd ShowOverflow(const profile::PreparationResult& press, profile::Given given);

  // What the plot draws: kept when a request shows a result, dropped when the next one starts.
  void KeepNaturalFigure();
  void KeepOverflowFigure();
  // Writes a result into a box with two decimals.
  void Show(std::string_view box, double value) { ShowFixed(box, value, "0.00"); }

  std::filesystem::path dataDir_;
  std::unique_ptr<store::FormBinding> binding_;

  // Working values, kept while the window is open and never cleared between requests: the
  // sections and their results per section number, as the profile windows keep them.
  profile::ProfileState state_;
  natural::FloodPlain floodPlain_;    // B and nf as last read
  natural::OverflowResult overflow_;  // the last composite result, for the split display
  std::optional<NaturalFigure> figure_;
  std::optional<ImportedSurvey> survey_;
};

}  // namespace orvandel::ui
