// The natural-channel window: one irregular cross-section per worksheet row, discharge from a
// depth ("Q?"), normal depth from a discharge ("Y?"), critical depth, and the split between main
// channel and flood plain when the water leaves the banks.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/natural/natural_section.h"
#include "core/natural/overflow.h"
#include "ui/form5/form5_plot.h"
#include "ui/natural/natural_loading.h"
#include "ui/shared/control_table.h"
#include "ui/shared/plot_model.h"
#include "ui/shared/survey_import.h"
#include "ui/shared/window_base.h"

namespace orvandel::store {
class FormBinding;
}

namespace orvandel::ui {

// Results kept per section number.
struct SectionResults {
  double sectionDepth = 0.0;           // y, m above the bed
  double sectionDischarge = 0.0;       // Q, m3/s
  double sectionTopWidth = 0.0;        // T, m
  double sectionCriticalDepth = 0.0;   // Yc, m above the bed
  double sectionWaterElevation = 0.0;  // Za, m
};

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

 protected:
  void Form_Load() override;

 private:
  void BindColumns();

  // Handlers.
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

  // In-bank window steps; each false when it stopped with a message.
  bool ShowDischargeAtDepth();
  bool ShowDepthForDischarge();
  bool Critica();
  void Resultados();
  void FinishLastSection();

  // Overflow window steps.
  bool StartOverflow(std::string_view figure);
  bool KeepOverflow(const natural::OverflowResult& result);
  void Qdesbord();
  void Qdesbord2();
  void Qdesbord3();

  // What the plot draws: kept when a request shows a result, dropped when the next one starts.
  void KeepNaturalFigure();
  void KeepOverflowFigure();
  // Writes a result into a box with two decimals.
  void Show(std::string_view box, double value) { ShowFixed(box, value, "0.00"); }

  natural::NaturalSection& Section() { return sections_[selection_.sectionNumber]; }
  SectionResults& Results() { return results_[selection_.sectionNumber]; }

  std::filesystem::path dataDir_;
  std::unique_ptr<store::FormBinding> binding_;

  // Working values, kept while the window is open and never cleared between requests.
  std::array<natural::NaturalSection, natural::sectionSlots> sections_{};
  std::array<SectionResults, natural::sectionSlots> results_{};
  SectionSelection selection_;
  double flowArea_ = 0.0;              // m2, at the level of the last result
  double criticalDischarge_ = 0.0;     // m3/s handed to Critica
  bool criticalAboveSection_ = false;  // the last Critica found no depth inside the section
  natural::FloodPlain floodPlain_;     // B and nf as last read
  natural::OverflowResult overflow_;   // the last composite result, for the split display
  std::optional<NaturalFigure> figure_;
  std::optional<ImportedSurvey> survey_;
};

}  // namespace orvandel::ui
