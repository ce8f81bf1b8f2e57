// One button's request on every row of a natural-channel workbook: each row's numbers and
// message equal those of the window opened afresh on that row and pressed by hand, the window
// itself left as it was, the results of every row kept with one replace of the workbook, and a
// cancelled batch writing nothing.
#include "ui/shared/row_batch.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "tests/ui/form5/form5_test_support.h"
#include "ui/shared/plot_csv.h"

namespace orvandel::ui {
namespace {

constexpr int kRows = 200;
constexpr int kRefusedRow = 49;  // a negative roughness
constexpr int kDryRow = 99;      // no discharge: ends silently

// The example section carrying a discharge that grows row by row, in the banks at first and
// over the flood plain at the end.
std::vector<SheetRow> Rows() {
  std::vector<SheetRow> rows;
  for (int r = 0; r < kRows; ++r) {
    SheetRow row = ExampleSection();
    row["Caudal"] = Cell::Number(0.25 + 0.05 * r);
    rows.push_back(std::move(row));
  }
  rows[kRefusedRow]["Rugosidad"] = Cell::Number(-0.03);
  rows[kDryRow].erase("Caudal");
  return rows;
}

// The cells of one CSV line; a quoted cell keeps its commas.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

std::vector<std::vector<std::string>> Lines(const std::string& csv) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) lines.push_back(Cells(line));
  return lines;
}

class RowBatch : public Form5Window {
 protected:
  WindowBase& Window() { return dynamic_cast<WindowBase&>(*window); }
  std::filesystem::path Csv() const { return folder.path() / "filas.csv"; }
};

TEST_F(RowBatch, EveryRowEqualsAFreshWindowPressedOnThatRowAndTheWindowIsLeftAsItWas) {
  Open(Rows());
  Move(common::NavigatorMove::Next);
  Type({{"Text51", "7"}});  // typed, not saved: the row on screen is taken as it shows
  const Texts before = Snapshot([&] {
    std::vector<std::string> names;
    for (const common::Control* control : window->Controls()) names.push_back(control->Name());
    return names;
  }());

  const RowBatchResult batch = RunEveryRowInto(Window(), {"Command2"}, Csv());
  ASSERT_EQ(batch.end, RowBatchEnd::Done) << batch.message;
  EXPECT_EQ(Snapshot([&] {
              std::vector<std::string> names;
              for (const auto& [name, text] : before) names.push_back(name);
              return names;
            }()),
            before);
  EXPECT_EQ(window->Navigator()->currentRow, 1);
  EXPECT_EQ(batch.refused, 1);

  const auto lines = Lines(store::ReadWhole(Csv()));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kRows + 1));
  const std::vector<std::string>& header = lines[0];
  EXPECT_EQ(header.front(), "fila");
  EXPECT_EQ(header.back(), "mensaje");
  const auto column = [&](const std::string& heading) {
    const auto at = std::find(header.begin(), header.end(), heading);
    EXPECT_NE(at, header.end()) << heading;
    return static_cast<std::size_t>(at - header.begin());
  };
  const std::size_t depthColumn = column("Profundidad normal del cauce (m)");
  const std::size_t dischargeColumn = column("Caudal del cauce (m³/s)");

  for (int r = 0; r < kRows; ++r) {
    SCOPED_TRACE(r);
    std::unique_ptr<common::Form> fresh = CreateWindow("Form5", WindowOptions{folder.path()});
    fresh->Load();
    for (int k = 0; k < r; ++k) fresh->Navigator()->Move(common::NavigatorMove::Next);
    if (r == 1) fresh->Find("Text51")->SetText("7");
    auto& byHand = dynamic_cast<WindowBase&>(*fresh);
    ASSERT_TRUE(fresh->Click("Command2"));
    const RequestOutcome* expected = byHand.LastPressOutcome();
    ASSERT_NE(expected, nullptr);
    const RequestOutcome& got = batch.outcomes[static_cast<std::size_t>(r)];
    EXPECT_EQ(got.end, expected->end);
    EXPECT_EQ(got.message, expected->message);
    ASSERT_EQ(got.results.size(), expected->results.size());
    for (std::size_t i = 0; i < got.results.size(); ++i) {
      EXPECT_EQ(got.results[i].box, expected->results[i].box);
      EXPECT_EQ(got.results[i].value, expected->results[i].value) << got.results[i].box;
    }
    const std::vector<std::string>& line = lines[static_cast<std::size_t>(r + 1)];
    ASSERT_EQ(line.size(), header.size());
    EXPECT_EQ(line[0], std::to_string(r + 1));
    const ShownResult* depth = expected->Result("Text55");
    EXPECT_EQ(line[depthColumn], depth != nullptr ? CsvNumber(depth->value) : "");
    // An input as the request read it from its box.
    const std::string& typed = fresh->Find("Text51")->Text();
    EXPECT_EQ(line[dischargeColumn], typed.empty() ? "" : CsvNumber(common::ReadNumber(typed)));
    // The message label after the press, unless it shows only its idle text.
    const std::string& label = byHand.Lbl("Label26").Caption();
    const std::string message = expected->end == RequestEnd::Refused ? expected->message
                                : label == "Sistema métrico"         ? ""
                                                                     : label;
    EXPECT_EQ(line.back(), message);
  }
  EXPECT_FALSE(lines[static_cast<std::size_t>(kRefusedRow + 1)].back().empty());
  EXPECT_EQ(lines[kRows].back(), "HAY DESBORDAMIENTO");
  EXPECT_EQ(lines[1].back(), "");
}

