#include <algorithm>
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "cli/batch_commands.h"
#include "cli/flood_output.h"
#include "cli/plot_output.h"
#include "cli/script.h"
#include "cli/standard_step_output.h"
#include "common/numbers/number.h"
#include "common/stop_signals.h"
#include "ui/natural/reach_import.h"
#include "ui/shared/notices.h"
#include "ui/shared/plot_csv.h"
#include "ui/shared/plot_dxf.h"
#include "ui/shared/report_texts.h"
#include "ui/shared/survey_import.h"
#include "ui/shared/table_export.h"

namespace orvandel::cli {
namespace {

bool IsBlankChar(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlankChar(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsBlankChar(s.back())) s.remove_suffix(1);
  return s;
}

bool ReadMove(std::string_view word, common::NavigatorMove& move) {
  if (word == "first") {
    move = common::NavigatorMove::First;
  } else if (word == "previous") {
    move = common::NavigatorMove::Previous;
  } else if (word == "next") {
    move = common::NavigatorMove::Next;
  } else if (word == "last") {
    move = common::NavigatorMove::Last;
  } else {
    return false;
  }
  return true;
}

// Counts the store's reports while the script runs, so that a row the window could not keep as
// it moved, closed or ended shows in the exit status and not only on standard error.
class StoreReports {
 public:
  explicit StoreReports(common::Form& form) : form_(&form), forward_(form.onStoreError) {
    Attach(form);
  }
  ~StoreReports() { form_->onStoreError = forward_; }
  StoreReports(const StoreReports&) = delete;
  StoreReports& operator=(const StoreReports&) = delete;
  int Count() const { return count_; }
  // Counts the reports of a window built afresh in place of the first.
  void Attach(common::Form& form) {
    form_ = &form;
    form_->onStoreError = [this](const std::string& text) {
      ++count_;
      if (forward_) forward_(text);
    };
  }

 private:
  common::Form* form_;
  std::function<void(const std::string&)> forward_;
  int count_ = 0;
};

class Interpreter {
 public:
  Interpreter(common::Form& form, StoreReports& reports, std::ostream& out, std::ostream& err,
              const Reopener& reopen)
      : form_(&form), reports_(reports), out_(out), err_(err), reopen_(reopen) {}

  common::Form& Window() const { return *form_; }

  enum class Outcome { Next, Finished, Failed };

  // One line of the script. TEXT of "type" is taken as it stands; the other commands ignore
  // blanks around their words.
  Outcome Line(std::string_view line) {
    ++lineNumber_;
    // A script saved by a Windows editor may open with a UTF-8 byte-order mark and end its lines
    // in CR LF; neither is part of a command.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (lineNumber_ == 1 && line.starts_with(byteOrderMark))
      line.remove_prefix(byteOrderMark.size());
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = TrimLeft(line);
    if (TrimRight(content).empty() || content.front() == '#') return Outcome::Next;
    const std::size_t blank = content.find(' ');
    const std::string_view command = content.substr(0, blank);
    const std::string_view rest =
        blank == std::string_view::npos ? std::string_view{} : content.substr(blank + 1);
    // The plot and table of a study stand for the plot lines right after it, until any other
    // line (one that changes the window among them).
    if (command != "plot" && command != "dxf" && command != "rating") study_.Forget();
    if (command == "profiles" || command == "uncertainty") return Study(command, rest);
    if (command == "type") return Type(rest);
    if (command == "click") return Click(TrimRight(TrimLeft(rest)));
    if (command == "move") return Move(TrimRight(TrimLeft(rest)));
    if (command == "plot") return Write(PlotOutput::Plot, TrimRight(TrimLeft(rest)));
    if (command == "dxf") return Write(PlotOutput::Dxf, TrimRight(TrimLeft(rest)));
    if (command == "rating") return Write(PlotOutput::Rating, TrimRight(TrimLeft(rest)));
    if (command == "import") return Import(TrimRight(TrimLeft(rest)));
    if (command == "import-reach") return ImportReach(TrimRight(TrimLeft(rest)));
    if (command == "export") return Export(TrimRight(TrimLeft(rest)));
    if (command == "standard-step") return StandardStep(rest);
    if (command == "batch") return Batch(rest);
    if (command == "run-reach") return RunReach(rest);
    const std::string_view extra = TrimRight(rest);
    if (command == "dump" && extra.empty()) {
      out_ << Dump(*form_) << '\n' << std::flush;
      return Outcome::Next;
    }
    if (command == "check" && extra.empty()) {
      out_ << Check(*form_) << '\n' << std::flush;
      return Outcome::Next;
    }
    if (command == "reopen" && extra.empty()) return Reopen();
    if (command == "close" && extra.empty()) {
      form_->Close();
      return Outcome::Finished;
    }
    return Fail("orden desconocida «" + std::string(TrimRight(content)) + "»");
  }

