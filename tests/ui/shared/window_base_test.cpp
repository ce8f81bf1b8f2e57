#include "ui/shared/window_base.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/numbers/number.h"
#include "ui/shared/control_table.h"
#include "ui/shared/window_texts.h"

namespace orvandel::ui {
namespace {

using common::Rgb;

// A small window: one input, one result shown with the value the test sets, a message label
// and two buttons, the second of which ends the program.
const ControlTable& SmallLayout() {
  static const ControlTable table = {
      MessageRow("Label9", {100, 0, 2000, 300}, Rgb(255, 0, 0)),
      TextRow("Label1", {100, 400, 600, 285}, "  Q").Bold(9.75),
      ResultRow("Text2", {800, 800, 780, 285}, Rgb(192, 255, 192), "Profundidad",
                {"Profundidad normal", "m"}),
      InputRow("Text1", {800, 400, 780, 285}, common::kWhite, "Caudal", {"Caudal", "m³/s"}),
      ButtonRow("Command1", {100, 1200, 600, 375}, "Y?"),
      ButtonRow("Command2", {800, 1200, 600, 375}, "Salir"),
      NavigatorRow("Data1", {100, 1600, 2500, 375}),
      PictureRow("Picture1", {2000, 400, 900, 900}),
  };
  return table;
}

class SmallWindow : public WindowBase {
 public:
  SmallWindow() : WindowBase("Form9", "Ventana", SmallLayout()) {
    BuildControls(
        {{"Command1", [this] { Command1_Click(); }}, {"Command2", [this] { Command2_Click(); }}});
  }
  double result = 0.0;
  bool endAfterShowing = false;

 private:
  void Command1_Click() {
    if (Inert("Command1")) return;
    ShowMessage("calculando");
    ShowFixed("Text2", result, "0.00");
  }
  void Command2_Click() {
    ShowFixed("Text2", result, "0.00");
    End();
  }
};

TEST(WindowBase, BuildsEveryControlOfItsTableInOrderWithItsLook) {
  SmallWindow window;
  std::vector<std::string> names;
  for (const common::Control* control : window.Controls()) names.push_back(control->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Label9", "Label1", "Text2", "Text1", "Command1",
                                             "Command2", "Data1", "Picture1"}));
  const common::Control& heading = window.Lbl("Label1");
  EXPECT_EQ(heading.Text(), "  Q");
  EXPECT_TRUE(heading.bold);
  EXPECT_EQ(heading.fontSize, 9.75);
  EXPECT_EQ(window.Box("Text2").back, Rgb(192, 255, 192));
  EXPECT_EQ(window.Box("Text2").geometry.top, 800);
  EXPECT_EQ(window.Lbl("Label9").fore, Rgb(255, 0, 0));
  EXPECT_EQ(window.Button("Command1").Caption(), "Y?");
  EXPECT_EQ(window.Navigator()->Name(), "Data1");
  EXPECT_EQ(window.Picture("Picture1").geometry.width, 900);
}

TEST(WindowBase, AccessorsRefuseAnUnknownNameOrTheWrongKind) {
  SmallWindow window;
  EXPECT_THROW(window.Box("Text7"), std::logic_error);
  EXPECT_THROW(window.Box("Label1"), std::logic_error);
  EXPECT_THROW(window.Button("Text1"), std::logic_error);
  EXPECT_THROW(window.Picture("Data1"), std::logic_error);
}

TEST(WindowBase, AResultThatDoesNotFitLeavesItsBoxEmptyAndEndsWithTheMessage) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    double value;
    const char* shown;  // "" with the out-of-scale message
  } cases[] = {
      {"an ordinary depth", 1.234, "1.23"},
      {"just under the scale", 999999999999999.0, "999999999999999.00"},
      {"at the scale", 1e15, ""},
      {"a negative value at the scale", -1e15, ""},
      {"a discharge of 270 digits", 1e270, ""},
      {"infinite", inf, ""},
      {"not a number", std::nan(""), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmallWindow window;
    window.Box("Text2").SetText("7.00");
    window.result = c.value;
    ASSERT_TRUE(window.Click("Command1"));
    EXPECT_EQ(window.Box("Text2").Text(), c.shown);
    EXPECT_EQ(window.Lbl("Label9").Caption(),
              std::string(c.shown).empty() ? std::string(kOutOfScaleMessage) : "calculando");
    EXPECT_EQ(FitsTheWindow(c.value), !std::string(c.shown).empty());
  }
}

TEST(WindowBase, EachRequestStartsInScaleAndAnEndedProgramShowsNoMessage) {
  SmallWindow window;
  window.result = 1e20;
  window.Click("Command1");
  EXPECT_TRUE(window.OutOfScale());
  window.result = 2.0;
  window.Click("Command1");
  EXPECT_FALSE(window.OutOfScale());
  EXPECT_EQ(window.Lbl("Label9").Caption(), "calculando");

  window.result = 1e20;
  window.Click("Command2");
  EXPECT_TRUE(window.Ended());
  EXPECT_EQ(window.Lbl("Label9").Caption(), "calculando");
}

