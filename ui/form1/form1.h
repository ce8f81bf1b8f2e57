// The uniform-flow window: prismatic channels (trapezoid, rectangle, triangle) with an optional
// bank height and flood-plain strip, and part-full circular conduits. Two section-type buttons
// choose the mode; in each mode "Yn?" gives the normal depth for a discharge and "Q ?" the
// discharge at a depth. The mode lives in the captions of the four action buttons.
#pragma once

#include <optional>
#include <string_view>

#include "core/prismatic/circular.h"
#include "core/prismatic/flood_plain.h"
#include "core/prismatic/prismatic.h"
#include "ui/form1/form1_plot.h"
#include "ui/shared/control_table.h"
#include "ui/shared/plot_model.h"
#include "ui/shared/window_base.h"

namespace orvandel::ui {

// The window's controls, one row each (form1_layout.cpp).
const ControlTable& Form1Layout();

class Form1 : public WindowBase, public PlotSource {
 public:
  Form1();

  // The section and result on screen, drawn; and the rating table of that section.
  std::optional<PlotModel> Plot() const override;
  std::optional<RatingTable> Rating() const override;
  bool Tabulates() const override { return true; }
  // An entry box means its channel quantity until the circular type is chosen, then its pipe
  // quantity, which is a result for all but the diameter.
  ControlRow RowNow(const ControlRow& row) const override;
  // Why a button left without caption does nothing, and what to do.
  std::string InertReason(std::string_view button) const override;

  // The requests of the four action buttons, without their buttons: prismatic "Yn?" (normal
  // depth for the discharge in Text8) and "Q ?" (discharge at the depth in Text9), circular
  // "Yn?" and "Q ?".
  RequestOutcome RequestNormalDepth();
  RequestOutcome RequestDischarge();
  RequestOutcome RequestPipeDepth();
  RequestOutcome RequestPipeDischarge();
  std::string Tooltip(const ControlRow& row) const override;

 private:
  // Handlers.
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();

  // Prismatic procedures.
  void Inicial1();
  void Inicial2();
  void Datos();
  void ShowShapeCaptions();
  bool RefuseNegativeEntries();
  bool RefuseMissingFlowData();
  void ShowBankfull();
  void ShowUnlimitedHeight();
  RequestEnd Trapecio();
  bool ShowCritica(double discharge);

  // Flood-plain procedures.
  bool FloodPlainReady();
  RequestEnd Qdesbord();
  RequestEnd OverbankDischarge();
  RequestEnd Qdesbord3();

  // Circular procedures.
  bool ReadPipe();
  bool ReadPipeEntry(std::string_view box, double& value, std::string_view missing,
                     std::string_view negative);
  void Maximo();
  void SetPipeCaptions();
  RequestEnd Circular();
  RequestEnd Final();
  RequestEnd Clleno();
  RequestEnd Criticac();

  // What the plot draws: kept when a request shows a result, dropped when results are emptied.
  void KeepChannelFigure(std::optional<double> criticalDepth);
  void KeepPipeFigure(double depth);
  // A request with a result out of scale leaves nothing to draw.
  void OutOfScaleRequest() override { figure_.reset(); }

  // The window's one figure.
  common::PictureBox& Picture() const { return WindowBase::Picture("Picture1"); }
  RequestEnd ShowNoConvergence();
  prismatic::PrismaticSection Section() const { return {B_, z_}; }
  prismatic::FloodPlain Plain() const;
  prismatic::Pipe PipeData() const { return {D_, n_, S_}; }

  // Working values, kept while the window is open and never cleared between requests.
  double n_ = 0.0;  // roughness
  double S_ = 0.0;  // slope, m/m
  double B_ = 0.0;  // bottom width, m
  double z_ = 0.0;  // side slope
  double h_ = 0.0;  // bank height, m; 0 for unlimited
  double floodWidth_ = 0.0;
  double floodRoughness_ = 0.0;
  double Q_ = 0.0;   // discharge, m3/s
  double yn_ = 0.0;  // normal depth, m
  prismatic::BankfullResult bankfull_;
  prismatic::CompositeDischarge composite_;

  // Circular mode.
  double D_ = 0.0;  // diameter, m
  prismatic::FullPipe full_;
  double workingDepth_ = 0.0;
  prismatic::PipeSection pipeSection_;
  double Fr_ = 0.0;

  std::optional<ChannelFigure> figure_;
  double criticalDepth_ = 0.0;  // the last critical depth ShowCritica found, m
};

}  // namespace orvandel::ui
