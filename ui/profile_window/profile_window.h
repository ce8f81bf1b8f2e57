// The longitudinal-profile windows: each cross-section of a reach, one worksheet row each, is
// prepared with its own discharge by "(Y?)" (normal depth inside the banks or overflow depth over
// the flood plain, and critical depth); the last section arms "Perfiles", which marches the
// water-surface profile upstream from a start depth by the direct step method and fills the
// profile table (curve type, water level and mean velocity per section). The river window Form2
// and the canal window Form4 are one implementation; what differs is a ProfileVariant.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/natural/status.h"
#include "core/profile/abscissa_order.h"
#include "core/profile/profile_state.h"
#include "ui/shared/control_table.h"
#include "ui/shared/plot_model.h"
#include "ui/shared/profile_plot.h"
#include "ui/shared/window_base.h"

namespace orvandel::store {
class FormBinding;
}

namespace orvandel::ui {

// What tells the two profile windows apart.
struct ProfileVariant {
  std::string_view name;         // "Form2"
  std::string_view title;        // window title
  std::string (*helpText)();     // caption of Label25
  int helpHeight = 0;            // height of Label25, twips
  std::string_view sheet;        // worksheet of the reach, "Persecc$"
  std::string_view navigator;    // caption of Data1
  std::string_view slopeColumn;  // column of the bed slope box Text94
  // Every control moves this far left and, but the message label Label31, this far up, twips.
  int shiftLeft = 0;
  int shiftUp = 0;
};

const ProfileVariant& Form2Variant();
const ProfileVariant& Form4Variant();

// The controls of a profile window, one table per variant, built once.
const ControlTable& ProfileLayout(const ProfileVariant& variant);

class ProfileWindow : public WindowBase, public PlotSource {
 public:
  // dataDir: the folder onto which "C:\Programas\Datos\Rios.xls" and the figures are mapped;
  // empty for the store's default.
  ProfileWindow(const ProfileVariant& variant, std::filesystem::path dataDir);
  ~ProfileWindow() override;

  // The working state, for tests and the benchmark of whole reaches.
  const profile::ProfileState& State() const { return state_; }
  // The binding of its boxes to the reach's sheet, for whole rows brought in (a reach import).
  store::FormBinding& Binding() const { return *binding_; }

  // The section just prepared, or the profile of the last run, drawn.
  std::optional<PlotModel> Plot() const override;
  // Why a button left without caption does nothing, and what to do.
  std::string InertReason(std::string_view button) const override;
  std::vector<natural::CapacityDrop> CapacityDrops() const override;
  // The start depth, where the run raised it to just above critical depth.
  std::vector<TakenInput> TakenInputs() const override;

  // The requests of "(Y?)" and "Perfiles", without their buttons: the section of the current
  // row prepared for its own discharge, and the profile from the start depth.
  RequestOutcome RequestSection();
  RequestOutcome RequestProfile();

 protected:
  void Form_Load() override;

 private:
  void BindColumns();

  // Handlers, in the order the user meets them.
  void Command2_Click();
  void Command1_Click();
  void Command3_Click();

  // Private procedures of the preparation and of the run.
  RequestEnd ShowSectionRefusal(natural::Status status);
  void ShowDepths();
  profile::AbscissaOrder TableAbscissaOrder(int last) const;
  void ReadReachLengths();
  void Tabla();

  const ProfileVariant& variant_;
  std::filesystem::path dataDir_;
  std::unique_ptr<store::FormBinding> binding_;
  profile::ProfileState state_;
  bool runMessageShown_ = false;          // Label31 holds why the last run stopped
  ReachAbscissas abscissas_{};            // as the last run read them
  std::optional<PlotModel> plot_;         // of the last request that showed a result
  std::optional<TakenInput> takenStart_;  // the start depth the last run took, if not the typed
};

class Form2 : public ProfileWindow {
 public:
  explicit Form2(std::filesystem::path dataDir)
      : ProfileWindow(Form2Variant(), std::move(dataDir)) {}
};

class Form4 : public ProfileWindow {
 public:
  explicit Form4(std::filesystem::path dataDir)
      : ProfileWindow(Form4Variant(), std::move(dataDir)) {}
};

}  // namespace orvandel::ui
