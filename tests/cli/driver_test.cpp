#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/script.h"
#include "common/numbers/number.h"
#include "tests/store/store_test_support.h"
#include "ui/shared/windows.h"

namespace orvandel::cli {
namespace {

// Sets an environment variable while it lives and restores the previous value after.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

constexpr const char* kTrapezoidScript =
    "click Command1\n"
    "type Text1 0.015\n"
    "type Text2 0.001\n"
    "type Text3 2\n"
    "type Text4 1.5\n"
    "type Text5 1\n"
    "type Text8 5\n"
    "click Command4\n"
    "dump\n";

struct Outcome {
  int status;
  std::string out, err;
};

class DriverTest : public ::testing::Test {
 protected:
  common::ScopedDecimalSeparator period_{'.'};
  ScopedEnvironment locale_{"LC_ALL", "C"};
  // A folder of its own, so that runs of this test in parallel never share a script.
  store::TempFolder temp_;
  const std::filesystem::path& folder_ = temp_.path();

  Outcome Main(std::vector<const char*> args, const std::string& input = "") {
    args.insert(args.begin(), "orvandel-cli");
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = cli::Main(static_cast<int>(args.size()), args.data(), in, out, err);
    return {status, out.str(), err.str()};
  }
  std::string ScriptFile(const std::string& text) {
    const std::filesystem::path path = folder_ / "script.txt";
    std::ofstream(path) << text;
    return path.string();
  }
};

TEST_F(DriverTest, RunsAWindowNamedInAnyLetterCaseFromStandardInput) {
  const Outcome run = Main({"fOrM1"}, kTrapezoidScript);
  ASSERT_EQ(run.status, exitOk) << run.err;
  EXPECT_NE(run.out.find("\"Text14\":\"5.390\""), std::string::npos);
  EXPECT_NE(run.out.find("\"Text9\":\"0.96\""), std::string::npos);
}

TEST_F(DriverTest, DecimalSeparatorFollowsTheNumericLocale) {
  ScopedEnvironment spanish("LC_ALL", "es_ES.UTF-8");
  const Outcome run =
      Main({"--data-dir", folder_.c_str(), "Form1", ScriptFile(kTrapezoidScript).c_str()});
  ASSERT_EQ(run.status, exitOk) << run.err;
  EXPECT_NE(run.out.find("\"Text14\":\"5,390\""), std::string::npos);
}

TEST_F(DriverTest, CommandLinesThatCannotRunAreRefused) {
  const std::string usage = "uso: orvandel-cli [--data-dir CARPETA] VENTANA [GUION]\n";
  std::string windows;
  for (const std::string& name : ui::AvailableWindows())
    windows += (windows.empty() ? "" : ", ") + name;
  const std::string missing = (folder_ / "missing.txt").string();
  const std::string plainFile = ScriptFile("dump\n");
  const std::string underFile = plainFile + "/datos";
  struct Case {
    const char* name;
    std::vector<const char*> args;
    std::string error;
  };
  const Case cases[] = {
      {"no window", {}, usage},
      {"unknown window",
       {"Form9"},
       "orvandel-cli: no hay ventana «Form9»; ventanas: " + windows + "\n"},
      {"unknown option",
       {"--window", "Form1"},
       "orvandel-cli: opción desconocida «--window»\n" + usage},
      {"data folder not named",
       {"Form1", "--data-dir"},
       "orvandel-cli: --data-dir necesita una carpeta\n" + usage},
      {"script that cannot be read",
       {"Form1", missing.c_str()},
       "orvandel-cli: no se puede leer el guion «" + missing + "»\n"},
      {"data folder that is a file",
       {"--data-dir", plainFile.c_str(), "Form5"},
       "orvandel-cli: --data-dir «" + plainFile + "» no es una carpeta\n"},
      {"data folder under a file",
       {"--data-dir", underFile.c_str(), "Form1"},
       "orvandel-cli: --data-dir «" + underFile + "» no es una carpeta\n"},
      {"script that is a folder",
       {"Form1", folder_.c_str()},
       "orvandel-cli: no se puede leer el guion «" + folder_.string() + "»\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = Main(c.args, "dump\n");
    EXPECT_EQ(run.status, exitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.error);
  }
}

// A window of the suite that is not built yet is refused like an unknown one: the list names
// only the windows that can be run.
TEST_F(DriverTest, WindowsNotBuiltYetAreRefused) {
  const std::vector<std::string> available = ui::AvailableWindows();
  for (const char* name : {"Form2", "Form3", "Form4", "Form5"}) {
    if (ui::WindowAvailable(name)) continue;
    SCOPED_TRACE(name);
    const Outcome run = Main({name}, "dump\n");
    EXPECT_EQ(run.status, exitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("orvandel-cli: no hay ventana «" + std::string(name) + "»"));
    EXPECT_EQ(run.err.find(name, run.err.find(';')), std::string::npos) << run.err;
  }
}

TEST_F(DriverTest, HelpAndVersionAnswerInSpanishAndEndWell) {
  const Outcome help = Main({"--help"});
  EXPECT_EQ(help.status, exitOk);
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(help.out.starts_with("uso: orvandel-cli [--data-dir CARPETA] VENTANA [GUION]\n"));
  EXPECT_NE(help.out.find("Estado de salida"), std::string::npos);
  // Every command the interpreter takes.
  for (const char* command : {"type", "click", "move", "dump", "plot", "dxf", "rating", "profiles",
                              "uncertainty", "standard-step", "import", "import-reach", "export",
                              "check", "batch", "run-reach", "reopen", "close"})
    EXPECT_NE(help.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
  const Outcome version = Main({"Form1", "--version"});
  EXPECT_EQ(version.status, exitOk);
  EXPECT_TRUE(version.out.starts_with("orvandel-cli ")) << version.out;
  EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1);
}

// The program itself, as a regression run or a shell script would call it.
TEST_F(DriverTest, ProgramPrintsTheDumpAndItsExitStatus) {
  const std::string command = std::string(ORV_CLI_PROGRAM) + " Form1 " +
                              ScriptFile(std::string(kTrapezoidScript) + "click Command3\ndump\n");
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
  EXPECT_EQ(out.front(), '{');
  EXPECT_NE(out.find("\"Text26\":\"0.585\""), std::string::npos);

  const std::string failing =
      std::string(ORV_CLI_PROGRAM) + " Form1 " + ScriptFile("click Command9\n") + " 2>/dev/null";
  const int failed = std::system(failing.c_str());
  ASSERT_TRUE(WIFEXITED(failed));
  EXPECT_EQ(WEXITSTATUS(failed), 2);
}

}  // namespace
}  // namespace orvandel::cli
