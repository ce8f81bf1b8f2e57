// Garbage sessions: every window runs a few hundred scripts of random lines with hostile texts
// (huge numbers, NaN, commas, control characters, very long texts, files that cannot be written,
// the windows' own workbooks as outputs, the commands over a reach or every row with arguments
// out of every range) on the sample workbooks of its own data folder. However each run ends, it
// ends with a status the driver documents, says nothing on standard error that is not a Spanish
// message of the suite, and leaves a workbook that still opens. The scripts come from a fixed seed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/script.h"
#include "common/numbers/number.h"
#include "store/locations.h"
#include "store/record_store.h"
#include "store/store_texts.h"
#include "tests/store/store_test_support.h"
#include "ui/shared/windows.h"

namespace orvandel::cli {
namespace {

namespace fs = std::filesystem;

// Words of the system's or the C library's English messages, which a message of the suite never
// holds (the hostile texts are made without them).
const char* const kEnglish[] = {"error:",    "failed",    "cannot",    "invalid", "exception",
                                "terminate", "std::",     "Assertion", "No such", "denied",
                                "directory", "not found", "unknown",   "Unknown", "the "};

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t k = 0; k < times; ++k) text += piece;
  return text;
}

const std::vector<std::string>& HostileTexts() {
  static const std::vector<std::string> texts = {"",
                                                 " ",
                                                 "\t",
                                                 "0",
                                                 "-0",
                                                 "1e308",
                                                 "-1e308",
                                                 "1e309",
                                                 "1e-320",
                                                 "nan",
                                                 "NaN",
                                                 "-inf",
                                                 "inf",
                                                 "1,5",
                                                 "1,,5",
                                                 ",",
                                                 "0,001",
                                                 "1.5.5",
                                                 "99999999999999999999999999999",
                                                 "0.0000000000000001",
                                                 "2e",
                                                 "--3",
                                                 "+5",
                                                 "=1+1",
                                                 "@A1",
                                                 "\x01\x02",
                                                 "\x7f",
                                                 "a\rb",
                                                 "\xC3",
                                                 "\xEF\xBB\xBF=2",
                                                 "\xC2\xA0-1",
                                                 "\xE2\x80\x8B+1",
                                                 "\"x\"",
                                                 "\\",
                                                 "_x000D_",
                                                 "<c r=\"A1\"/>",
                                                 "&amp;",
                                                 "ñ´¨",
                                                 Repeat("9", 5000),
                                                 Repeat("x,", 10000),
                                                 Repeat("\x01", 300)};
  return texts;
}

// Every section of a reach window's sample workbook prepared with "(Y?)", from the first.
constexpr const char* kEverySection =
    "click Command2\nmove next\nclick Command2\nmove next\nclick Command2\nmove next\n"
    "click Command2\nmove next\nclick Command2\n";

// A window of the suite, the workbook its rows live in (none for the prismatic channel), and
// lines that bring it to a result, so that the garbage after them meets tables and plots.
struct WindowCase {
  const char* name;
  const char* location;
  const char* sheet;
  std::string toAResult;
};
const WindowCase kWindows[] = {
    {"Form1", nullptr, nullptr,
     "click Command1\ntype Text1 0.015\ntype Text2 0.001\ntype Text3 2\ntype Text4 1.5\n"
     "type Text8 5\nclick Command4\n"},
    {"Form2", "C:\\Programas\\Datos\\Rios.xls", "Persecc$",
     std::string(kEverySection) + "type Text98 1.3\nclick Command1\n"},
    {"Form3", "C:\\Quenvaro\\Quenvaro.xls", "'secciones '$",
     std::string(kEverySection) + "type Text121 2\ntype Text122 10\nclick Command1\n"},
    {"Form4", "C:\\Programas\\Datos\\Rios.xls", "Percanal$",
     std::string(kEverySection) + "type Text98 1.3\nclick Command1\n"},
    {"Form5", "rios.xls", "Zorbito$", "type Text55 1.5\nclick Command1\n"},
};
void PrintTo(const WindowCase& window, std::ostream* out) {
  *out << window.name;
}

