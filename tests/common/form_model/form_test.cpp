#include "common/form_model/form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvandel::common {
namespace {

class TwoBoxForm : public Form {
 public:
  TwoBoxForm() : Form("Test", "Prueba") {
    AddTextBox("Text1").Place(100, 200, 975, 375);
    AddLabel("Label1");
    AddButton("Command1", [this] { ++clicks; });
    AddPicture("Picture1");
  }
  int clicks = 0;
  using Form::Named;
};

TEST(Form, SettingATextReplacesItWholeAndNotifies) {
  TwoBoxForm form;
  std::vector<std::string> seen;
  int id = form.Observe([&](const Control& c) { seen.push_back(c.Name() + "=" + c.Text()); });
  form.Find("Text1")->SetText("  2.5 ");
  form.Find("Text1")->SetText("");
  form.Unobserve(id);
  form.Find("Label1")->SetText("sin aviso");
  EXPECT_EQ(seen, (std::vector<std::string>{"Text1=  2.5 ", "Text1="}));
  EXPECT_EQ(form.Find("Text1")->geometry.top, 200);
}

TEST(Form, ClickRunsOnlyButtons) {
  TwoBoxForm form;
  EXPECT_TRUE(form.Click("Command1"));
  EXPECT_FALSE(form.Click("Text1"));
  EXPECT_FALSE(form.Click("Command9"));
  EXPECT_EQ(form.clicks, 1);
}

TEST(Form, NamedGivesAControlOfItsKindAndRefusesAnyOther) {
  TwoBoxForm form;
  EXPECT_EQ(&form.Named<TextBox>("Text1"), form.Find("Text1"));
  EXPECT_THROW(form.Named<Label>("Text1"), std::logic_error);
  EXPECT_THROW(form.Named<TextBox>("Text9"), std::logic_error);
}

TEST(Form, PictureRemembersItsFigureAndEachShow) {
  TwoBoxForm form;
  auto* picture = static_cast<PictureBox*>(form.Find("Picture1"));
  picture->Show("Ctrape1.wmf");
  picture->Show("Ctrape1.wmf");
  EXPECT_EQ(picture->Figure(), "Ctrape1.wmf");
  EXPECT_EQ(picture->ShowCount(), 2);
}

TEST(Form, EndRunsEndHooksOnceAndCloseAfterEndDoesNothing) {
  TwoBoxForm form;
  int ends = 0, closes = 0, hostEnds = 0;
  form.AddEndHook([&] { ++ends; });
  form.AddCloseHook([&] { ++closes; });
  form.onEnd = [&] { ++hostEnds; };
  form.End();
  form.End();
  form.Close();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(hostEnds, 1);
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(form.Ended());
}

}  // namespace
}  // namespace orvandel::common
