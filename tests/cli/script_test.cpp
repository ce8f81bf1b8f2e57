#include "cli/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "common/numbers/number.h"
#include "ui/form1/form1.h"
#include "ui/form1/form1_texts.h"

namespace orvandel::cli {
namespace {

struct Outcome {
  int status;
  std::string out, err;
};

class ScriptTest : public ::testing::Test {
 protected:
  common::ScopedDecimalSeparator period_{'.'};
  ui::Form1 window;

  Outcome Script(const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out, err;
    const int status = RunScript(window, in, out, err);
    return {status, out.str(), err.str()};
  }
  // The dumped value of one control, found in a dump line.
  static std::string Value(const std::string& dump, const std::string& name) {
    const std::string key = JsonString(name) + ":";
    const std::size_t at = dump.find(key);
    if (at == std::string::npos) return "<absent>";
    const std::size_t start = at + key.size();
    std::size_t end = start + 1;
    while (dump[end] != '"') end += dump[end] == '\\' ? 2 : 1;
    return dump.substr(start, end + 1 - start);
  }
};

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsUtf8) {
  struct Case {
    const char* name;
    std::string text, json;
  };
  const Case cases[] = {
      {"plain", "Q ?", "\"Q ?\""},
      {"accents", "Sin límite", "\"Sin límite\""},
      {"quote and backslash", "C:\\Quenvaro \"x\"", "\"C:\\\\Quenvaro \\\"x\\\"\""},
      {"controls", "a\tb\nc\x01", "\"a\\tb\\nc\\u0001\""},
      {"four-byte character", "\xF0\x9F\x8C\x8A", "\"\xF0\x9F\x8C\x8A\""},
      {"stray continuation byte", "a\x80z", "\"a\\ufffdz\""},
      {"truncated sequence", "\xC3", "\"\\ufffd\""},
      {"overlong slash", "\xC0\xAF", "\"\\ufffd\\ufffd\""},
      {"surrogate", "\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JsonString(c.text), c.json);
  }
}

TEST_F(ScriptTest, DumpHoldsEveryControlInTheWindowsOrder) {
  const Outcome run = Script("dump\n");
  EXPECT_EQ(run.status, exitOk);
  EXPECT_TRUE(run.out.starts_with("{\"Label23\":\"ZORBITO EN FLUJO UNIFORME\",\"Picture1\":\"\","))
      << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), ':'),
            static_cast<long>(window.Controls().size()));
  EXPECT_EQ(Value(run.out, "Picture1"), "\"\"");
  EXPECT_EQ(Value(run.out, "Label21"), "\"SELECCIONE EL TIPO DE CANAL\"");
  EXPECT_TRUE(window.Closed());
}

TEST_F(ScriptTest, TrapezoidAboveItsBanks) {
  // Saved by an editor that starts the file with a byte-order mark and ends some lines in CR LF.
  const Outcome run = Script(
      "\xEF\xBB\xBF# trapezoid with banks and a flood plain\n"
      "click Command1\n"
      "\n"
      "type Text1 0.015\n"
      "type Text2 0.001\r\n"
      "type Text3 2\n"
      "type Text4 1.5\n"
      "type Text5 1\n"
      "type Text6 20\n"
      "type Text7 0.035\n"
      "type Text8 8.5\n"
      "  click Command4  \n"
      "dump\n");
  ASSERT_EQ(run.status, exitOk) << run.err;
  EXPECT_EQ(run.err, "");
  struct Shown {
    const char *name, *json;
  };
  const Shown shown[] = {
      {"Label21", "\"HAY DESBORDAMIENTO\""},
      {"Picture1", "\"Ctrapez.wmf\""},
      {"Text2", "\"0.001\""},
      {"Text9", "\"1.17\""},
      {"Text14", "\"5.390\""},
      {"Text15", "\"7.830\""},
      {"Text21", "\"15.00\""},
      {"Text26", "\"Fr < 1\""},
      {"Text24", "\"2.53\""},
  };
  for (const Shown& s : shown) EXPECT_EQ(Value(run.out, s.name), s.json) << s.name;
}

