// What the driver's exit status says about the row on screen: kept, not kept, or kept before a
// refused line or a stop signal ended the run. The natural-channel window on a workbook of the
// test's own data folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <streambuf>
#include <string>

#include "cli/script.h"
#include "common/numbers/number.h"
#include "tests/store/store_test_support.h"
#include "tests/ui/form5/natural_channel_workbook.h"
#include "ui/shared/windows.h"

namespace orvandel::cli {
namespace {

using ui::Cell;

// A script in two parts with something done to the workbook between them, as another program
// or a full disk would do while the window is open.
class ScriptWithPause : public std::streambuf {
 public:
  ScriptWithPause(std::string first, std::function<void()> pause, std::string second)
      : parts_{std::move(first), std::move(second)}, pause_(std::move(pause)) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (next_ == 2) return traits_type::eof();
    if (next_ == 1 && pause_) pause_();
    std::string& part = parts_[next_++];
    if (part.empty()) return underflow();
    setg(part.data(), part.data(), part.data() + part.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string parts_[2];
  std::function<void()> pause_;
  int next_ = 0;
};

class ExitStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::WriteNaturalChannelWorkbook(folder_.path(), {ui::ExampleSection(1), ui::ExampleSection(2)});
  }
  // The workbook's place is taken by a folder: the row cannot be written there any more.
  void BreakWorkbook() const {
    std::filesystem::remove(folder_.path() / "rios.xlsx");
    std::filesystem::create_directory(folder_.path() / "rios.xlsx");
  }
  Cell SavedDepth() const { return ui::SavedCell(folder_.path(), 0, "Profundidad"); }