 private:
  Outcome Type(std::string_view rest) {
    const std::size_t blank = rest.find(' ');
    const std::string_view name = rest.substr(0, blank);
    const std::string_view text =
        blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
    common::Control* control = form_->FindIgnoringCase(name);
    if (control == nullptr || control->Kind() != common::ControlKind::TextBox)
      return Fail("no hay casilla «" + std::string(name) + "» en " + form_->Name());
    control->SetText(text);
    WarnUnread(*control);
    return Outcome::Next;
  }

  Outcome Click(std::string_view name) {
    const common::Control* control = form_->FindIgnoringCase(name);
    const bool inert = control != nullptr &&
                       control->Kind() == common::ControlKind::CommandButton &&
                       control->Text().empty();
    const std::string button = control != nullptr ? control->Name() : std::string(name);
    if (control == nullptr || !form_->Click(button))
      return Fail("no hay botón «" + std::string(name) + "» en " + form_->Name());
    if (!form_->Ended()) WarnPress(button, inert);
    // A button that ends the program ends the run at once: no close, no further line.
    return form_->Ended() ? Outcome::Finished : Outcome::Next;
  }

  Outcome Move(std::string_view word) {
    common::NavigatorMove move{};
    if (!ReadMove(word, move)) return Fail("orden desconocida «move " + std::string(word) + "»");
    common::RecordNavigator* navigator = form_->Navigator();
    if (navigator == nullptr) return Fail(form_->Name() + " no tiene registros");
    // A row the store could not keep stays on screen: the lines after this one were written for
    // another row, so the run stops here rather than type them into this one.
    const int before = reports_.Count();
    navigator->Move(move);
    if (reports_.Count() > before)
      return Fail("la fila actual no se pudo guardar y el navegador no se movió");
    return form_->Ended() ? Outcome::Finished : Outcome::Next;
  }

  Outcome Write(PlotOutput what, std::string_view path) {
    if (!path.empty() && StudyWrite(what, path))
      return written_ ? Outcome::Next : Fail(studyError_);
    if (path.empty())
      return Fail(std::string(what == PlotOutput::Plot  ? "«plot»"
                              : what == PlotOutput::Dxf ? "«dxf»"
                                                        : "«rating»") +
                  " necesita un archivo");
    std::string error;
    if (!WritePlotOutput(*form_, what, std::string(path), error)) return Fail(error);
    return Outcome::Next;
  }

  // A survey file into the section table of the current row; a refused one changes nothing.
  Outcome Import(std::string_view path) {
    if (path.empty()) return Fail("import necesita un archivo");
    const ui::SurveyImport result =
        ui::ImportSurveyFile(*form_, std::filesystem::path(path), ui::SurveyRefusal::ToCaller);
    if (!result.imported) return Fail(std::string(path) + ": " + result.message);
    return Outcome::Next;
  }

  // A reach file into rows of the window's sheet, appended or, with --reemplazar, in place of
  // its rows; the message goes to standard error. A refused file writes nothing.
  Outcome ImportReach(std::string_view rest) {
    constexpr std::string_view replace = "--reemplazar";
    const bool replacing = rest.ends_with(replace);
    if (replacing) rest = TrimRight(rest.substr(0, rest.size() - replace.size()));
    if (rest.empty()) return Fail("import-reach necesita un archivo");
    const ui::ReachImport result =
        ui::ImportReachFile(*form_, std::filesystem::path(rest),
                            replacing ? store::NewRows::Replacing : store::NewRows::Appended,
                            ui::SurveyRefusal::ToCaller);
    if (!result.imported) return Fail(std::string(rest) + ": " + result.message);
    // A line a section: each begins as every other message of the driver does.
    std::istringstream lines(result.message);
    for (std::string line; std::getline(lines, line);) err_ << "orvandel-cli: " << line << '\n';
    err_ << std::flush;
    return Outcome::Next;
  }