// The replacements of the workbook while `work` runs: files renamed onto "rios.xlsx".
int ReplacementsDuring(const std::filesystem::path& folder, const std::function<void()>& work) {
  const int fd = inotify_init1(IN_NONBLOCK);
  EXPECT_GE(fd, 0);
  inotify_add_watch(fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  work();
  int replaced = 0;
  alignas(inotify_event) char buffer[65536];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    for (char* p = buffer; p < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(p);
      if (event->len > 0 && std::string(event->name) == "rios.xlsx") ++replaced;
      p += sizeof(inotify_event) + event->len;
    }
  }
  close(fd);
  return replaced;
}

// The column letters of a header's place, "A" for the first.
std::string ColumnLetters(std::size_t index) {
  std::string letters;
  for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

TEST_F(RowBatch, KeepingWritesEveryRowWithOneReplaceThatAnotherReaderSees) {
  Open(Rows());
  RowBatchResult batch;
  const int replaced = ReplacementsDuring(folder.path(), [&] {
    batch = RunEveryRowInto(Window(), {"Command2", true}, Csv());
  });
  ASSERT_EQ(batch.end, RowBatchEnd::Done) << batch.message;
  EXPECT_EQ(replaced, 1);
  EXPECT_TRUE(storeErrors.empty());

  const store::IndependentReading reading = store::ReadIndependently(folder.path() / "rios.xlsx");
  ASSERT_EQ(reading.status, 0) << reading.out;
  const std::vector<std::string> headers = NaturalChannelHeaders();
  const std::string depth = ColumnLetters(static_cast<std::size_t>(
      std::find(headers.begin(), headers.end(), "Profundidad") - headers.begin()));
  for (int r = 0; r < kRows; ++r) {
    SCOPED_TRACE(r);
    const ShownResult* shown = batch.outcomes[static_cast<std::size_t>(r)].Result("Text55");
    const std::string cell = "\"" + depth + std::to_string(r + 2) + "\": \"";
    if (shown == nullptr) {
      EXPECT_EQ(reading.out.find(cell), std::string::npos);
      continue;
    }
    const double kept = common::ReadNumber(common::FormatFixed(shown->value, "0.00"));
    EXPECT_NE(reading.out.find(cell + CsvNumber(kept) + "\""), std::string::npos);
  }
  // The row on screen shows what its row now holds.
  EXPECT_EQ(window->Navigator()->currentRow, 0);
  EXPECT_EQ(Text("Text55"), common::FormatFixed(batch.outcomes[0].Result("Text55")->value, "0.00"));
}

TEST_F(RowBatch, ACancelledBatchWritesNothing) {
  Open(Rows());
  const std::string workbook = store::ReadWhole(folder.path() / "rios.xlsx");
  const RowBatchResult batch = RunEveryRowInto(
      Window(), {"Command2", true, [](int done, int) { return done < kRows / 2; }}, Csv());
  EXPECT_EQ(batch.end, RowBatchEnd::Cancelled);
  EXPECT_FALSE(std::filesystem::exists(Csv()));
  EXPECT_EQ(store::ReadWhole(folder.path() / "rios.xlsx"), workbook);
}

TEST_F(RowBatch, AButtonWithoutARequestOrAWindowWithoutRowsRunsNothing) {
  Open(Rows());
  EXPECT_EQ(RunEveryRow(Window(), {"Command3"}).end, RowBatchEnd::NoRequest);
  EXPECT_EQ(RowBatchButtons(Window()), (std::vector<std::string>{"Command1", "Command2"}));
  Load("Form1");
  EXPECT_EQ(RunEveryRow(Window(), {"Command4"}).end, RowBatchEnd::NoRows);
  EXPECT_TRUE(RowBatchButtons(Window()).empty());
}

}  // namespace
}  // namespace orvandel::ui
