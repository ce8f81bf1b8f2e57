// What the driver tells beside the windows' own rules: results of inputs changed since, entries
// that do not read whole, buttons that do nothing, and a window reopened within one run.
#include <gtest/gtest.h>

#include <string>

#include "tests/cli/driver_run.h"
#include "tests/store/store_test_support.h"
#include "tests/ui/form3/scour_reach_workbook.h"
#include "tests/ui/form5/natural_channel_workbook.h"
#include "tests/ui/profile_window/profile_workbook.h"

namespace orvandel::ui {
namespace {

// The one line of `check` that follows the line before it.
struct CheckCase {
  const char* name;
  std::string script;  // ends with the line the check follows
  std::string check;
};

TEST(CheckCommand, SaysWhatIsStaleUnreadAndInertAfterEachStep) {
  store::TempFolder folder;
  WriteNaturalChannelWorkbook(folder.path(), {ExampleSection(1, 2), ExampleSection(2, 2)});
  const CheckCase cases[] = {
      {"a fresh window", "", R"({"stale": [], "unread": {}, "inert": [], "capacity_drops": []})"},
      {"after a request", "type Text51 3.0\nclick Command2\n",
       R"({"stale": [], "unread": {}, "inert": [], "capacity_drops": []})"},
      {"after the discharge is edited", "type Text51 3.0\nclick Command2\ntype Text51 3.5\n",
       R"({"stale": ["Text53","Text55","Text57","Text59","Text61","Text63"], "unread": {}, )"
       R"("inert": [], "capacity_drops": []})"},
      {"a decimal comma under a period locale", "type Text51 3,3\n",
       R"({"stale": [], "unread": {"Text51": "3"}, "inert": [], "capacity_drops": []})"},
      {"after the last section disarms both buttons",
       "move last\ntype Text51 3.0\nclick Command2\n",
       R"({"stale": [], "unread": {}, "inert": ["Command1","Command2"], "capacity_drops": []})"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DriverRun run = RunDriver(folder.path(), "Form5", c.script + "check\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.dumps.empty());
    EXPECT_EQ(run.dumps.back(), c.check);
  }
}

// Every window after a request, after an edit of an input the request read, and after a press
// that disarms; the window's own mark in an entry ("Sin límite" in Form1's bank height) is never
// an entry that reads otherwise.
TEST(CheckCommand, EveryWindowAfterARequestAnEditAndADisarmingPress) {
  struct WindowCase {
    const char* window;
    std::string request, edit, disarm;
    std::string afterRequest, afterEdit, afterDisarm;
  };
  const std::string none = R"("unread": {}, )";
  const WindowCase cases[] = {
      {"Form1",
       "click Command1\ntype Text1 0.015\ntype Text2 0.001\ntype Text3 2\ntype Text4 1.5\n"
       "type Text8 5\nclick Command4\n",
       "type Text8 6\n", "click Command2\n",
       R"({"stale": [], )" + none + R"("inert": ["Command6","Command7"], "capacity_drops": []})",
       R"({"stale": ["Text9","Text11","Text10","Text12","Text13","Text26"], )" + none +
           R"("inert": ["Command6","Command7"], "capacity_drops": []})",
       R"({"stale": [], )" + none + R"("inert": ["Command4","Command5"], "capacity_drops": []})"},
      {"Form2", "click Command2\n", "type Text95 99\n", "move last\nclick Command2\n",
       R"({"stale": [], )" + none + R"("inert": ["Command1"], "capacity_drops": []})",
       R"({"stale": ["Text99","Text100"], )" + none +
           R"("inert": ["Command1"], "capacity_drops": []})",
       R"({"stale": [], )" + none + R"("inert": ["Command2"], "capacity_drops": []})"},
      {"Form4", "click Command2\n", "type Text95 99\n", "move last\nclick Command2\n",
       R"({"stale": [], )" + none + R"("inert": ["Command1"], "capacity_drops": []})",
       R"({"stale": ["Text99","Text100"], )" + none +
           R"("inert": ["Command1"], "capacity_drops": []})",
       R"({"stale": [], )" + none + R"("inert": ["Command2"], "capacity_drops": []})"},
      {"Form3", "click Command2\n", "type Text51 99\n", "move last\nclick Command2\n",
       R"({"stale": [], )" + none + R"("inert": ["Command1"], "capacity_drops": []})",
       R"({"stale": ["Text53","Text55","Text57","Text59","Text61","Text63"], )" + none +
           R"("inert": ["Command1"], "capacity_drops": []})",
       R"({"stale": [], )" + none + R"("inert": ["Command2"], "capacity_drops": []})"},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.window);
    store::TempFolder folder;  // seeded with the sample workbooks
    const DriverRun run = RunDriver(
        folder.path(), c.window, c.request + "check\n" + c.edit + "check\n" + c.disarm + "check\n");
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> checks;
    for (const std::string& line : run.dumps)
      if (line.starts_with("{\"stale\"")) checks.push_back(line);
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[0], c.afterRequest);
    EXPECT_EQ(checks[1], c.afterEdit);
    EXPECT_EQ(checks[2], c.afterDisarm);
  }
}

// A main channel with a wide berm just above it: its capacity falls from 101.00 m to 101.01 m.
TEST(CheckCommand, NamesTheBandWhereTheCapacityFalls) {
  store::TempFolder folder;
  SheetRow berm = ExampleSection(1, 1);
  const double rows[][2] = {{100, 2}, {101, 4}, {101.01, 60}, {101.2, 61}, {102, 62}};
  for (int k = 1; k <= 5; ++k) {
    berm["z" + std::to_string(k)] = Cell::Number(rows[k - 1][0]);
    berm["t" + std::to_string(k)] = Cell::Number(rows[k - 1][1]);
  }
  berm["ancho zi"] = Cell::Number(80);
  WriteNaturalChannelWorkbook(folder.path(), {berm});
  const DriverRun run =
      RunDriver(folder.path(), "Form5", "type Text55 0.5\nclick Command1\ncheck\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0],
            "aviso: línea 2: La capacidad disminuye al subir el nivel entre 101.00 y 101.01 m: la "
            "profundidad normal puede no ser única");
  ASSERT_FALSE(run.dumps.empty());
  EXPECT_EQ(run.dumps.back(), R"({"stale": [], "unread": {}, "inert": ["Command1","Command2"], )"
                              R"("capacity_drops": [[101, 101.01]]})");
}

TEST(DriverNotices, FlagEntriesNotReadWholeAndPressesThatDoNothing) {
  store::TempFolder folder;
  WriteNaturalChannelWorkbook(folder.path(), {ExampleSection(1, 1)});
  const DriverRun run =
      RunDriver(folder.path(), "Form5", "type Text51 3,3\nclick Command2\nclick Command2\ndump\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.notices.size(), 2u);
  EXPECT_EQ(run.notices[0], "aviso: Text51 «3,3» se lee como 3");
  EXPECT_TRUE(run.notices[1].starts_with("aviso: línea 3: el botón Command2 no tiene leyenda"))
      << run.notices[1];
  // The window itself reads the entry as it always has.
  ExpectShows(run.dumps.back(), {{"Text55", "1.40"}});
}

// Two cases of the scour window in one run, with "reopen" between them, show what two runs one
// after the other show.
TEST(ReopenCommand, TwoCasesInOneRunEqualTwoRuns) {
  const auto reach = [](const std::filesystem::path& folder) {
    WriteScourWorkbook(folder, {TrapezoidSection(1, 3, 0, 101.0, mildSlope),
                                TrapezoidSection(2, 3, 500, 100.75, mildSlope),
                                TrapezoidSection(3, 3, 1000, 100.5, mildSlope)});
  };
  const std::string sections =
      "click Command2\nmove next\nclick Command2\nmove next\n"
      "click Command2\n";
  const std::string first = sections + "type Text121 2\ntype Text122 10\nclick Command1\ndump\n";
  const std::string second =
      "move first\n" + sections + "type Text121 2.5\ntype Text122 20\nclick Command1\ndump\n";

  store::TempFolder apart;
  reach(apart.path());
  const DriverRun one = RunDriver(apart.path(), "Form3", first);
  const DriverRun two = RunDriver(apart.path(), "Form3", second);

  store::TempFolder together;
  reach(together.path());
  const DriverRun both = RunDriver(together.path(), "Form3", first + "reopen\n" + second);

  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(two.status, 0);
  EXPECT_EQ(both.status, 0);
  ASSERT_EQ(one.dumps.size(), 1u);
  ASSERT_EQ(two.dumps.size(), 1u);
  ASSERT_EQ(both.dumps.size(), 2u);
  EXPECT_EQ(both.dumps[0], one.dumps[0]);
  EXPECT_EQ(both.dumps[1], two.dumps[0]);
  ExpectShows(both.dumps[1], {{"Text121", "2.5"}, {"Command2", ""}, {"Command1", "Perfiles"}});
}

// A start depth below critical on the mild last reach is raised by the run to 0.02 m above the
// critical depth (0.612 m, 0.611 on the window's grid): the press says on standard error, and
// `check` among the entries, what the run took in place of what was typed; a start the run takes
// as typed is not said.
TEST(DriverNotices, SayAStartDepthTheRunRaised) {
  struct Case {
    const char* name;
    const char* start;  // Text98
    std::vector<std::string> notices;
    std::string check;
  };
  const Case cases[] = {
      {"a start above critical taken as typed",
       "1.3",
       {},
       R"({"stale": [], "unread": {}, "inert": ["Command2"], "capacity_drops": []})"},
      // Yc + 0.02 on the window's 0.001 m grid, not the level less the bed to its last bit.
      {"a start below critical raised",
       "0.01",
       {"aviso: línea 7: Text98 «0.01» se toma como 0.631"},
       R"({"stale": [], "unread": {"Text98": "0.631"}, "inert": ["Command2"], )"
       R"("capacity_drops": []})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store::TempFolder folder;
    std::vector<ReachRow> rows = {RectangularSection(1, 3, 101.0, 0.001),
                                  RectangularSection(2, 3, 100.6, 0.001),
                                  RectangularSection(3, 3, 100.0, 0.0003)};
    SetAbscissas(rows, {0.0, 150.5, 400.0});
    WriteReachWorkbook(folder.path(), rows);
    const DriverRun run = RunDriver(folder.path(), "Form2",
                                    "click Command2\nmove next\nclick Command2\nmove next\n"
                                    "click Command2\ntype Text98 " +
                                        std::string(c.start) + "\nclick Command1\ncheck\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.notices, c.notices);
    ASSERT_FALSE(run.dumps.empty());
    EXPECT_EQ(run.dumps.back(), c.check);
  }
}

}  // namespace
}  // namespace orvandel::ui
