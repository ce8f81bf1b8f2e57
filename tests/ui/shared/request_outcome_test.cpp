// Every button's request called without its button: the same window, typed alike, pressed in one
// copy and called in the other, must show the same texts but for the buttons' captions; the
// outcome must say how the press ended, with the message shown, and list numbers that format to
// exactly the texts the pressed window shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/form_model/form.h"
#include "common/numbers/number.h"
#include "tests/store/store_test_support.h"
#include "ui/form1/form1.h"
#include "ui/form3/form3.h"
#include "ui/form5/form5.h"
#include "ui/profile_window/profile_window.h"
#include "ui/shared/table_boxes.h"
#include "ui/shared/windows.h"

namespace orvandel::ui {
namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;
using Call = std::function<RequestOutcome(common::Form&)>;

// What a case types and presses in both copies before the request under test.
struct Step {
  Texts typed;
  std::string button;  // "" to type only
};

struct Case {
  std::string name;
  std::string window;
  std::vector<Step> before;
  Texts typed;
  std::string button;
  Call request;
  RequestEnd end;
  std::string messageLabel;  // where a refusal shows
  bool numbers = true;       // a computed case lists at least one number
};

template <typename W>
Call Calls(RequestOutcome (W::*request)()) {
  return [request](common::Form& form) { return (dynamic_cast<W&>(form).*request)(); };
}

// A natural section typed whole: (Z, T) = (100, 0), (101, 4), (102, 8), the rows above empty.
Texts SectionTable(const std::string& count, const std::string& number) {
  Texts texts = {{"Text42", count}, {"Text40", number}};
  const char* rows[][2] = {{"100", "0"}, {"101", "4"}, {"102", "8"}};
  for (int k = 1; k <= sectionTableRows; ++k) {
    texts.emplace_back(SectionTableZ(k), k <= 3 ? rows[k - 1][0] : "");
    texts.emplace_back(SectionTableT(k), k <= 3 ? rows[k - 1][1] : "");
  }
  return texts;
}

Texts Natural(Texts more, const std::string& slope = "0.001", const std::string& count = "3",
              const std::string& number = "1") {
  Texts texts = SectionTable(count, number);
  texts.insert(texts.end(), {{"Text31", "0.03"},
                             {"Text32", slope},
                             {"Text33", "20"},
                             {"Text34", "0.05"},
                             {"Text51", ""},
                             {"Text55", ""}});
  texts.insert(texts.end(), more.begin(), more.end());
  return texts;
}

// A profile window's section: its table in Text1 .. Text30, n, S, Q, B and nz.
Texts ProfileSection(const std::string& number, const std::string& discharge,
                     const std::string& bed = "100") {
  Texts texts = {{"Text61", "2"}, {"Text62", number}};
  const double z = common::ReadNumber(bed);
  for (int k = 1; k <= sectionTableRows; ++k) {
    texts.emplace_back(SectionTableZ(k), k <= 3 ? common::FormatGeneral(z + (k - 1)) : "");
    texts.emplace_back(SectionTableT(k), k <= 3 ? common::FormatGeneral(4.0 * (k - 1) + 2) : "");
  }
  texts.insert(texts.end(), {{"Text93", "0.03"},
                             {"Text94", "0.001"},
                             {"Text95", discharge},
                             {"Text96", "20"},
                             {"Text97", "0.05"},
                             {ProfileAbscissaBox(1), "0"},
                             {ProfileAbscissaBox(2), "100"}});
  return texts;
}

Texts Prismatic(Texts more) {
  Texts texts = {{"Text1", "0.015"}, {"Text2", "0.001"}, {"Text3", "2"},
                 {"Text4", "1.5"},   {"Text5", "1.5"},   {"Text6", "20"},
                 {"Text7", "0.04"},  {"Text8", ""},      {"Text9", ""}};
  texts.insert(texts.end(), more.begin(), more.end());
  return texts;
}

Texts Pipe(Texts more) {
  Texts texts = {
      {"Text1", "0.013"}, {"Text2", "0.002"}, {"Text3", "1"}, {"Text8", ""}, {"Text9", ""}};
  texts.insert(texts.end(), more.begin(), more.end());
  return texts;
}

const Call form5Depth = Calls(&Form5::RequestDepth);
const Call form5Discharge = Calls(&Form5::RequestDischarge);
const Call form3Section = Calls(&Form3::RequestSection);
const Call form3Profile = Calls(&Form3::RequestProfile);
const Call profileSection = Calls(&ProfileWindow::RequestSection);
const Call profileRun = Calls(&ProfileWindow::RequestProfile);
const Call form1Depth = Calls(&Form1::RequestNormalDepth);
const Call form1Discharge = Calls(&Form1::RequestDischarge);
const Call form1PipeDepth = Calls(&Form1::RequestPipeDepth);
const Call form1PipeDischarge = Calls(&Form1::RequestPipeDischarge);

const Step toPrismatic{{}, "Command1"};
const Step toCircular{{}, "Command2"};

std::vector<Case> Cases() {
  using enum RequestEnd;
  const Step profileFirst{ProfileSection("1", "3", "100.2"), "Command2"};
  const Step profileLast{ProfileSection("2", "3"), "Command2"};
  const Step form3Last{Natural({{"Text51", "3"}, {"Text146", "0"}}, "0.001", "1", "1"), "Command2"};
  return {
      {"natural, depth in the banks",
       "Form5",
       {},
       Natural({{"Text51", "3"}}),
       "Command2",
       form5Depth,
       Computed,
       "Label26"},
      {"natural, discharge in the banks",
       "Form5",
       {},
       Natural({{"Text55", "1.5"}}),
       "Command1",
       form5Discharge,
       Computed,
       "Label26"},
      {"natural, depth over the flood plain",
       "Form5",
       {},
       Natural({{"Text51", "30"}}),
       "Command2",
       form5Depth,
       Computed,
       "Label26"},
      {"natural, discharge over the flood plain",
       "Form5",
       {},
       Natural({{"Text55", "2.5"}}),
       "Command1",
       form5Discharge,
       Computed,
       "Label26"},
      {"natural, supercritical even full: Yc>h",
       "Form5",
       {},
       Natural({{"Text51", "30"}}, "0.02"),
       "Command2",
       form5Depth,
       Computed,
       "Label26"},
      {"natural, last section disarms",
       "Form5",
       {},
       Natural({{"Text51", "3"}}, "0.001", "3", "3"),
       "Command2",
       form5Depth,
       Computed,
       "Label26"},
      {"natural, blank roughness",
       "Form5",
       {},
       Natural({{"Text31", ""}, {"Text51", "3"}}),
       "Command2",
       form5Depth,
       Refused,
       "Label26"},
      {"natural, negative discharge",
       "Form5",
       {},
       Natural({{"Text51", "-1"}}),
       "Command2",
       form5Depth,
       Refused,
       "Label26"},
      {"natural, flood plain narrower than the channel",
       "Form5",
       {},
       Natural({{"Text33", "5"}, {"Text51", "30"}}),
       "Command2",
       form5Depth,
       Refused,
       "Label26"},
      {"natural, zero depth",
       "Form5",
       {},
       Natural({}),
       "Command1",
       form5Discharge,
       Silent,
       "Label26"},

      {"reach, section in the banks",
       "Form3",
       {},
       Natural({{"Text51", "3"}, {"Text146", "0"}}),
       "Command2",
       form3Section,
       Computed,
       "Label26"},
      {"reach, section over the flood plain",
       "Form3",
       {},
       Natural({{"Text51", "30"}, {"Text146", "0"}}),
       "Command2",
       form3Section,
       Computed,
       "Label26"},
      {"reach, section count out of range",
       "Form3",
       {},
       Natural({{"Text51", "3"}}, "0.001", "0", "1"),
       "Command2",
       form3Section,
       Refused,
       "Label26"},
      {"reach, zero discharge",
       "Form3",
       {},
       Natural({}),
       "Command2",
       form3Section,
       Silent,
       "Label26"},
      {"reach, profile and scour",
       "Form3",
       {form3Last},
       {{"Text121", "1.2"}, {"Text122", "2"}},
       "Command1",
       form3Profile,
       Computed,
       "Label5"},
      {"reach, profile without Y final",
       "Form3",
       {form3Last},
       {{"Text121", ""}},
       "Command1",
       form3Profile,
       Refused,
       "Label5"},

      {"profile, section in the banks",
       "Form2",
       {},
       ProfileSection("1", "3"),
       "Command2",
       profileSection,
       Computed,
       "Label31"},
      {"profile, section over the flood plain",
       "Form4",
       {},
       ProfileSection("1", "40"),
       "Command2",
       profileSection,
       Computed,
       "Label31"},
      {"profile, elevations not rising",
       "Form2",
       {},
       [] {
         Texts t = ProfileSection("1", "3");
         t.emplace_back(SectionTableZ(3), "100.5");
         return t;
       }(),
       "Command2",
       profileSection,
       Refused,
       "Label26"},
      {"profile, last section without discharge",
       "Form2",
       {profileFirst},
       ProfileSection("2", ""),
       "Command2",
       profileSection,
       Silent,
       "Label31"},
      {"profile, run",
       "Form2",
       {profileFirst, profileLast},
       {{"Text98", "1.2"}},
       "Command1",
       profileRun,
       Computed,
       "Label31"},
      {"profile, run without a start depth",
       "Form4",
       {profileFirst, profileLast},
       {{"Text98", ""}},
       "Command1",
       profileRun,
       Refused,
       "Label31"},

      {"prismatic, normal depth",
       "Form1",
       {toPrismatic},
       Prismatic({{"Text8", "3"}}),
       "Command4",
       form1Depth,
       Computed,
       "Label21"},
      {"prismatic, normal depth over the banks",
       "Form1",
       {toPrismatic},
       Prismatic({{"Text8", "40"}}),
       "Command4",
       form1Depth,
       Computed,
       "Label21"},
      {"prismatic, discharge at a depth",
       "Form1",
       {toPrismatic},
       Prismatic({{"Text9", "1"}}),
       "Command5",
       form1Discharge,
       Computed,
       "Label21"},
      {"prismatic, negative base",
       "Form1",
       {toPrismatic},
       Prismatic({{"Text3", "-2"}, {"Text8", "3"}}),
       "Command4",
       form1Depth,
       Refused,
       "Label21"},
      {"prismatic, zero discharge",
       "Form1",
       {toPrismatic},
       Prismatic({}),
       "Command4",
       form1Depth,
       Silent,
       "Label21"},
      {"pipe, normal depth",
       "Form1",
       {toCircular},
       Pipe({{"Text8", "0.5"}}),
       "Command6",
       form1PipeDepth,
       Computed,
       "Label21"},
      {"pipe, discharge full",
       "Form1",
       {toCircular},
       Pipe({{"Text9", "1"}}),
       "Command7",
       form1PipeDischarge,
       Computed,
       "Label21"},
      {"pipe, no discharge",
       "Form1",
       {toCircular},
       Pipe({}),
       "Command6",
       form1PipeDepth,
       Refused,
       "Label21"},
  };
}

// A window on a data folder of its own, so that the two copies never share a workbook.
struct Copy {
  store::TempFolder folder;
  std::unique_ptr<common::Form> form;

