// The uniform-flow window driven through its controls, and a transcript of what it shows: one
// line per control holding a text, in the order the window builds them. The instruction label
// is named by its hint, and the captions that never change are left out.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/form_model/form.h"
#include "common/numbers/number.h"
#include "ui/form1/form1.h"
#include "ui/form1/form1_texts.h"

namespace orvandel::ui {

using Entries = std::initializer_list<std::pair<const char*, const char*>>;

inline std::string HintName(const std::string& text) {
  const std::pair<std::string, const char*> hints[] = {
      {form1::PrismaticHint(), "<prismatic hint>"},
      {form1::CircularHint(), "<circular hint>"},
      {form1::DepthRequestHint(), "<depth request hint>"},
      {form1::PrismaticDischargeHint(), "<prismatic discharge hint>"},
      {form1::CircularDischargeHint(), "<circular discharge hint>"},
  };
  for (const auto& [hint, name] : hints) {
    if (text == hint) return name;
  }
  return text;
}

// Every control's text, in the order the window builds them.
inline std::vector<std::string> Snapshot(const common::Form& form) {
  std::vector<std::string> texts;
  for (const common::Control* control : form.Controls()) texts.push_back(control->Text());
  return texts;
}

// The controls whose text differs from the snapshot, one "name=new text" line each; an
// emptied control shows nothing after the sign.
inline std::string Changes(const std::vector<std::string>& before, const common::Form& form) {
  std::string out;
  const auto& controls = form.Controls();
  for (std::size_t k = 0; k < controls.size(); ++k) {
    const common::Control& control = *controls[k];
    if (control.Text() == before[k]) continue;
    const std::string text =
        control.Name() == "Label17" ? HintName(control.Text()) : control.Text();
    out += control.Name() + "=" + text + "\n";
  }
  return out;
}

inline std::string Transcript(const common::Form& form) {
  static const std::set<std::string> fixedCaptions = {"Label1",  "Label2",  "Label8",  "Label9",
                                                      "Label10", "Label11", "Label12", "Label13",
                                                      "Label23", "Label24", "Command3"};
  std::string out;
  for (const common::Control* control : form.Controls()) {
    if (control->Text().empty() || fixedCaptions.contains(control->Name())) continue;
    const std::string text =
        control->Name() == "Label17" ? HintName(control->Text()) : control->Text();
    out += control->Name() + "=" + text + "\n";
  }
  return out;
}

class Form1Window : public ::testing::Test {
 protected:
  common::ScopedDecimalSeparator period_{'.'};
  Form1 window;

  const std::string& Text(const char* name) const { return window.Find(name)->Text(); }
  void Type(const char* name, const std::string& text) { window.Find(name)->SetText(text); }
  void Type(Entries entries) {
    for (const auto& [name, text] : entries) Type(name, text);
  }
  void Click(const char* name) { ASSERT_TRUE(window.Click(name)); }
  // Presses a button and tells what it changed.
  std::string Press(const char* name) {
    const std::vector<std::string> before = Snapshot(window);
    Click(name);
    return Changes(before, window);
  }
  // Chooses a section type, types the entries and presses the action button.
  std::string Request(const char* typeButton, Entries entries, const char* action) {
    Click(typeButton);
    Type(entries);
    return Press(action);
  }
};

}  // namespace orvandel::ui
