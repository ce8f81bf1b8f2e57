// "export FILE": the window's tables written as CSV by the driver, with a period whatever the
// user's decimal separator; a file that cannot be written stops the run with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/script.h"
#include "common/number.h"
#include "tests/store/store_test_support.h"
#include "ui/form1.h"

namespace orvandel::cli {
namespace {

const std::string kTrapezoid =
    "click Command1\ntype Text1 0.015\ntype Text2 0.001\ntype Text3 2\ntype Text4 1.5\n"
    "type Text5 1\ntype Text8 5\nclick Command4\n";

int RunForm1(const std::string& script, std::string& err) {
  ui::Form1 window;
  std::istringstream in(script);
  std::ostringstream out, errors;
  const int status = RunScript(window, in, out, errors);
  err = errors.str();
  return status;
}

TEST(ExportCommand, WritesTheRatingTableWithAPeriodUnderACommaSeparator) {
  common::ScopedDecimalSeparator comma{','};
  store::TempFolder folder;
  const std::filesystem::path file = folder.path() / "curva.csv";
  std::string err;
  ASSERT_EQ(RunForm1(kTrapezoid + "export " + file.string() + "\n", err), exitOk) << err;
  std::ifstream in(file);
  std::string header, first;
  std::getline(in, header);
  std::getline(in, first);
  EXPECT_EQ(header.substr(0, 16), "Profundidad (m),");
  EXPECT_EQ(first.find(';'), std::string::npos);
  EXPECT_EQ(std::count(first.begin(), first.end(), ','), 5);
}

TEST(ExportCommand, AFileThatCannotBeWrittenIsARefusedLine) {
  store::TempFolder folder;
  const std::filesystem::path file = folder.path() / "no-existe" / "t.csv";
  const struct {
    const char* name;
    std::string script;
    std::string error;
  } cases[] = {
      {"folder that does not exist", kTrapezoid + "export " + file.string() + "\n",
       "orvandel-cli: línea 9: No se pudo guardar «" + file.string() +
           "»: la carpeta no existe.\n"},
      {"no file named", kTrapezoid + "export\n",
       "orvandel-cli: línea 9: export necesita un archivo\n"},
      {"no table yet", "export " + (folder.path() / "t.csv").string() + "\n",
       "orvandel-cli: línea 1: La ventana no tiene ninguna tabla que exportar.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string err;
    EXPECT_EQ(RunForm1(c.script, err), exitUsage);
    EXPECT_EQ(err, c.error);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace orvandel::cli