// Makes random scripts for one window: lines of every command, names of its own controls
// (sometimes in other letter cases, sometimes of none), plausible numbers that let requests
// compute, and hostile texts and files.
class ScriptMaker {
 public:
  ScriptMaker(const WindowCase& window, const fs::path& folder, unsigned seed)
      : random_(seed), toAResult_(window.toAResult), withRecords_(window.location != nullptr) {
    std::unique_ptr<common::Form> form = ui::CreateWindow(window.name, ui::WindowOptions{folder});
    for (const common::Control* control : form->Controls()) {
      if (control->Kind() == common::ControlKind::TextBox) boxes_.push_back(control->Name());
      if (control->Kind() == common::ControlKind::CommandButton)
        buttons_.push_back(control->Name());
    }
    const fs::path survey = folder / "levantamiento.csv";
    std::ofstream(survey) << "0,102\n5,100.5\n10,100\n15,100.4\n20,102.2\n";
    std::ofstream(folder / "basura.csv") << "x;y\n\x01\x02,nan\n1e400,3\n,\n";
    // A reach of three sections of five points, for the reach import.
    std::ofstream reach(folder / "tramo.csv");
    reach << "seccion,abscisa,estacion,cota,n,pendiente,caudal\n";
    for (int k = 1; k <= 3; ++k) {
      for (int p = 0; p < 5; ++p)
        reach << "S" << k << "," << (p == 0 ? std::to_string(200 * (k - 1)) : "") << "," << 5 * p
              << "," << 100.0 - 0.2 * k + std::abs(p - 2) * 1.1
              << (p == 0 ? ",0.03,0.001,4\n" : ",,,\n");
    }
    reach.close();
    // Every window's workbook stands among the outputs: none may be replaced by one.
    files_ = {(folder / "salida.csv").string(),
              (folder / "no" / "hay" / "salida.csv").string(),
              folder.string(),
              (folder / "rios.xlsx").string(),
              (folder / "Programas" / "Datos" / "Rios.xlsx").string(),
              (folder / "Quenvaro" / "Quenvaro.xlsx").string(),
              (folder / "tramo.csv").string(),
              (folder / Repeat("a", 300)).string(),
              (folder / "a,b\x01.csv").string(),
              survey.string(),
              (folder / "basura.csv").string()};
  }

  // Half the scripts start from a result.
  std::string Script() {
    std::string script = Pick(0, 1) == 0 ? toAResult_ : "";
    const int lines = Pick(3, 30);
    for (int k = 0; k < lines; ++k) script += Line() + "\n";
    return script;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  template <typename T>
  const T& Any(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Pick(0, static_cast<int>(items.size()) - 1))];
  }
  std::string Number() {
    const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-3, 3)(random_));
    std::ostringstream text;
    text.precision(Pick(1, 17));
    text << (Pick(0, 9) == 0 ? -magnitude : magnitude);
    return text.str();
  }
  std::string Text() { return Pick(0, 2) == 0 ? Any(HostileTexts()) : Number(); }
  std::string Name(const std::vector<std::string>& names) {
    std::string name = names.empty() || Pick(0, 40) == 0 ? "Text999" : Any(names);
    if (Pick(0, 10) == 0) {
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
  }
  std::string Line() {
    static const std::vector<std::string> moves = {"first", "previous", "next", "last"};
    static const std::vector<std::string> outputs = {"plot", "export", "rating", "dxf", "import"};
    static const std::vector<std::string> options = {"--regimen mixto",
                                                     "--regimen supercritico",
                                                     "--aguas-abajo normal",
                                                     "--aguas-abajo 1e300",
                                                     "--aguas-arriba critica",
                                                     "--coeficientes 0.1:0.3",
                                                     "--coeficientes nan:,",
                                                     "--regimen",
                                                     "--nada"};
    static const std::vector<std::string> garbage = {
        "fly away", "type", "click", "move sideways", "dump now", "\x01\x02", "#x", "   "};
    // The commands over a whole reach or every row, with hostile arguments.
    static const std::vector<std::string> starts = {
        "normal", "critica", "2", "-1", "0", "1e308", "1e309", "nan", "1e-320", "", "normal 2"};
    static const std::vector<std::string> discharges = {"3",
                                                        "3 5 8",
                                                        "-5",
                                                        "0",
                                                        "1e308",
                                                        "nan",
                                                        "",
                                                        "3 --inicio -1",
                                                        "3 --inicio critica",
                                                        "2 --inicio 1e308",
                                                        "1.5 --factores",
                                                        "1e308 --factores",
                                                        "3 --inicio"};
    static const std::vector<std::string> samples = {
        "--muestras 4 --semilla 1 --n uniforme:0.9:1.1",
        "--muestras 3 --semilla 2 --hilos 100000 --caudal triangular:0.8:1:1.2",
        "--muestras 3 --semilla 2 --hilos 64 --caudal triangular:0.8:1:1.2",
        "--muestras 2147483647 --semilla 1 --n uniforme:0.9:1.1",
        "--muestras 100001 --semilla 1 --n uniforme:0.9:1.1",
        "--muestras 4 --semilla 1 --caudal uniforme:0:1e308",
        "--muestras -1 --semilla 1 --n uniforme:0.9:1.1",
        "--muestras 4 --semilla 1 --n uniforme:-5:-1",
        "--muestras 4 --semilla 1 --n lognormal:-1:5",
        "--muestras 4 --semilla 1",
        "--diametro uniforme:0.5:2 --muestras 3 --semilla 9",
        "--muestras 4 --semilla -3 --inicio uniforme:0.9:1.1"};
    static const std::vector<std::string> batchEnds = {"", " --guardar", " --guardar --guardar",
                                                       " --nada"};
    const int kind = Pick(0, 219);
    if (kind >= 200) {
      if (kind < 204) return "batch " + Name(buttons_) + " " + Any(files_) + Any(batchEnds);
      if (kind < 208) return "run-reach " + Any(starts);
      if (kind < 211) return "import-reach " + Any(files_) + (Pick(0, 1) ? " --reemplazar" : "");
      if (kind < 215) return "profiles " + Any(files_) + " " + Any(discharges);
      return "uncertainty " + Any(files_) + " " + Any(samples);
    }
    if (kind < 104) return "type " + Name(boxes_) + " " + Text();
    if (kind < 154) return "click " + Name(buttons_);
    // A window without a workbook has no records to move to: the line would end the run.
    if (kind < 166) return withRecords_ ? "move " + Any(moves) : "dump";
    if (kind < 170) return "dump";
    if (kind < 174) return "check";
    if (kind < 188) return Any(outputs) + " " + Any(files_);
    if (kind < 192) return "standard-step " + Any(files_) + " " + Any(options);
    if (kind < 195) return "reopen";
    if (kind < 197) return "close";
    return Any(garbage);
  }

  std::mt19937 random_;
  std::string toAResult_;
  bool withRecords_;
  std::vector<std::string> boxes_, buttons_, files_;
};