  // The window's tables as CSV; a file that could not be written is a refused line.
  Outcome Export(std::string_view path) {
    if (path.empty()) return Fail("export necesita un archivo");
    const auto* window = dynamic_cast<const ui::WindowBase*>(form_);
    const std::string error = window != nullptr
                                  ? ui::ExportTables(*window, std::filesystem::path(path))
                                  : std::string(ui::report_texts::kNoTables);
    if (!error.empty()) return Fail(error);
    return Outcome::Next;
  }

  // The reach's profile by the standard step, on a copy of the window's sections.
  Outcome StandardStep(std::string_view rest) {
    StandardStepRequest request;
    std::string error;
    if (!ParseStandardStep(rest, request, error)) return Fail(error);
    if (!WriteStandardStep(*form_, request, err_, error)) return Fail(error);
    return Outcome::Next;
  }

  // "profiles" and "uncertainty", on a copy of the window's reach.
  Outcome Study(std::string_view command, std::string_view rest) {
    std::string error;
    const bool done = command == "profiles" ? RunProfiles(*form_, rest, err_, study_, error)
                                            : RunUncertainty(*form_, rest, err_, study_, error);
    return done ? Outcome::Next : Fail(error);
  }

  // "plot", "dxf" and "rating" right after a study write what the study drew.
  bool StudyWrite(PlotOutput what, std::string_view path) {
    const std::optional<std::string> bytes =
        what == PlotOutput::Rating ? study_.ratingCsv
        : study_.plot ? std::optional(what == PlotOutput::Plot ? ui::PlotCsv(*study_.plot)
                                                               : ui::PlotDxf(*study_.plot))
                      : std::nullopt;
    if (!bytes) return false;
    const auto* window = dynamic_cast<const ui::WindowBase*>(form_);
    studyError_ = window != nullptr ? ui::SaveWindowExport(*window, std::string(path), *bytes)
                                    : ui::SaveExport(std::string(path), *bytes);
    written_ = studyError_.empty();
    return true;
  }

  // One button's request on every row of the workbook, on scratch copies of the window.
  Outcome Batch(std::string_view rest) {
    std::string error;
    if (!RunBatch(*form_, rest, err_, error)) return Fail(error);
    return Outcome::Next;
  }

  // The reach in one step, on the window itself, opened afresh first when "(Y?)" is disarmed.
  Outcome RunReach(std::string_view rest) {
    ui::ReachRunRequest request;
    std::string error;
    if (!ParseRunReach(rest, request, error)) return Fail(error);
    auto* window = dynamic_cast<ui::WindowBase*>(form_);
    if (window == nullptr || !ui::ComputesReach(*window))
      return Fail(form_->Name() + ": " + std::string("no calcula un tramo"));
    request.progress = TerminalProgress(err_, "sección");
    const int before = reports_.Count();
    const ui::ReachRunResult result = ui::RunReach(*window, request, [this]() -> ui::WindowBase* {
      if (Reopen() != Outcome::Next) return nullptr;
      return dynamic_cast<ui::WindowBase*>(form_);
    });
    if (result.end != ui::ReachRunEnd::Done) return Fail("run-reach: " + result.message);
    if (reports_.Count() > before)
      return Fail("run-reach: " + std::string("una fila no se guardó"));
    return form_->Ended() ? Outcome::Finished : Outcome::Next;
  }

  Outcome Fail(const std::string& message) {
    err_ << "orvandel-cli: línea " << lineNumber_ << ": " << message << '\n';
    return Outcome::Failed;
  }

  // The "aviso:" line of an entry typed that does not read whole as a number.
  void WarnUnread(const common::Control& box) {
    const auto* window = dynamic_cast<const ui::WindowBase*>(form_);
    if (window == nullptr || common::ReadsWhole(box.Text())) return;
    const auto unread = window->UnreadInputs();
    if (std::find(unread.begin(), unread.end(), box.Name()) == unread.end()) return;
    err_ << "aviso: " << box.Name() << " «" << box.Text() << "» se lee como "
         << common::FormatGeneral(common::ReadNumber(box.Text())) << '\n';
  }

  // The "aviso:" lines of a press: a button that did nothing, or a request on a section whose
  // capacity falls as the water rises.
  void WarnPress(const std::string& button, bool inert) {
    const auto* window = dynamic_cast<const ui::WindowBase*>(form_);
    if (window == nullptr) return;
    if (inert) {
      err_ << "aviso: línea " << lineNumber_ << ": el botón " << button
           << " no tiene leyenda y no hace nada: " << window->InertReason(button) << '\n';
      return;
    }
    for (const natural::CapacityDrop& drop : window->CapacityDrops())
      err_ << "aviso: línea " << lineNumber_ << ": " << ui::CapacityDropNotice(drop) << '\n';
    // A value the run took in place of the one typed is said as an entry not read whole, in at
    // most 9 significant digits: the depth is the level less the bed, whose last bits are noise.
    for (const ui::TakenInput& taken : window->TakenInputs())
      err_ << "aviso: línea " << lineNumber_ << ": " << taken.box << " «" << taken.text
           << "» se toma como " << ui::RatingNumber(taken.value) << '\n';
  }

