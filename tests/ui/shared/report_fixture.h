// The two requests the report and export tests look at: the prismatic example in Form1 and a
// mild reach of three rectangular sections prepared and profiled in Form2.
#pragma once

#include <filesystem>
#include <vector>

#include "tests/ui/profile_window/profile_workbook.h"
#include "tests/ui/shared/window_test_support.h"
#include "ui/shared/window_base.h"

namespace orvandel::ui {

class ReportFixture : public WindowTest {
 protected:
  const WindowBase& Base() const { return dynamic_cast<const WindowBase&>(*window); }

  // B = 2, z = 1.5, h = 1, n = 0.015, S = 0.001, Q = 5: "Yn?" gives 0.96 m.
  void TrapezoidExample(char separator) {
    common::SetDecimalSeparator(separator);
    Load("Form1");
    Press("Command1");
    Type({{"Text1", "0.015"},
          {"Text2", "0.001"},
          {"Text3", "2"},
          {"Text4", "1.5"},
          {"Text5", "1"},
          {"Text8", "5"}});
    Press("Command4");
  }

  // Section 3 on the flat slope starts at 1.3 m (M2) and hands the run on upstream (M1).
  void ProfileReach(char separator, const std::filesystem::path& dataDir) {
    std::vector<ReachRow> rows = {RectangularSection(1, 3, 101.0, 0.001),
                                  RectangularSection(2, 3, 100.6, 0.001),
                                  RectangularSection(3, 3, 100.0, 0.0003)};
    SetAbscissas(rows, {0.0, 150.5, 400.0});
    WriteReachWorkbook(dataDir, rows);
    common::SetDecimalSeparator(separator);
    window = CreateWindow("Form2", WindowOptions{dataDir});
    window->Load();
    for (int i = 0; i < 3; ++i) {
      if (i > 0) Move(common::NavigatorMove::Next);
      Press("Command2");
    }
    Type({{"Text98", "1.3"}});
    Press("Command1");
  }
};

}  // namespace orvandel::ui