  explicit Copy(const std::string& window)
      : form(CreateWindow(window, WindowOptions{folder.path()})) {
    form->onStoreError = [](const std::string&) {};
    form->onEnd = [] {};
    form->Load();
  }
  void Type(const Texts& texts) {
    for (const auto& [name, text] : texts) form->Find(name)->SetText(text);
  }
  void Run(const Step& step) {
    Type(step.typed);
    if (!step.button.empty()) {
      ASSERT_TRUE(form->Click(step.button)) << step.button;
    }
  }
};

TEST(RequestOutcome, EachRequestShowsWhatItsButtonShowsAndSaysHowItEnded) {
  common::SetDecimalSeparator('.');
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Copy pressed(c.window);
    Copy called(c.window);
    for (const Step& step : c.before) {
      pressed.Run(step);
      called.Run(step);
    }
    pressed.Run({c.typed, c.button});
    called.Type(c.typed);
    const RequestOutcome outcome = c.request(*called.form);

    const auto& left = pressed.form->Controls();
    const auto& right = called.form->Controls();
    ASSERT_EQ(left.size(), right.size());
    for (std::size_t k = 0; k < left.size(); ++k) {
      if (left[k]->Kind() == common::ControlKind::CommandButton) continue;
      EXPECT_EQ(right[k]->Text(), left[k]->Text()) << left[k]->Name();
    }

    EXPECT_EQ(outcome.end, c.end);
    EXPECT_FALSE(outcome.outOfScale);
    if (c.end == RequestEnd::Refused) {
      EXPECT_FALSE(outcome.message.empty());
      EXPECT_EQ(outcome.message, pressed.form->Find(c.messageLabel)->Text());
    } else {
      EXPECT_EQ(outcome.message, "");
    }
    if (c.end == RequestEnd::Computed && c.numbers) {
      EXPECT_FALSE(outcome.results.empty());
    }
    for (const ShownResult& r : outcome.results) {
      EXPECT_EQ(common::FormatFixed(r.value, r.pattern), pressed.form->Find(r.box)->Text())
          << r.box;
    }
  }
}

