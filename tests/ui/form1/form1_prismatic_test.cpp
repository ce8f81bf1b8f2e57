#include <gtest/gtest.h>

#include <string>

#include "tests/ui/form1/form1_test_support.h"

namespace orvandel::ui {
namespace {

// The trapezoid B = 2 m, z = 1.5, n = 0.015, S = 0.001, with and without 1 m banks and a 20 m
// flood zone of roughness 0.035.
constexpr Entries kTrapezoid = {
    {"Text1", "0.015"}, {"Text2", "0.001"}, {"Text3", "2"}, {"Text4", "1.5"}};

class PrismaticWindow : public Form1Window {
 protected:
  void Trapezoid(const char* height = "", const char* floodWidth = "",
                 const char* floodRoughness = "") {
    Click("Command1");
    Type(kTrapezoid);
    Type({{"Text5", height}, {"Text6", floodWidth}, {"Text7", floodRoughness}});
  }
};

TEST_F(PrismaticWindow, OpensAskingForTheChannelType) {
  EXPECT_EQ(window.Caption(), "Orvandel   Zorbito en Flujo Uniforme");
  EXPECT_EQ(Transcript(window),
            "Command1=TRAPEZOIDAL\n"
            "Command2=CIRCULAR\n"
            "Label21=SELECCIONE EL TIPO DE CANAL\n");
  EXPECT_EQ(Text("Command3"), "Salir");
  EXPECT_EQ(Text("Label23"), "ZORBITO EN FLUJO UNIFORME");
  EXPECT_EQ(Text("Label8"), "    Caudal                Q");
  EXPECT_EQ(Text("Label13"), "  V critica               Vc");
}

TEST_F(PrismaticWindow, ControlsStandInTheirPlacesAndColours) {
  struct Place {
    const char* name;
    int left, top, width, height;
  };
  const Place places[] = {
      {"Label23", 6000, 240, 4935, 255},  {"Picture1", 480, 600, 4335, 4215},
      {"Label17", 6000, 720, 4815, 1095}, {"Command3", 9600, 1920, 1215, 495},
      {"Command7", 8520, 2400, 735, 495}, {"Label21", 6000, 3000, 3375, 615},
      {"Label20", 10080, 3840, 975, 375}, {"Label16", 2880, 4920, 1935, 375},
      {"Label5", 480, 7320, 855, 375},    {"Text5", 1560, 7320, 975, 375},
      {"Text7", 3960, 6360, 975, 375},    {"Label24", 6480, 7200, 975, 375},
      {"Text21", 10080, 5760, 975, 375},  {"Text27", 8880, 7200, 975, 405},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const common::Geometry g = window.Find(p.name)->geometry;
    EXPECT_EQ(g.left, p.left);
    EXPECT_EQ(g.top, p.top);
    EXPECT_EQ(g.width, p.width);
    EXPECT_EQ(g.height, p.height);
  }
  EXPECT_EQ(window.back, common::Rgb(255, 224, 192));
  EXPECT_EQ(window.Find("Text19")->back, common::Rgb(192, 255, 192));
  EXPECT_EQ(window.Find("Label14")->fore, common::Rgb(192, 0, 192));
  EXPECT_EQ(window.Find("Label21")->fore, common::Rgb(255, 0, 0));
  EXPECT_TRUE(window.Find("Label21")->bold);
  EXPECT_EQ(window.Find("Label23")->fontSize, 9.75);
  EXPECT_EQ(window.Find("Label24")->back, common::kWindowBackground);
  EXPECT_EQ(window.Find("Label9")->back, common::kWhite);
}

TEST_F(PrismaticWindow, InstructionTextsKeepTheirRunsOfBlanks) {
  EXPECT_EQ(form1::PrismaticHint().size(), 287U);
  EXPECT_EQ(form1::CircularHint().size(), 240U);
  EXPECT_EQ(form1::DepthRequestHint().size(), 229U);
  EXPECT_EQ(form1::PrismaticDischargeHint().size(), 305U);
  EXPECT_EQ(form1::CircularDischargeHint().size(), 215U);
  EXPECT_NE(form1::PrismaticHint().find(std::string(130, ' ') + "Yn?"), std::string::npos);
}

TEST_F(PrismaticWindow, ChoosingTheTypeSetsTheModeAndEmptiesEverything) {
  Type({{"Text1", "9"}, {"Text8", "9"}, {"Text9", "9"}, {"Text14", "9"}, {"Text27", "9"}});
  EXPECT_EQ(Press("Command1"),
            "Picture1=Ctrape1.wmf\n"
            "Label17=<prismatic hint>\n"
            "Command2=Cr\n"
            "Command4=Yn?\n"
            "Command5=Q ?\n"
            "Label21=\n"
            "Label15=CANAL PRINCIPAL\n"
            "Label16=ZONA INUNDABLE  (opcional)\n"
            "Text1=\n"
            "Label3=Base\n"
            "Label4=Talud\n"
            "Label5=Altura (opcional)\n"
            "Text14=\n"
            "Label6=Ancho zona\n"
            "Label7=Rugosidad\n"
            "Text8=\n"
            "Text9=\n"
            "Text27=\n");
}

TEST_F(PrismaticWindow, NormalDepthWithoutBanksNeverOverflows) {
  Trapezoid();
  Type("Text8", "5");
  Type("Text14", "stale");
  const std::string expected =
      "Label17=<depth request hint>\n"
      "Text5=Sin límite\n"
      "Text14=\n"
      "Text9=0.96\n"
      "Text11=1.51\n"
      "Text10=4.89\n"
      "Text12=0.71\n"
      "Text13=2.28\n"
      "Text26=0.585\n";
  EXPECT_EQ(Press("Command4"), expected);
  // "Sin límite" reads as no height again: the same request gives the same results.
  const std::string shown = Transcript(window);
  Click("Command4");
  EXPECT_EQ(Transcript(window), shown);
}

// A channel whose height is taken away has no bank-full capacity any more: the capacity of the
// earlier banks does not stay beside "Sin límite", whichever request follows.
TEST_F(PrismaticWindow, ATakenAwayHeightTakesItsCapacityAlong) {
  struct Case {
    const char* name;
    const char* box;  // typed before the request
    const char* typed;
    const char* button;
    const char* result;  // the request's own result box
    const char* shown;
  };
  const Case cases[] = {
      {"discharge at a depth", "Text9", "1.5", "Command5", "Text8", "12.159"},
      {"normal depth without a discharge", "Text8", "", "Command4", "Text9", "0.96"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trapezoid("1");
    Type("Text8", "5");
    Click("Command4");
    ASSERT_EQ(Text("Text14"), "5.390");
    Type("Text5", "");
    Type(c.box, c.typed);
    Click(c.button);
    EXPECT_EQ(Text("Text5"), "Sin límite");
    EXPECT_EQ(Text("Text14"), "");
    EXPECT_EQ(Text(c.result), c.shown);
  }
}

TEST_F(PrismaticWindow, NormalDepthWithinTheBanks) {
  Trapezoid("1");
  Type("Text8", "5");
  EXPECT_EQ(Press("Command4"),
            "Label17=<depth request hint>\n"
            "Label14=Q lleno\n"
            "Text14=5.390\n"
            "Text9=0.96\n"
            "Text11=1.51\n"
            "Text10=4.89\n"
            "Text12=0.71\n"
            "Text13=2.28\n"
            "Text26=0.585\n");
}

TEST_F(PrismaticWindow, NormalDepthAboveTheBanksFillsTheThreeColumns) {
  Trapezoid("1", "20", "0.035");
  Type("Text8", "8.5");
  EXPECT_EQ(Press("Command4"),
            "Picture1=Ctrapez.wmf\n"
            "Label17=<depth request hint>\n"
            "Label21=HAY DESBORDAMIENTO\n"
            "Label18=Canal\n"
            "Label19=Canal principal\n"
            "Label20=Planicie inundable\n"
            "Label14=Q lleno\n"
            "Text14=5.390\n"
            "Text6=20.00\n"
            "Text15=7.830\n"
            "Text19=0.670\n"
            "Text9=1.17\n"
            "Text16=1.17\n"
            "Text20=0.17\n"
            "Text11=1.23\n"
            "Text18=1.79\n"
            "Text22=0.26\n"
            "Text10=20.34\n"
            "Text17=5.34\n"
            "Text21=15.00\n"
            "Text12=0.96\n"
            "Text23=0.92\n"
            "Text13=2.58\n"
            "Text24=2.53\n"
            "Text26=Fr < 1\n"
            "Text27=0.630\n");
  EXPECT_EQ(Text("Text7"), "0.035");
}

TEST_F(PrismaticWindow, DischargeAboveTheBanksWithSupercriticalBankfullFlow) {
  Trapezoid("1", "20", "0.035");
  Type("Text9", "1.2");
  EXPECT_EQ(Press("Command5"),
            "Picture1=Ctrapez.wmf\n"
            "Label17=<prismatic discharge hint>\n"
            "Label21=HAY DESBORDAMIENTO\n"
            "Label18=Canal\n"
            "Label19=Canal principal\n"
            "Label20=Planicie inundable\n"
            "Label14=Q lleno\n"
            "Text14=5.390\n"
            "Text6=20.00\n"
            "Text8=9.221\n"
            "Text15=8.316\n"
            "Text19=0.904\n"
            "Text9=1.20\n"
            "Text16=1.20\n"
            "Text20=0.20\n"
            "Text11=1.22\n"
            "Text18=1.83\n"
            "Text22=0.30\n"
            "Text10=20.40\n"
            "Text17=5.40\n"
            "Text21=15.00\n"
            "Text12=Yc > h \n"
            "Text23=0.95\n"
            "Text24=2.56\n"
            "Text27=0.638\n");
  // The whole section has no critical depth in its banks, so no critical velocity either: the
  // main channel's stands in its own column.
  EXPECT_EQ(Text("Text13"), "");
  EXPECT_EQ(Text("Text26"), "");
}

TEST_F(PrismaticWindow, DischargeAtADepthWithinTheBanks) {
  Trapezoid("1");
  Type("Text9", "1");
  EXPECT_EQ(Press("Command5"),
            "Label17=<prismatic discharge hint>\n"
            "Label14=Q lleno\n"
            "Text14=5.390\n"
            "Text8=5.390\n"
            "Text11=1.54\n"
            "Text10=5.00\n"
            "Text12=0.75\n"
            "Text13=2.32\n"
            "Text26=0.588\n");
  EXPECT_EQ(Text("Text9"), "1");
  EXPECT_EQ(Text("Label21"), "");
}

TEST_F(PrismaticWindow, OverflowGoesByTheCapacityAndTheHeight) {
  struct Case {
    const char* name;
    const char *discharge, *depth, *button;
    const char *message, *overDepth;
  };
  const Case cases[] = {
      {"discharge above the capacity", "6", "", "Command4", "HAY DESBORDAMIENTO", "0.04"},
      {"discharge one step above the capacity", "5.391", "", "Command4", "HAY DESBORDAMIENTO",
       "0.00"},
      {"depth at the banks", "", "1", "Command5", "", ""},
      {"depth above the banks", "", "1.01", "Command5", "HAY DESBORDAMIENTO", "0.01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trapezoid("1", "20", "0.035");
    Type({{"Text8", c.discharge}, {"Text9", c.depth}});
    Click(c.button);
    EXPECT_EQ(Text("Label21"), c.message);
    EXPECT_EQ(Text("Text20"), c.overDepth);
  }
}

TEST_F(PrismaticWindow, ShapeFollowsTheBaseAndTheSideSlope) {
  struct Case {
    const char* name;
    const char *base, *sideSlope;
    const char *caption, *figure, *overflowFigure, *message;
  };
  const Case cases[] = {
      {"trapezoid", "2", "1.5", "TRAPEZOIDAL", "Ctrape1.wmf", "Ctrapez.wmf", ""},
      {"triangle", "0", "1", "TRIANGULAR", "Ctrian1.wmf", "Ctrian.wmf", ""},
      {"rectangle", "1.5", "0", "RECTANGULAR", "Crectg1.wmf", "Crectg.wmf", ""},
      {"no section", "0", "0", "RECTANGULAR", "Crectg1.wmf", "Crectg1.wmf",
       "Por favor defina los valores de la Sección Transversal."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* button : {"Command4", "Command5"}) {
      Request("Command1",
              {{"Text1", "0.015"},
               {"Text2", "0.001"},
               {"Text3", c.base},
               {"Text4", c.sideSlope},
               {"Text8", "1"},
               {"Text9", "1"}},
              button);
      EXPECT_EQ(Text("Command1"), c.caption);
      EXPECT_EQ(Text("Picture1"), c.figure);
      EXPECT_EQ(Text("Label21"), c.message);
    }
    Request("Command1",
            {{"Text1", "0.015"},
             {"Text2", "0.001"},
             {"Text3", c.base},
             {"Text4", c.sideSlope},
             {"Text5", "0.5"},
             {"Text6", "50"},
             {"Text7", "0.035"},
             {"Text8", "100"}},
            "Command4");
    EXPECT_EQ(Text("Picture1"), c.overflowFigure);
  }
}

TEST_F(PrismaticWindow, ChecksEndTheRequestWithTheirMessage) {
  struct Case {
    const char* name;
    Entries entries;
    const char* button;
    const char* message;
  };
  const char* const noFloodPlain =
      "Por favor incluya en las casillas correspondientes los valores de:  Ancho de zona "
      "inundable y Rugosidad.";
  const Case cases[] = {
      {"roughness missing", {{"Text1", ""}, {"Text8", "5"}}, "Command4", "Falta la Rugosidad"},
      {"roughness typed with a comma",
       {{"Text1", "0,015"}, {"Text8", "5"}},
       "Command4",
       "Falta la Rugosidad"},
      {"roughness missing, no discharge", {{"Text1", ""}, {"Text8", ""}}, "Command4", ""},
      {"roughness missing on Q ?",
       {{"Text1", ""}, {"Text9", ""}},
       "Command5",
       "Falta la Rugosidad"},
      {"no slope", {{"Text2", "0"}, {"Text8", "5"}}, "Command4", "No hay pendiente. No hay Yn"},
      {"uphill slope on Q ?",
       {{"Text2", "-0.001"}, {"Text9", "1"}},
       "Command5",
       "No hay pendiente. No hay Yn"},
      {"flood width missing",
       {{"Text5", "1"}, {"Text7", "0.035"}, {"Text8", "8.5"}},
       "Command4",
       noFloodPlain},
      {"flood roughness missing",
       {{"Text5", "1"}, {"Text6", "20"}, {"Text9", "1.2"}},
       "Command5",
       noFloodPlain},
      {"no discharge", {{"Text8", ""}}, "Command4", ""},
      {"no depth", {{"Text9", "abc"}}, "Command5", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click("Command1");
    Type(kTrapezoid);
    Type(c.entries);
    Type({{"Text12", "stale"}, {"Label21", "stale"}});
    Click(c.button);
    EXPECT_EQ(Text("Label21"), c.message);
    EXPECT_EQ(Text("Text12"), "");
    EXPECT_EQ(Text("Text19"), "");
  }
}

TEST_F(PrismaticWindow, EmptyDischargeStillShowsTheHintAndTheCapacity) {
  Trapezoid("1");
  Type("Text10", "stale");
  EXPECT_EQ(Press("Command4"),
            "Label17=<depth request hint>\n"
            "Label14=Q lleno\n"
            "Text14=5.390\n"
            "Text10=\n");
}

TEST_F(PrismaticWindow, ActionButtonsActOnlyInTheirMode) {
  struct Case {
    const char* name;
    const char* typeButton;  // nullptr: no type chosen yet
    const char* button;
  };
  const Case cases[] = {
      {"prismatic Yn? before a type", nullptr, "Command4"},
      {"prismatic Q ? before a type", nullptr, "Command5"},
      {"circular Yn? before a type", nullptr, "Command6"},
      {"circular Q ? before a type", nullptr, "Command7"},
      {"circular Yn? in prismatic mode", "Command1", "Command6"},
      {"circular Q ? in prismatic mode", "Command1", "Command7"},
      {"prismatic Yn? in circular mode", "Command2", "Command4"},
      {"prismatic Q ? in circular mode", "Command2", "Command5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form1 fresh;
    if (c.typeButton != nullptr) fresh.Click(c.typeButton);
    fresh.Find("Text1")->SetText("0.015");
    fresh.Find("Text2")->SetText("0.001");
    fresh.Find("Text3")->SetText("1");
    fresh.Find("Text4")->SetText("1");
    fresh.Find("Text8")->SetText("1");
    fresh.Find("Text9")->SetText("0.5");
    const std::vector<std::string> before = Snapshot(fresh);
    fresh.Click(c.button);
    EXPECT_EQ(Changes(before, fresh), "");
  }
}

TEST_F(PrismaticWindow, ExitEndsTheProgramInEveryMode) {
  for (const char* typeButton : {"", "Command1", "Command2"}) {
    SCOPED_TRACE(typeButton);
    Form1 fresh;
    int ends = 0;
    fresh.onEnd = [&] { ++ends; };
    if (*typeButton != '\0') fresh.Click(typeButton);
    fresh.Click("Command3");
    EXPECT_TRUE(fresh.Ended());
    EXPECT_EQ(ends, 1);
  }
}

TEST_F(PrismaticWindow, NegativeEntriesAreRefusedBeforeAnythingIsComputed) {
  struct Case {
    const char* name;
    const char* box;
    const char* value;
    const char* message;
  };
  const Case cases[] = {
      {"roughness", "Text1", "-0.015", "La rugosidad no puede ser negativa"},
      {"base", "Text3", "-2", "La base no puede ser negativa"},
      {"side slope", "Text4", "-1.5", "El talud no puede ser negativo"},
      {"bank height", "Text5", "-1", "La altura no puede ser negativa"},
      {"flood width", "Text6", "-20", "El ancho de la zona inundable no puede ser negativo"},
      {"flood roughness", "Text7", "-0.035",
       "La rugosidad de la zona inundable no puede ser negativa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* button : {"Command4", "Command5"}) {
      Trapezoid("1", "20", "0.035");
      Type({{c.box, c.value}, {"Text8", "5"}, {"Text9", "0.5"}});
      Click(button);
      EXPECT_EQ(Text("Label21"), c.message);
      EXPECT_EQ(Text("Text14"), "");
      EXPECT_EQ(Text("Text11"), "");
    }
  }
  Trapezoid("1");
  Type("Text8", "-5");
  Click("Command4");
  EXPECT_EQ(Text("Label21"), "El caudal no puede ser negativo");
  EXPECT_EQ(Text("Text9"), "");
  Trapezoid();
  Type("Text9", "-1");
  Click("Command5");
  EXPECT_EQ(Text("Label21"), "La profundidad Yn no puede ser negativa");
  EXPECT_EQ(Text("Text8"), "");
}

TEST_F(PrismaticWindow, FloodZoneMustReachBeyondTheBankfullTopWidth) {
  for (const char* floodWidth : {"5", "4.99"}) {
    SCOPED_TRACE(floodWidth);
    Trapezoid("1", floodWidth, "0.035");
    Type("Text8", "8.5");
    Click("Command4");
    EXPECT_EQ(Text("Label21"),
              "El ancho de la zona inundable debe ser mayor que el ancho del canal lleno: 5.00 m");
    EXPECT_EQ(Text("Text9"), "");
    EXPECT_EQ(Text("Text14"), "5.390");
  }
}

TEST_F(PrismaticWindow, CapacityIsNotComputedWithoutRoughnessOrSlope) {
  struct Case {
    const char* name;
    const char *roughness, *slope, *discharge, *message;
  };
  const Case cases[] = {
      {"no roughness", "", "0.001", "5", "Falta la Rugosidad"},
      {"no roughness, no discharge", "", "0.001", "", ""},
      {"uphill slope", "0.015", "-0.001", "5", "No hay pendiente. No hay Yn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trapezoid("1");
    Type({{"Text1", c.roughness}, {"Text2", c.slope}, {"Text8", c.discharge}, {"Text14", "5.390"}});
    Click("Command4");
    EXPECT_EQ(Text("Label21"), c.message);
    EXPECT_EQ(Text("Label14"), "Q lleno");
    EXPECT_EQ(Text("Text14"), "");
  }
}

TEST_F(PrismaticWindow, UnphysicalDataEndWithAMessageInsteadOfAHang) {
  Trapezoid();
  Type("Text8", "1e308");
  Click("Command4");
  EXPECT_EQ(Text("Label21"), "El cálculo no converge. Revise los datos.");
  EXPECT_EQ(Text("Text9"), "");

  Trapezoid("1", "20", "0.035");
  Type("Text8", "1e30");
  Click("Command4");
  EXPECT_EQ(Text("Label21"), "El cálculo no converge. Revise los datos.");
  EXPECT_EQ(Text("Text9"), "");
}

TEST_F(PrismaticWindow, ResultsBeyondTheRangeOfNumbersAreNotShown) {
  // A side slope of 1e200 with a bank height gives a capacity past the range of a double.
  Trapezoid("1");
  Type("Text4", "1e200");
  Type("Text8", "5");
  Click("Command4");
  EXPECT_EQ(Text("Text14"), "");
  EXPECT_EQ(Text("Label21"), "Los resultados quedan fuera de escala. Revise los datos.");

  // The next sound request clears the message.
  Trapezoid("1");
  Type("Text8", "5");
  Click("Command4");
  EXPECT_EQ(Text("Text14"), "5.390");
  EXPECT_EQ(Text("Label21"), "");
}

TEST_F(PrismaticWindow, AFiniteResultPastTheScaleIsNotShownEither) {
  // A depth of 1e100 m would carry a discharge of some 270 digits.
  Trapezoid();
  Type("Text9", "1e100");
  Click("Command5");
  EXPECT_EQ(Text("Text8"), "");
  EXPECT_EQ(Text("Text11"), "");
  EXPECT_EQ(Text("Label21"), "Los resultados quedan fuera de escala. Revise los datos.");
}

TEST_F(PrismaticWindow, ResultsUseTheRegionalDecimalSeparator) {
  common::ScopedDecimalSeparator comma(',');
  Trapezoid("1");
  Type("Text8", "5");
  Click("Command4");
  EXPECT_EQ(Text("Text14"), "5,390");
  EXPECT_EQ(Text("Text26"), "0,585");
}

}  // namespace
}  // namespace orvandel::ui
