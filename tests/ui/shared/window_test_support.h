// A window of the suite opened on a temporary data folder and driven through its control model:
// type into boxes, press buttons, move the navigator, read what it shows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/form_model/form.h"
#include "common/numbers/number.h"
#include "tests/store/store_test_support.h"
#include "ui/shared/windows.h"

namespace orvandel::ui {

using Texts = std::vector<std::pair<std::string, std::string>>;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { common::SetDecimalSeparator('.'); }
  void TearDown() override { common::SetDecimalSeparator('.'); }

  // Creates the named window on the test's data folder and loads it; store errors are collected
  // and ends of the program counted instead of reaching a user.
  void Load(const std::string& name) {
    window = CreateWindow(name, WindowOptions{folder.path()});
    ASSERT_NE(window, nullptr) << name;
    window->onStoreError = [this](const std::string& text) { storeErrors.push_back(text); };
    window->onEnd = [this] { ++hostEnds; };
    window->Load();
  }

  common::Control& Control(const std::string& name) const {
    common::Control* control = window->Find(name);
    EXPECT_NE(control, nullptr) << name;
    return *control;
  }
  std::string Text(const std::string& name) const { return Control(name).Text(); }
  void Type(const Texts& entries) {
    for (const auto& [name, text] : entries) Control(name).SetText(text);
  }
  void Press(const std::string& button) { ASSERT_TRUE(window->Click(button)) << button; }
  void Move(common::NavigatorMove move) { window->Navigator()->Move(move); }

  void ExpectTexts(const Texts& expected) const {
    for (const auto& [name, text] : expected) EXPECT_EQ(Text(name), text) << name;
  }
  Texts Snapshot(const std::vector<std::string>& names) const {
    Texts texts;
    for (const std::string& name : names) texts.emplace_back(name, Text(name));
    return texts;
  }

  store::TempFolder folder;
  std::unique_ptr<common::Form> window;
  std::vector<std::string> storeErrors;
  int hostEnds = 0;
};

}  // namespace orvandel::ui