TEST(WindowBase, AButtonWithoutCaptionDoesNothing) {
  SmallWindow window;
  window.result = 3.0;
  window.Button("Command1").SetCaption("");
  window.Click("Command1");
  EXPECT_EQ(window.Box("Text2").Text(), "");
  EXPECT_EQ(window.Lbl("Label9").Caption(), "");
}

// Windows whose table and handlers disagree cannot be built.
class MisdeclaredWindow : public WindowBase {
 public:
  MisdeclaredWindow(const ControlTable& table, const Handlers& handlers)
      : WindowBase("Form9", "Ventana", table) {
    BuildControls(handlers);
  }
};

TEST(WindowBase, ATableAndHandlersThatDisagreeAreRefused) {
  const ControlTable withoutMessage = {ButtonRow("Command1", {0, 0, 10, 10}, "Y?")};
  const ControlTable twoMessages = {MessageRow("Label1", {0, 0, 10, 10}, common::kBlack),
                                    MessageRow("Label2", {0, 0, 10, 10}, common::kBlack)};
  const ControlTable oneButton = {MessageRow("Label1", {0, 0, 10, 10}, common::kBlack),
                                  ButtonRow("Command1", {0, 0, 10, 10}, "Y?")};
  const ControlTable sameNameTwice = {MessageRow("Label1", {0, 0, 10, 10}, common::kBlack),
                                      TextRow("Label1", {0, 0, 10, 10})};
  const auto nothing = [] {};
  const struct {
    const char* name;
    const ControlTable& table;
    std::vector<std::pair<std::string, std::function<void()>>> handlers;
  } cases[] = {
      {"no message label", withoutMessage, {{"Command1", nothing}}},
      {"two message labels", twoMessages, {}},
      {"a button without handler", oneButton, {}},
      {"a handler without button", oneButton, {{"Command1", nothing}, {"Command2", nothing}}},
      {"a name used twice", sameNameTwice, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(MisdeclaredWindow(c.table, c.handlers), std::logic_error);
  }
}

TEST(ControlTable, BindingSampleColumnsAndTabOrderFollowTheTable) {
  const ControlTable& table = SmallLayout();
  const std::vector<store::BoundColumn> bound = BoundColumns(table);
  ASSERT_EQ(bound.size(), 2u);
  EXPECT_EQ(bound[0].box, "Text2");
  EXPECT_EQ(bound[0].column, "Profundidad");
  EXPECT_EQ(bound[1].box, "Text1");
  EXPECT_EQ(SampleSheetColumns(table), (std::vector<std::string>{"Profundidad", "Caudal"}));
  EXPECT_EQ(TabOrder(table), (std::vector<std::string>{"Text1", "Command1", "Command2", "Text2"}));
  EXPECT_EQ(FindRow(table, "Text1")->quantity.unit, "m³/s");
  EXPECT_EQ(FindRow(table, "Text8"), nullptr);
}

// A box's quantity said as one sentence (its tooltip) and named beside its unit (its report
// line or table heading), from the fields the table declares.
TEST(ControlTable, AQuantityIsSaidFromItsFields) {
  const ControlRow box = InputRow("Text1", {0, 0, 10, 10}, common::kWhite, "", {});
  const struct {
    const char* name;
    ControlRow row;
    const char* sentence;
    const char* named;
  } cases[] = {
      {"unit", ResultRow("Text8", {}, common::kWhite, "", {"Caudal Q", "m³/s"}), "Caudal Q, m³/s",
       "Caudal Q"},
      {"unit with a power",
       InputRow("Text1", {}, common::kWhite, "", {"Rugosidad de Manning n", "s/m^(1/3)"}),
       "Rugosidad de Manning n, s/m^(1/3)", "Rugosidad de Manning n"},
      {"no unit", InputRow("Text42", {}, common::kWhite, "", {"Número de secciones del tramo"}),
       "Número de secciones del tramo", "Número de secciones del tramo"},
      {"remark after the unit",
       InputRow("Text41", {}, common::kWhite, "", {"Cota del fondo Z1", "m", "solo se muestra"}),
       "Cota del fondo Z1, m (solo se muestra)", "Cota del fondo Z1 (solo se muestra)"},
      {"row of the cross-section",
       InputRow("Text5", {}, common::kWhite, "z3", {"Cota Zi", "m"})
           .InTable(BoxTable::CrossSection, 3),
       "Cota Zi de la fila 3, m", "Cota Zi"},
      {"section of the reach",
       ResultRow("Text84", {}, common::kWhite, "V7", {"Velocidad media", "m/s"})
           .InTable(BoxTable::Reach, 7, "en"),
       "Velocidad media en la sección 7, m/s", "Velocidad media"},
      {"marks in place of a unit",
       ResultRow("Text34", {}, common::kWhite, "Tipo2",
                 {.meaning = "Tipo de perfil aguas arriba", .marks = {"M1", "M2", "S1", "S2"}})
           .InTable(BoxTable::Reach, 2),
       "Tipo de perfil aguas arriba de la sección 2, M1, M2, S1 o S2",
       "Tipo de perfil aguas arriba"},
      {"a label", TextRow("Label1", {}, "  Q"), "", ""},
  };
  EXPECT_EQ(QuantityText(box), "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QuantityText(c.row), c.sentence);
    EXPECT_EQ(QuantityName(c.row.quantity), c.named);
  }
}

}  // namespace
}  // namespace orvandel::ui
