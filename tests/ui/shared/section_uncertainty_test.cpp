// The uncertainty of a section window's normal depth: every sample the window's own request on a
// scratch copy, seeded and the same whatever the threads, following the hydraulics of a very
// wide channel (normal depth as n^0.6), the refused samples counted, the window left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/numbers/number.h"
#include "tests/store/store_test_support.h"
#include "ui/form1/form1.h"
#include "ui/form5/form5.h"
#include "ui/shared/section_uncertainty.h"

namespace orvandel::ui {
namespace {

using profile::DistributionKind;
using profile::UncertainInput;

std::vector<std::string> Texts(const common::Form& form) {
  std::vector<std::string> texts;
  for (const common::Control* control : form.Controls()) texts.push_back(control->Text());
  return texts;
}

// A rectangular channel `width` m wide on S = 0.001 with n = 0.02, carrying Q; banks `bank` m
// high (0: unlimited).
void Rectangle(Form1& window, const char* width, const char* discharge, const char* bank = "") {
  window.Button("Command1").Click();
  for (const auto& [box, text] : {std::pair{"Text1", "0.02"},
                                  {"Text2", "0.001"},
                                  {"Text3", width},
                                  {"Text4", "0"},
                                  {"Text5", bank},
                                  {"Text8", discharge}})
    window.Box(box).SetText(text);
}

SectionUncertaintyInput Study(const common::Form& window,
                              std::vector<profile::UncertainFactor> factors, int samples,
                              int threads = 4) {
  std::optional<SectionScratch> scratch = SectionScratchOf(window);
  EXPECT_TRUE(scratch.has_value());
  return {*scratch, std::move(factors), samples, 11, threads};
}

TEST(SectionUncertainty, WideChannelsNormalDepthGoesAsTheRoughnessToThePowerSixTenths) {
  Form1 window;
  Rectangle(window, "1000", "500");
  const std::vector<std::string> before = Texts(window);
  const profile::Distribution lognormal{DistributionKind::Lognormal, 1.0, 1.0, 1.4};
  const SectionUncertaintyInput input =
      Study(window, {{UncertainInput::Roughness, lognormal}}, 10000);
  const std::vector<double> factors = SectionSampleFactors(input);
  std::vector<SectionSample> out(input.samples);
  RunSectionSamples(input, factors, 0, input.samples, out);
  double sumN = 0, sumY = 0, sumN2 = 0, sumY2 = 0;
  for (int i = 0; i < input.samples; ++i) {
    ASSERT_FALSE(out[i].refused) << out[i].message;
    const double ln = std::log(factors[i]), ly = std::log(out[i].depth);
    sumN += ln, sumY += ly, sumN2 += ln * ln, sumY2 += ly * ly;
  }
  const double n = input.samples;
  const double sdN = std::sqrt(sumN2 / n - sumN * sumN / n / n);
  const double sdY = std::sqrt(sumY2 / n - sumY * sumY / n / n);
  EXPECT_NEAR(sdY / sdN, 0.6, 0.6 * 0.02);
  EXPECT_EQ(Texts(window), before);  // the window's boxes as they were

  // A monotone input maps its percentiles through: P50 is the window's own run at the median n.
  const SectionUncertaintyResult result = SummariseSection(input, out);
  window.RequestNormalDepth();
  EXPECT_EQ(common::FormatFixed(result.yn50, "0.00"), window.Box("Text9").Text());
  EXPECT_EQ(result.p50, result.yn50);  // a window without bed elevation: the level is the depth
}

TEST(SectionUncertainty, SameSeedSameBytesWhateverTheThreadsAndADegenerateStudyIsTheSingleRun) {
  store::TempFolder folder;
  Form5 window(folder.path());
  window.Load();
  window.Box("Text51").SetText("10");
  const std::vector<profile::UncertainFactor> factors = {
      {UncertainInput::Roughness, {DistributionKind::Uniform, 0.8, 0.8, 1.2}},
      {UncertainInput::Discharge, {DistributionKind::Triangular, 0.7, 1.0, 1.3}}};
  const std::string one =
      SectionUncertaintyCsv(RunSectionUncertainty(Study(window, factors, 300, 1)));
  const std::string four =
      SectionUncertaintyCsv(RunSectionUncertainty(Study(window, factors, 300, 4)));
  EXPECT_EQ(one, four);
  EXPECT_NE(one.find("\n1,,"), std::string::npos) << one;
  // Asking for far more threads than samples starts no more than the study's cap, same bytes.
  EXPECT_EQ(SectionUncertaintyCsv(RunSectionUncertainty(Study(window, factors, 300, 1'000'000))),
            one);

  const SectionUncertaintyResult fixed = RunSectionUncertainty(
      Study(window, {{UncertainInput::Roughness, {DistributionKind::Uniform, 1, 1, 1}}}, 50));
  const RequestOutcome single = window.RequestDepth();
  ASSERT_TRUE(single.Computed());
  EXPECT_EQ(fixed.refused, 0);
  EXPECT_EQ(fixed.yn05, single.Result("Text55")->value);
  EXPECT_EQ(fixed.yn95, single.Result("Text55")->value);
  EXPECT_EQ(fixed.p50, single.Result("Text53")->value);
}

// The band is drawn over the window's own drawing of its section, across it, with the median.
TEST(SectionUncertainty, ThePlotShadesTheBandOverTheWindowsOwnSection) {
  store::TempFolder folder;
  Form5 window(folder.path());
  window.Load();
  window.Box("Text51").SetText("10");
  const std::vector<profile::UncertainFactor> factors = {
      {UncertainInput::Roughness, {DistributionKind::Uniform, 0.8, 0.8, 1.2}}};
  const SectionUncertaintyResult before = RunSectionUncertainty(Study(window, factors, 100));
  EXPECT_FALSE(SectionUncertaintyPlot(window, before).has_value());  // the window drew nothing

  ASSERT_TRUE(window.RequestDepth().Computed());
  const SectionUncertaintyResult result = RunSectionUncertainty(Study(window, factors, 100));
  const std::optional<PlotModel> plot = SectionUncertaintyPlot(window, result);
  ASSERT_TRUE(plot.has_value());
  const auto named = [&](const std::string& name) -> const PlotSeries* {
    for (const PlotSeries& s : plot->series)
      if (s.name == name) return &s;
    return nullptr;
  };
  ASSERT_NE(named("seccion"), nullptr);
  const PlotSeries* band = named("banda");
  const PlotSeries* median = named("mediana");
  ASSERT_NE(band, nullptr);
  ASSERT_NE(median, nullptr);
  ASSERT_EQ(band->points.size(), 4u);
  EXPECT_EQ(band->points[0].y, result.p05);
  EXPECT_EQ(band->points[2].y, result.p95);
  EXPECT_LT(result.p05, result.p95);
  ASSERT_EQ(median->points.size(), 2u);
  EXPECT_EQ(median->points[0].y, result.p50);
}

TEST(SectionUncertainty, SamplesTheRequestRefusesAreCountedWithTheFirstReason) {
  // Banks 1 m high and no flood plain: the larger discharges overflow and are refused.
  Form1 window;
  Rectangle(window, "4", "6", "1");
  const SectionUncertaintyResult result = RunSectionUncertainty(Study(
      window, {{UncertainInput::Discharge, {DistributionKind::Uniform, 0.5, 0.5, 3.0}}}, 200));
  EXPECT_GT(result.refused, 0);
  EXPECT_LT(result.refused, 200);
  EXPECT_EQ(result.count + result.refused, 200);
  EXPECT_FALSE(result.firstRefusal.empty());
  EXPECT_GE(result.firstRefused, 0);
  const std::vector<std::string> report = SectionUncertaintyReport(
      Study(window, {{UncertainInput::Discharge, {DistributionKind::Uniform, 0.5, 0.5, 3.0}}}, 200),
      result);
  EXPECT_EQ(report.at(1), "Factor de caudal: uniforme:0.5:3");
  EXPECT_EQ(report.at(2).rfind("Semilla 11, 200 muestras", 0), 0u) << report.at(2);
}

TEST(SectionUncertainty, AWindowWithoutTheChannelTypeChosenCannotRunIt) {
  Form1 window;
  const std::optional<SectionScratch> scratch = SectionScratchOf(window);
  ASSERT_TRUE(scratch.has_value());
  EXPECT_FALSE(scratch->refusal.empty());
}

}  // namespace
}  // namespace orvandel::ui
