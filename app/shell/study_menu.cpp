#include "app/shell/study_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStatusBar>
#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/plots/plot_window.h"
#include "app/shell/study_dialogs.h"
#include "ui/natural/flood_profiles.h"
#include "ui/natural/standard_step_plot.h"
#include "ui/natural/uncertainty_bands.h"
#include "ui/shared/section_uncertainty.h"
#include "ui/shared/table_export.h"
#include "ui/shared/window_base.h"

namespace orvandel::app {
namespace {

// Work this long, in ms, runs without a progress dialog.
constexpr int kQuietRun_ms = 500;

struct Study {
  QMainWindow& window;
  ui::WindowBase& form;
  ui::StudyPages& pages;
  std::function<PlotWindow*()> openPlot;
};

// A progress dialog that shows itself once the run has taken half a second.
class Progress {
 public:
  Progress(QMainWindow& window, const QString& text, int steps)
      : dialog_(text, QStringLiteral("Cancelar"), 0, steps, &window) {
    dialog_.setObjectName(QStringLiteral("studyProgress"));
    dialog_.setWindowTitle(window.windowTitle());
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(kQuietRun_ms);
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
  }
  // Says `done` steps are behind; false once the user has cancelled. Timers run between the
  // steps even before the dialog shows, but not the user's input to the window.
  bool Step(int done) {
    dialog_.setValue(done);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return !dialog_.wasCanceled();
  }