  // The window keeps its row as a close does and is built afresh on the same row.
  Outcome Reopen() {
    if (!reopen_) return Fail("esta ventana no se puede reabrir aquí");
    const common::RecordNavigator* navigator = form_->Navigator();
    const int row = navigator != nullptr ? navigator->currentRow : -1;
    const int before = reports_.Count();
    form_->Close();
    if (reports_.Count() > before) return Fail("la fila actual no se pudo guardar al reabrir");
    common::Form* fresh = reopen_();
    if (fresh == nullptr) return Fail("la ventana no se pudo abrir de nuevo");
    form_ = fresh;
    reports_.Attach(*form_);
    if (common::RecordNavigator* again = form_->Navigator(); again != nullptr && row > 0) {
      again->Move(common::NavigatorMove::First);
      for (int k = 0; k < row && again->currentRow < row; ++k)
        again->Move(common::NavigatorMove::Next);
    }
    return form_->Ended() ? Outcome::Finished : Outcome::Next;
  }

  common::Form* form_;
  StoreReports& reports_;
  std::ostream& out_;
  std::ostream& err_;
  const Reopener& reopen_;
  int lineNumber_ = 0;
  StudyMemory study_;
  std::string studyError_;
  bool written_ = false;
};

}  // namespace

std::string Check(const common::Form& form) {
  const auto* window = dynamic_cast<const ui::WindowBase*>(&form);
  const auto list = [](const std::vector<std::string>& names) {
    std::string json = "[";
    for (const std::string& name : names) json += (json.size() > 1 ? "," : "") + JsonString(name);
    return json + "]";
  };
  std::string json = "{\"stale\": ";
  json += list(window != nullptr ? window->StaleResults() : std::vector<std::string>{});
  json += ", \"unread\": {";
  if (window != nullptr) {
    bool first = true;
    for (const std::string& box : window->UnreadInputs()) {
      json += (first ? "" : ", ") + JsonString(box) + ": " +
              JsonString(ui::CsvNumber(common::ReadNumber(window->Box(box).Text())));
      first = false;
    }
    for (const ui::TakenInput& taken : window->TakenInputs()) {
      json += (first ? "" : ", ") + JsonString(taken.box) + ": " +
              JsonString(ui::RatingNumber(taken.value));
      first = false;
    }
  }
  json += "}, \"inert\": ";
  json += list(window != nullptr ? window->InertButtons() : std::vector<std::string>{});
  json += ", \"capacity_drops\": [";
  if (window != nullptr) {
    bool first = true;
    for (const natural::CapacityDrop& drop : window->CapacityDrops()) {
      json += std::string(first ? "" : ", ") + "[" + ui::CsvNumber(drop.lowerElevation) + ", " +
              ui::CsvNumber(drop.upperElevation) + "]";
      first = false;
    }
  }
  return json + "]}";
}

int RunScript(common::Form& form, std::istream& script, std::ostream& out, std::ostream& err,
              const Reopener& reopen) {
  StoreReports reports(form);
  Interpreter interpreter(form, reports, out, err, reopen);
  // The window closes normally however the run ends; a report met meanwhile is a row not kept.
  const auto closing = [&](int status) {
    const int before = reports.Count();
    interpreter.Window().Close();
    return reports.Count() > before ? exitNotSaved : status;
  };
  std::string line;
  while (common::StopSignalReceived() == 0 && std::getline(script, line)) {
    const int before = reports.Count();
    switch (interpreter.Line(line)) {
      case Interpreter::Outcome::Next:
        break;
      case Interpreter::Outcome::Finished:
        // "close" or "Salir" kept the row within the line itself.
        return reports.Count() > before ? exitNotSaved : exitOk;
      case Interpreter::Outcome::Failed:
        // What was typed before the refused line is kept, as a normal close keeps it.
        return closing(exitUsage);
    }
  }
  if (const int signalNumber = common::StopSignalReceived(); signalNumber != 0) {
    return closing(exitSignal + signalNumber);
  }
  return closing(exitOk);
}

}  // namespace orvandel::cli