  common::ScopedDecimalSeparator period_{'.'};
  store::TempFolder folder_;
};

TEST_F(ExitStatusTest, StatusSaysWhetherTheRowWasKept) {
  struct Case {
    const char* name;
    std::string beforePause;
    bool breaksWorkbook;
    std::string afterPause;
    int status;
    double savedDepth;  // 0: the file is not looked at
  };
  const Case cases[] = {
      {"end of input", "type TEXT55 1.25\n", false, "", exitOk, 1.25},
      {"refused line after a typed value", "type text55 1.25\n", false, "type Text999 x\n",
       exitUsage, 1.25},
      {"failed save at the end of input", "type Text55 1.25\n", true, "", exitNotSaved, 0},
      {"failed save at close", "type Text55 1.25\n", true, "close\ndump\n", exitNotSaved, 0},
      {"failed save at Salir", "type Text55 1.25\n", true, "click Command3\n", exitNotSaved, 0},
      {"failed save before a refused line", "type Text55 1.25\n", true, "fly\n", exitNotSaved, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::unique_ptr<common::Form> form =
        ui::CreateWindow("Form5", ui::WindowOptions{folder_.path()});
    ASSERT_NE(form, nullptr);
    std::ostringstream out, err;
    form->onStoreError = [&err](const std::string& text) { err << text << '\n'; };
    form->Load();
    ScriptWithPause parts(
        c.beforePause,
        [&] {
          if (c.breaksWorkbook) BreakWorkbook();
        },
        c.afterPause);
    std::istream script(&parts);
    EXPECT_EQ(RunScript(*form, script, out, err), c.status) << err.str();
    if (c.breaksWorkbook) {
      EXPECT_NE(err.str().find("No se pudo guardar"), std::string::npos);
    }
    if (c.savedDepth != 0) {
      const Cell saved = SavedDepth();
      EXPECT_EQ(saved.kind, Cell::Kind::Number);
      EXPECT_EQ(saved.number, c.savedDepth);
    }
    std::filesystem::remove_all(folder_.path() / "rios.xlsx");
  }
}

// An older workbook without the column of a typed box: the save appends the column and the row
// is kept (status 0, the notice on standard error); when the header leaves no place for it the
// box is not kept and the status says so.
TEST_F(ExitStatusTest, ATypedBoxWithoutItsColumnEndsAsItsRowWasKept) {
  struct Case {
    const char* name;
    bool headerReachesTheLastColumn;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"the column is added", false, exitOk, "no tenía las columnas \"Profundidad\""},
      {"no place for the column", true, exitNotSaved, "no tiene las columnas \"Profundidad\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store::SheetCells sheet{"Zorbito", {}};
    int column = 0;
    for (const std::string& header : ui::NaturalChannelHeaders()) {
      if (header == "Profundidad") continue;
      sheet.cells[{0, column}] = Cell::Text(header);
      sheet.cells[{1, column++}] = Cell::Number(1);
    }
    if (c.headerReachesTheLastColumn) sheet.cells[{0, 16383}] = Cell::Text("Notas");
    std::filesystem::remove(folder_.path() / "rios.xlsx");
    ASSERT_TRUE(
        store::CreateNewFile(folder_.path() / "rios.xlsx", store::CreateXlsx({sheet}).value()));
    std::unique_ptr<common::Form> form =
        ui::CreateWindow("Form5", ui::WindowOptions{folder_.path()});
    ASSERT_NE(form, nullptr);
    std::ostringstream out, err;
    form->onStoreError = [&err](const std::string& text) { err << text << '\n'; };
    form->onStoreNotice = form->onStoreError;
    form->Load();
    std::istringstream script("type Text55 1.25\n");
    EXPECT_EQ(RunScript(*form, script, out, err), c.status) << err.str();
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    if (c.status == exitOk) {
      EXPECT_EQ(SavedDepth().number, 1.25);
    }
  }
}

// A move whose row cannot be kept leaves that row on screen: the run stops at the move, so the
// values the script types next, meant for the next row, never land in this one.
TEST_F(ExitStatusTest, AMoveThatCannotKeepItsRowStopsTheRun) {
  std::unique_ptr<common::Form> form = ui::CreateWindow("Form5", ui::WindowOptions{folder_.path()});
  ASSERT_NE(form, nullptr);
  std::ostringstream out, err;
  form->onStoreError = [&err](const std::string& text) { err << text << '\n'; };
  form->Load();
  ScriptWithPause parts(
      "type Text55 1.25\n", [&] { BreakWorkbook(); }, "move next\ntype Text55 9\ndump\n");
  std::istream script(&parts);
  EXPECT_EQ(RunScript(*form, script, out, err), exitNotSaved);
  EXPECT_NE(err.str().find("línea 2: la fila actual no se pudo guardar y el navegador no se movió"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(form->Find("Text55")->Text(), "1.25");
}

// The program itself, stopped from outside while it waits for its next line: the typed row is
// in the workbook afterwards, which still opens, also when a second signal follows at once.
TEST_F(ExitStatusTest, StopSignalsKeepTheRowAndEndWithTheSignalsStatus) {
  for (const bool twice : {false, true}) {
    SCOPED_TRACE(twice ? "two signals" : "one signal");
    int toDriver[2];
    int fromDriver[2];
    ASSERT_EQ(pipe(toDriver), 0);
    ASSERT_EQ(pipe(fromDriver), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      dup2(toDriver[0], STDIN_FILENO);
      dup2(fromDriver[1], STDOUT_FILENO);
      close(toDriver[1]);
      close(fromDriver[0]);
      execl(ORV_CLI_PROGRAM, ORV_CLI_PROGRAM, "--data-dir", folder_.path().c_str(), "Form5",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toDriver[0]);
    close(fromDriver[1]);
    const std::string lines = "type Text55 1.75\ndump\n";
    ASSERT_EQ(write(toDriver[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    // The dump shows that the typed line was run; the driver now waits for the next one.
    char first = 0;
    ASSERT_EQ(read(fromDriver[0], &first, 1), 1);
    EXPECT_EQ(first, '{');
    kill(pid, SIGTERM);
    if (twice) kill(pid, SIGHUP);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(toDriver[1]);
    close(fromDriver[0]);
    ASSERT_TRUE(WIFEXITED(status));
    // Two signals pending at once are taken lowest number first.
    const int taken = WEXITSTATUS(status) - exitSignal;
    EXPECT_TRUE(taken == SIGTERM || (twice && taken == SIGHUP)) << taken;
    const Cell saved = SavedDepth();
    EXPECT_EQ(saved.kind, Cell::Kind::Number);
    EXPECT_EQ(saved.number, 1.75);
    SetUp();
  }
}

}  // namespace
}  // namespace orvandel::cli