TEST_F(ScriptTest, TypedTextIsEverythingAfterTheBlankThatFollowsTheName) {
  const Outcome run = Script(
      "type Text1  0.5 m\n"
      "type Text2\n"
      "type Text3 \n"
      "type Text4 Sin límite \"x\"\n"
      "dump\n");
  ASSERT_EQ(run.status, exitOk) << run.err;
  EXPECT_EQ(Value(run.out, "Text1"), "\" 0.5 m\"");
  EXPECT_EQ(Value(run.out, "Text2"), "\"\"");
  EXPECT_EQ(Value(run.out, "Text3"), "\"\"");
  EXPECT_EQ(Value(run.out, "Text4"), "\"Sin límite \\\"x\\\"\"");
}

TEST_F(ScriptTest, ControlNamesMatchInAnyLetterCase) {
  const Outcome run = Script("click COMMAND1\ntype text1 0.015\ndump\n");
  ASSERT_EQ(run.status, exitOk) << run.err;
  EXPECT_EQ(Value(run.out, "Text1"), "\"0.015\"");
  EXPECT_EQ(Value(run.out, "Picture1"), "\"Ctrape1.wmf\"");
}

TEST_F(ScriptTest, ExitEndsTheRunAtOnce) {
  const Outcome run = Script("click Command3\ndump\nfly away\n");
  EXPECT_EQ(run.status, exitOk);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(window.Ended());
  EXPECT_FALSE(window.Closed());
}

TEST_F(ScriptTest, CloseEndsTheRunNormally) {
  const Outcome run = Script("close\ndump\n");
  EXPECT_EQ(run.status, exitOk);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(window.Closed());
}

// A press on a button without caption is no error, but the driver says that it did nothing and
// why; a message of the window is no error either.
TEST_F(ScriptTest, InertButtonsAndWindowMessagesAreNoErrors) {
  const Outcome run = Script("click Command4\nclick Command2\nclick Command6\ndump\n");
  EXPECT_EQ(run.status, exitOk);
  EXPECT_EQ(run.err, "aviso: línea 1: el botón Command4 no tiene leyenda y no hace nada: " +
                         std::string(ui::form1::kPrismaticButtonInert) + "\n");
  EXPECT_EQ(Value(run.out, "Label21"), "\"Falta la Rugosidad\"");
}

TEST_F(ScriptTest, UnknownControlsAndCommandsStopTheRun) {
  struct Case {
    const char* name;
    std::string script, error;
  };
  const Case cases[] = {
      {"unknown box", "dump\ntype Text99 1\ndump\n",
       "orvandel-cli: línea 2: no hay casilla «Text99» en Form1\n"},
      {"typing into a label", "type Label21 x\n",
       "orvandel-cli: línea 1: no hay casilla «Label21» en Form1\n"},
      {"unknown button", "# c\nclick Text1\n",
       "orvandel-cli: línea 2: no hay botón «Text1» en Form1\n"},
      {"unknown command", "press Command1\n",
       "orvandel-cli: línea 1: orden desconocida «press Command1»\n"},
      {"command with a stray word", "dump all\n",
       "orvandel-cli: línea 1: orden desconocida «dump all»\n"},
      {"unknown move", "move up\n", "orvandel-cli: línea 1: orden desconocida «move up»\n"},
      {"window without records", "move next\n",
       "orvandel-cli: línea 1: Form1 no tiene registros\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Form1 fresh;
    std::istringstream in(c.script);
    std::ostringstream out, err;
    EXPECT_EQ(RunScript(fresh, in, out, err), exitUsage);
    EXPECT_EQ(err.str(), c.error);
    const std::string printed = out.str();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'),
              c.script.starts_with("dump\n") ? 1 : 0);
  }
}

}  // namespace
}  // namespace orvandel::cli