struct SessionEnd {
  int status = -1;
  std::string err;
};

// What in standard error is not a message of the suite: a line without its prefix, or a word of
// an English message.
std::string NotSpanish(const std::string& err) {
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("orvandel-cli: ") && !line.starts_with("aviso: ")) return line;
    for (const char* word : kEnglish) {
      if (line.find(word) != std::string::npos) return line;
    }
  }
  return "";
}

// The script with its long lines cut, to be read in a failure's report.
std::string Shown(const std::string& script) {
  std::istringstream lines(script);
  std::string shown;
  for (std::string line; std::getline(lines, line);)
    shown += (line.size() > 80 ? line.substr(0, 80) + "…" : line) + "\n";
  return shown;
}

class GarbageSessions : public ::testing::TestWithParam<WindowCase> {
 protected:
  void SetUp() override { setenv("LC_ALL", "C", 1); }

  SessionEnd InProcess(const fs::path& scriptFile) const {
    const std::string data = data_.string(), script = scriptFile.string();
    const char* argv[] = {"orvandel-cli", "--data-dir", data.c_str(), GetParam().name,
                          script.c_str()};
    std::istringstream in;
    std::ostringstream out, err;
    const int status = Main(5, argv, in, out, err);
    return {status, err.str()};
  }
  SessionEnd AsProcess(const fs::path& scriptFile) const {
    const fs::path errFile = folder_.path() / "err.txt";
    const std::string command = "'" + std::string(ORV_CLI_PROGRAM) + "' --data-dir '" +
                                data_.string() + "' " + GetParam().name + " '" +
                                scriptFile.string() + "' >/dev/null 2>'" + errFile.string() + "'";
    const int status = std::system(command.c_str());
    // A run ended by a signal has no exit status of its own: it counts as none of the driver's.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, store::ReadWhole(errFile)};
  }
  // The window's own workbook, and every other window's that its sessions could write over.
  void ExpectWorkbookOpens(const std::string& script) const {
    for (const WindowCase& window : kWindows) {
      if (window.location == nullptr) continue;
      if (window.name != std::string(GetParam().name) &&
          !fs::exists(store::WorkbookFileFor(store::MapFixedLocation(data_, window.location))))
        continue;
      const store::StoreOpening opening =
          store::RecordStore::Open(data_, window.location, window.sheet);
      ASSERT_TRUE(opening.store) << window.name << ": " << store::OpeningError(opening)
                                 << "\nafter:\n"
                                 << Shown(script);
    }
  }

  common::ScopedDecimalSeparator period_{'.'};
  store::TempFolder folder_;
  const fs::path data_ = folder_.path() / "datos";
};

TEST_P(GarbageSessions, EndWithADocumentedStatusAndAWorkbookThatOpens) {
  constexpr int inProcess = 150, asProcesses = 3;
  fs::create_directories(data_);
  ScriptMaker maker(GetParam(), data_, 20270104);
  const fs::path scriptFile = folder_.path() / "guion.txt";
  for (int session = 0; session < inProcess + asProcesses; ++session) {
    const std::string script = maker.Script();
    std::ofstream(scriptFile, std::ios::binary | std::ios::trunc) << script;
    const SessionEnd run = session < inProcess ? InProcess(scriptFile) : AsProcess(scriptFile);
    ASSERT_TRUE(run.status == exitOk || run.status == exitUsage || run.status == exitNotSaved)
        << "session " << session << ": status " << run.status << "\n"
        << run.err << "script:\n"
        << Shown(script);
    ASSERT_EQ(NotSpanish(run.err), "") << "session " << session << "\nscript:\n" << Shown(script);
    ExpectWorkbookOpens(script);
    if (HasFatalFailure()) return;
  }
  // What the sessions left is a workbook any reader takes.
  if (GetParam().location != nullptr) {
    const store::StoreOpening opening =
        store::RecordStore::Open(data_, GetParam().location, GetParam().sheet);
    ASSERT_TRUE(opening.store);
    const store::IndependentReading seen = store::ReadIndependently(opening.store->File());
    EXPECT_EQ(seen.status, 0) << seen.out;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, GarbageSessions, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace orvandel::cli