 private:
  QProgressDialog dialog_;
};

// The CSV written whole, "" when written or when no file was asked for.
std::string WriteCsv(const Study& study, const QString& file, const std::string& bytes) {
  if (file.isEmpty()) return "";
  return ui::SaveWindowExport(study.form, file.toStdString(), bytes);
}

// What the run left to show: the CSV, the plot, the messages and the report's page. The
// messages go first, since a change of the message label drops the window's earlier pages.
void Finish(const Study& study, const QString& file, const std::string& csv,
            std::optional<ui::PlotModel> plot, std::vector<std::string> notes,
            std::vector<std::string> reportLines) {
  const std::string error = WriteCsv(study, file, csv);
  if (!error.empty()) notes.insert(notes.begin(), error);
  std::string message;
  for (const std::string& note : notes) message += (message.empty() ? "" : "; ") + note;
  if (!message.empty()) study.form.ShowMessage(message);
  if (plot) {
    if (PlotWindow* window = study.openPlot(); window != nullptr)
      window->ShowStudy(std::move(*plot));
  }
  if (!reportLines.empty()) {
    ui::StudyPage page{reportLines.front(), {reportLines.begin() + 1, reportLines.end()}};
    study.pages.Keep(std::move(page));
  }
  if (error.empty() && !file.isEmpty())
    study.window.statusBar()->showMessage(QStringLiteral("Escrito %1").arg(file));
}

void RunFloods(const Study& study) {
  const std::optional<ui::ReachScratch> reach = ui::ReachScratchOf(study.form);
  if (!reach) return;
  FloodDialog dialog(&study.window);
  if (dialog.exec() != QDialog::Accepted) return;
  const ui::FloodRequest request = dialog.Request();
  const int count = static_cast<int>(request.values.size());
  Progress progress(study.window, QStringLiteral("Perfiles para varios caudales…"), count);
  std::vector<ui::FloodProfile> profiles;
  for (int i = 0; i < count; ++i) {
    if (!progress.Step(i)) return;
    ui::FloodRequest one = request;
    one.values = {request.values[static_cast<std::size_t>(i)]};
    std::vector<ui::FloodProfile> found = ui::RunFloodProfiles(*reach, one);
    profiles.push_back(std::move(found.front()));
  }
  if (!progress.Step(count)) return;
  std::vector<std::string> stops;
  for (const ui::FloodProfile& profile : profiles) {
    std::string stop = ui::FloodStopText(profile, request.factors);
    if (!stop.empty()) stops.push_back(std::move(stop));
  }
  Finish(study, dialog.CsvFile(), ui::FloodProfilesCsv(*reach, profiles),
         ui::FloodProfilesPlot(*reach, profiles, request.factors), std::move(stops),
         ui::FloodProfilesReport(*reach, profiles, request.factors));
}

void RunBands(const Study& study) {
  const std::optional<ui::ReachScratch> reach = ui::ReachScratchOf(study.form);
  if (!reach) return;
  using profile::UncertainInput;
  std::vector<UncertainInput> offered = {UncertainInput::Roughness, UncertainInput::FloodRoughness,
                                         UncertainInput::Discharge, UncertainInput::StartDepth};
  if (reach->scour) offered.push_back(UncertainInput::GrainDiameter);
  UncertaintyDialog dialog(&study.window, offered);
  if (dialog.exec() != QDialog::Accepted) return;
  const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const profile::UncertaintyInput input =
      ui::UncertaintyInputOf(*reach, dialog.Factors(), dialog.Samples(), dialog.Seed(), threads);
  const std::vector<double> values = profile::SampleFactors(input);
  std::vector<profile::SampleOutcome> out(static_cast<std::size_t>(input.samples));
  // Batches of a hundredth of the samples, each shared among the threads: every sample's result
  // is the same whatever batch or thread ran it.
  const int batch = std::max(4 * threads, input.samples / 100);
  Progress progress(study.window, QStringLiteral("Incertidumbre: muestras del tramo…"),
                    input.samples);
  for (int begin = 0; begin < input.samples; begin += batch) {
    if (!progress.Step(begin)) return;
    profile::RunSamples(input, values, begin, std::min(input.samples, begin + batch), out);
  }
  if (!progress.Step(input.samples)) return;
  const profile::UncertaintyResult result = profile::Summarise(input, out);
  std::vector<std::string> notes;
  if (result.refused > 0) {
    ui::FloodProfile first;
    first.value = 1.0;
    first.result = result.firstRefusal;
    notes.push_back(std::to_string(result.refused) + " de " + std::to_string(result.samples) +
                    " muestras rechazadas; la primera (" + std::to_string(result.firstRefused + 1) +
                    "): " + ui::FloodStopText(first, true));
  }
  Finish(study, dialog.CsvFile(), ui::UncertaintyCsv(*reach, result),
         ui::UncertaintyPlot(*reach, result), std::move(notes),
         ui::UncertaintyReport(*reach, input, result));
}

// A section window's normal depth, each sample the window's request on a copy of it.
void RunSectionBands(const Study& study) {
  std::optional<ui::SectionScratch> scratch = ui::SectionScratchOf(study.form);
  if (!scratch) return;
  if (!scratch->refusal.empty()) {
    study.form.ShowMessage(scratch->refusal);
    return;
  }
  std::vector<profile::UncertainInput> offered;
  for (const auto& [input, box] : scratch->boxes) offered.push_back(input);
  UncertaintyDialog dialog(&study.window, offered);
  if (dialog.exec() != QDialog::Accepted) return;
  const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const ui::SectionUncertaintyInput input{std::move(*scratch), dialog.Factors(), dialog.Samples(),
                                          dialog.Seed(), threads};
  const std::vector<double> values = ui::SectionSampleFactors(input);
  std::vector<ui::SectionSample> out(static_cast<std::size_t>(input.samples));
  const int batch = std::max(4 * threads, input.samples / 100);
  Progress progress(study.window, QStringLiteral("Incertidumbre: muestras de la sección…"),
                    input.samples);
  for (int begin = 0; begin < input.samples; begin += batch) {
    if (!progress.Step(begin)) return;
    ui::RunSectionSamples(input, values, begin, std::min(input.samples, begin + batch), out);
  }
  if (!progress.Step(input.samples)) return;
  const ui::SectionUncertaintyResult result = ui::SummariseSection(input, out);
  std::vector<std::string> notes;
  if (result.refused > 0) {
    notes.push_back(std::to_string(result.refused) + " de " + std::to_string(result.samples) +
                    " muestras rechazadas; la primera (" + std::to_string(result.firstRefused + 1) +
                    "): " + result.firstRefusal);
  }
  Finish(study, dialog.CsvFile(), ui::SectionUncertaintyCsv(result),
         ui::SectionUncertaintyPlot(study.form, result), std::move(notes),
         ui::SectionUncertaintyReport(input, result));
}

}  // namespace

void AddStudyMenu(QMainWindow& window, QMenu& results, common::Form& form, ui::StudyPages& pages,
                  std::function<PlotWindow*()> openPlot) {
  auto* base = dynamic_cast<ui::WindowBase*>(&form);
  if (base == nullptr) return;
  const Study study{window, *base, pages, std::move(openPlot)};
  if (ui::SectionScratchOf(form)) {
    results.addSeparator();
    QAction* bands = results.addAction(QStringLiteral("&Incertidumbre\u2026"));
    bands->setObjectName(QStringLiteral("uncertainty"));
    QObject::connect(bands, &QAction::triggered, &window, [study]() { RunSectionBands(study); });
    return;
  }
  if (!ui::HasStandardStep(form)) return;
  results.addSeparator();
  QAction* floods = results.addAction(QStringLiteral("&Perfiles para varios caudales\u2026"));
  floods->setObjectName(QStringLiteral("floodProfiles"));
  QObject::connect(floods, &QAction::triggered, &window, [study]() { RunFloods(study); });
  QAction* bands = results.addAction(QStringLiteral("&Incertidumbre\u2026"));
  bands->setObjectName(QStringLiteral("uncertainty"));
  QObject::connect(bands, &QAction::triggered, &window, [study]() { RunBands(study); });
}

}  // namespace orvandel::app
