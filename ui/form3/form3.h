// The scour-and-profile window: the natural-channel computations applied section by section to a
// reach of up to 50 sections, one worksheet row each ("(Y?)"), then the water-surface profile
// from the last section back to the first with the mean velocity, water level and general scour
// depth of every section ("Perfiles").
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/natural/status.h"
#include "core/profile/profile_state.h"
#include "core/profile/scour_march.h"
#include "core/profile/section_preparation.h"
#include "ui/shared/control_table.h"
#include "ui/shared/plot_model.h"
#include "ui/shared/window_base.h"

namespace orvandel::store {
class FormBinding;
}

namespace orvandel::ui {

// Sections of the reach that the window's reach table shows (abscissas), and of them those whose
// level, velocity and scour it fills.
constexpr int form3TableSections = 38;
constexpr int form3ResultSections = 15;

// The box numbers of section k (1 to form3TableSections) in the window's reach table.
struct SectionTableBoxes {
  int abscissa = 0;  // Text number of "Abscisa"
  int level = 0;     // "Za"
  int velocity = 0;  // "V"
  int scour = 0;     // "Ys"
};
SectionTableBoxes Form3TableBoxes(int k);

// The same boxes by name: "Abscisa", "Za", "V" and "Ys" of section k.
inline std::string ReachAbscissaBox(int k) {
  return "Text" + std::to_string(Form3TableBoxes(k).abscissa);
}
inline std::string ReachLevelBox(int k) {
  return "Text" + std::to_string(Form3TableBoxes(k).level);
}
inline std::string ReachVelocityBox(int k) {
  return "Text" + std::to_string(Form3TableBoxes(k).velocity);
}
inline std::string ReachScourBox(int k) {
  return "Text" + std::to_string(Form3TableBoxes(k).scour);
}

// The window's controls, one row each (form3_layout.cpp).
const ControlTable& Form3Layout();

class Form3 : public WindowBase, public PlotSource {
 public:
  // dataDir: the folder onto which the reach's workbook and the figures are mapped; empty for the
  // store's default.
  explicit Form3(std::filesystem::path dataDir);
  ~Form3() override;

  // The working state, for tests and the driver to look at.
  const profile::ProfileState& State() const { return state_; }
  // The binding of its boxes to the reach's sheet, for whole rows brought in (a reach import).
  store::FormBinding& Binding() const { return *binding_; }

  // The section just computed, or the profile and scour of the last run, drawn.
  std::optional<PlotModel> Plot() const override;
  // Why a button left without caption does nothing, and what to do.
  std::string InertReason(std::string_view button) const override;
  std::vector<natural::CapacityDrop> CapacityDrops() const override;
  // The bank-full figures depend on the section alone, not on the discharge or depth given.
  bool DependsOn(std::string_view result, std::string_view input) const override;
  // Yfinal, where the run raised it to just above critical depth.
  std::vector<TakenInput> TakenInputs() const override;
  // A negative scour depth is printed as computed, with what it means.
  std::vector<std::string> ResultNotes() const override;

  // The requests of "(Y?)" and "Perfiles", without their buttons: the section of the current
  // row for its discharge, and the profile and scour of the reach from "Y final".
  RequestOutcome RequestSection();
  RequestOutcome RequestProfile();

 protected:
  void Form_Load() override;
  // A table value out of scale is said where the profile run speaks, in Label5.
  void ShowOutOfScale() override;

 private:
  // Handlers.
  void Command2_Click();
  void Command1_Click();
  void Command3_Click();

  // Section phase ("(Y?)"), form3.cpp.
  bool Inicio();
  RequestEnd Qdesbord(const profile::PreparationResult& press);
  RequestEnd Resultados(const profile::PreparationResult& press);

  // Profile phase ("Perfiles"), form3_profile.cpp.
  void ShowAbscissas();
  void PrepareScour();
  void ReportStop(const profile::ScourMarchResult& result);
  void Tabla();
  void ShowProfileMessage(std::string_view text);
  RequestEnd RefuseRun(std::string_view text) { return RefuseIn(Lbl("Label5"), text); }

  std::filesystem::path dataDir_;
  std::unique_ptr<store::FormBinding> binding_;
  // Working values, kept while the window is open and never cleared between requests.
  profile::ProfileState state_;
  std::optional<PlotModel> plot_;         // of the last request that showed a result
  bool profileRequest_ = false;           // the request under way is "Perfiles"
  std::optional<TakenInput> takenStart_;  // Yfinal as the last run took it, if not as typed
};

}  // namespace orvandel::ui