// The natural-channel window's request on the last section says that it closes the reach, which
// is what disarms both buttons after a press; the request alone leaves the captions as they are.
TEST(RequestOutcome, TheLastSectionClosesTheReachWithoutTouchingTheCaptions) {
  common::SetDecimalSeparator('.');
  Copy window("Form5");
  window.Type(Natural({{"Text51", "3"}}, "0.001", "3", "3"));
  const RequestOutcome outcome = dynamic_cast<Form5&>(*window.form).RequestDepth();
  EXPECT_TRUE(outcome.sectionLoaded);
  EXPECT_TRUE(outcome.closesReach);
  EXPECT_EQ(window.form->Find("Command1")->Text(), "Q?");
  EXPECT_EQ(window.form->Find("Command2")->Text(), "Y?");
  ASSERT_NE(outcome.Result("Text55"), nullptr);
  EXPECT_GT(outcome.Result("Text55")->value, 0.0);
  // "Yc>h" stands where the critical depth would: no number is listed for it.
  Copy steep("Form5");
  steep.Type(Natural({{"Text51", "30"}}, "0.02"));
  const RequestOutcome supercritical = dynamic_cast<Form5&>(*steep.form).RequestDepth();
  EXPECT_EQ(steep.form->Find("Text61")->Text(), "Yc>h");
  EXPECT_EQ(supercritical.Result("Text61"), nullptr);
}

// A result too large for its box is said as after a press, and the outcome says so.
TEST(RequestOutcome, AResultOutOfScaleIsSaidAndReported) {
  common::SetDecimalSeparator('.');
  Copy pressed("Form1");
  Copy called("Form1");
  const Texts huge = Prismatic({{"Text3", "1e20"}, {"Text5", "0"}, {"Text9", "1"}});
  pressed.Run(toPrismatic);
  called.Run(toPrismatic);
  pressed.Run({huge, "Command5"});
  called.Type(huge);
  const RequestOutcome outcome = dynamic_cast<Form1&>(*called.form).RequestDischarge();
  EXPECT_TRUE(outcome.outOfScale);
  EXPECT_EQ(called.form->Find("Label21")->Text(), pressed.form->Find("Label21")->Text());
  EXPECT_EQ(called.form->Find("Text8")->Text(), "");
}

}  // namespace
}  // namespace orvandel::ui
