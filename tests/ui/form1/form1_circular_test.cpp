#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/prismatic/circular.h"
#include "tests/ui/form1/form1_test_support.h"

namespace orvandel::ui {
namespace {

// A number typed with every digit a double holds, so that it reads back as itself.
std::string Exact(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

class CircularWindow : public Form1Window {
 protected:
  // Circular mode with a pipe of diameter D, roughness 0.013 and the given slope.
  void Pipe(const char* D, const char* S = "0.001") {
    Click("Command2");
    Type({{"Text1", "0.013"}, {"Text2", S}, {"Text3", D}});
  }
};

TEST_F(CircularWindow, ChoosingTheTypeSetsTheModeAndEmptiesEverything) {
  Click("Command1");
  Type({{"Text1", "9"}, {"Text5", "9"}, {"Text14", "9"}, {"Text26", "9"}});
  EXPECT_EQ(Press("Command2"),
            "Picture1=circulo.wmf\n"
            "Label17=<circular hint>\n"
            "Command1=Tp\n"
            "Command2=CIRCULAR\n"
            "Command4=\n"
            "Command5=\n"
            "Command6=Yn?\n"
            "Command7=Q ?\n"
            "Label15=\n"
            "Label16=\n"
            "Text1=\n"
            "Label3=Diametro\n"
            "Label4=\n"
            "Label5=\n"
            "Text5=\n"
            "Text14=\n"
            "Label6=\n"
            "Label7=\n"
            "Text26=\n");
}

TEST_F(CircularWindow, NormalDepthFromTheHalfFullPipe) {
  Pipe("1");
  Type("Text8", "0.5");
  EXPECT_EQ(Press("Command6"),
            "Picture1=circulo3.wmf\n"
            "Label17=<depth request hint>\n"
            "Label4=Q lleno\n"
            "Text4=0.758\n"
            "Label5=Q Máximo\n"
            "Text5=0.816\n"
            "Label14=Q/Qlleno\n"
            "Text14=0.66\n"
            "Label6=Yn/D\n"
            "Text6=0.59\n"
            "Label7=Vn/Vlleno\n"
            "Text7=1.07\n"
            "Text9=0.59\n"
            "Text11=1.03\n"
            "Text10=0.98\n"
            "Text12=0.40\n"
            "Text13=1.72\n"
            "Text26=0.468\n");
}

TEST_F(CircularWindow, SupercriticalPipeMarchesUpThenDownToTheCriticalDepth) {
  Pipe("0.6", "0.02");
  Type("Text8", "0.2");
  Click("Command6");
  EXPECT_EQ(Transcript(window),
            "Picture1=circulo2.wmf\n"
            "Label17=<depth request hint>\n"
            "Command1=Tp\n"
            "Command2=CIRCULAR\n"
            "Command6=Yn?\n"
            "Command7=Q ?\n"
            "Text1=0.013\n"
            "Text2=0.02\n"
            "Label3=Diametro\n"
            "Text3=0.6\n"
            "Label4=Q lleno\n"
            "Text4=0.868\n"
            "Label5=Q Máximo\n"
            "Text5=0.934\n"
            "Label14=Q/Qlleno\n"
            "Text14=0.23\n"
            "Label6=Yn/D\n"
            "Text6=0.33\n"
            "Label7=Vn/Vlleno\n"
            "Text7=0.81\n"
            "Text8=0.2\n"
            "Text9=0.20\n"
            "Text11=2.49\n"
            "Text10=0.56\n"
            "Text12=0.29\n"
            "Text13=1.49\n"
            "Text26=2.107\n");
}

TEST_F(CircularWindow, DischargeAtADepth) {
  Pipe("1");
  Type("Text9", "0.6");
  EXPECT_EQ(Press("Command7"),
            "Picture1=circulo3.wmf\n"
            "Label17=<circular discharge hint>\n"
            "Label4=Q lleno\n"
            "Text4=0.758\n"
            "Label5=Q Máximo\n"
            "Text5=0.816\n"
            "Label14=Q/Qlleno\n"
            "Text14=0.67\n"
            "Label6=Yn/D\n"
            "Text6=0.60\n"
            "Label7=Vn/Vlleno\n"
            "Text7=1.07\n"
            "Text8=0.509\n"
            "Text9=0.60\n"
            "Text11=1.04\n"
            "Text10=0.98\n"
            "Text12=0.40\n"
            "Text13=1.72\n"
            "Text26=0.466\n");
}

TEST_F(CircularWindow, PipeFlowingFull) {
  Pipe("1");
  Type({{"Text9", "1"}, {"Text5", "kept"}, {"Text26", "stale"}});
  EXPECT_EQ(Press("Command7"),
            "Label17=<circular discharge hint>\n"
            "Label21=Tubo lleno\n"
            "Label4=Q lleno\n"
            "Text4=0.76\n"
            "Label5=Q Máximo\n"
            "Label14=Q/Qlleno\n"
            "Text14=1.00\n"
            "Label6=Yn/D\n"
            "Text6=1.00\n"
            "Label7=Vn/Vlleno\n"
            "Text7=1.00\n"
            "Text8=0.758\n"
            "Text11=0.97\n"
            "Text10=0.00\n"
            "Text12=0.49\n"
            "Text13=1.96\n"
            "Text26=\n");
  EXPECT_EQ(Text("Text5"), "kept");
}

TEST_F(CircularWindow, FigureFollowsTheDepth) {
  struct Case {
    const char *depth, *figure;
  };
  for (const Case& c : {Case{"0.3", "circulo.wmf"}, Case{"0.31", "circulo2.wmf"},
                        Case{"0.5", "circulo2.wmf"}, Case{"0.51", "circulo3.wmf"}}) {
    SCOPED_TRACE(c.depth);
    Pipe("1");
    Type("Text9", c.depth);
    Click("Command7");
    EXPECT_EQ(Text("Picture1"), c.figure);
  }
}

TEST_F(CircularWindow, ChecksEndTheRequestWithTheirMessage) {
  struct Case {
    const char* name;
    Entries entries;
    const char* button;
    const char* message;
    const char* fullDischarge;  // Text4 after the request
  };
  const Case cases[] = {
      {"roughness missing", {{"Text1", ""}}, "Command6", "Falta la Rugosidad", ""},
      {"slope missing", {{"Text2", "x"}}, "Command6", "Falta la pendiente", ""},
      {"diameter missing", {{"Text3", ""}}, "Command7", "Falta el diámetro", ""},
      {"discharge missing", {{"Text8", ""}}, "Command6", "Falta el caudal", "0.758"},
      {"discharge above the maximum",
       {{"Text8", "0.817"}},
       "Command6",
       "El Caudal no puede ser mayor que Qm. Disminuya el Caudal y oprima Yn?",
       "0.758"},
      {"depth missing", {{"Text9", ""}}, "Command7", " Falta la Profundidad Yn", ""},
      {"depth above the diameter",
       {{"Text9", "1.01"}},
       "Command7",
       "Yn debe ser menor que el diámetro. Disminuya el valor de Yn ",
       ""},
      {"negative roughness",
       {{"Text1", "-0.013"}},
       "Command6",
       "La rugosidad no puede ser negativa",
       ""},
      {"negative slope",
       {{"Text2", "-0.001"}},
       "Command7",
       "La pendiente no puede ser negativa",
       ""},
      {"negative diameter", {{"Text3", "-1"}}, "Command6", "El diámetro no puede ser negativo", ""},
      {"negative discharge",
       {{"Text8", "-0.5"}},
       "Command6",
       "El caudal no puede ser negativo",
       "0.758"},
      {"negative depth",
       {{"Text9", "-0.5"}},
       "Command7",
       "La profundidad Yn no puede ser negativa",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pipe("1");
    Type(c.entries);
    Click(c.button);
    EXPECT_EQ(Text("Label21"), c.message);
    EXPECT_EQ(Text("Text4"), c.fullDischarge);
    EXPECT_EQ(Text("Text12"), "");
  }
}

TEST_F(CircularWindow, MaximumDischargeItselfIsAccepted) {
  Pipe("1");
  const prismatic::FullPipe full = prismatic::Maximo({1.0, 0.013, 0.001});
  Type("Text8", Exact(full.maxDischarge));
  Click("Command6");
  EXPECT_EQ(Text("Label21"), "");
  EXPECT_EQ(Text("Text9"), "0.94");
}

TEST_F(CircularWindow, DischargeRequestsLeaveAnEarlierMessageInPlace) {
  Pipe("1");
  Type("Text9", "1");
  Click("Command7");
  Type("Text9", "0.6");
  Click("Command7");
  EXPECT_EQ(Text("Label21"), "Tubo lleno");
  EXPECT_EQ(Text("Text8"), "0.509");
}

TEST_F(CircularWindow, HalfTheFullDischargeShowsTheHalfFullSection) {
  Pipe("1");
  const prismatic::FullPipe full = prismatic::Maximo({1.0, 0.013, 0.001});
  Type("Text8", Exact(full.fullDischarge / 2.0));
  Click("Command6");
  EXPECT_EQ(Text("Text9"), "0.50");
  EXPECT_EQ(Text("Text6"), "0.50");
  EXPECT_EQ(Text("Text10"), "1.00");
  EXPECT_EQ(Text("Text14"), "0.50");
  EXPECT_EQ(Text("Picture1"), "circulo2.wmf");
}

TEST_F(CircularWindow, DischargeTheGridCannotReachStopsAtTheDepthOfMaximumDischarge) {
  Pipe("0.01");
  const prismatic::FullPipe full = prismatic::Maximo({0.01, 0.013, 0.001});
  Type("Text8", Exact(full.maxDischarge));
  Click("Command6");
  EXPECT_EQ(Text("Label21"), "");
  EXPECT_EQ(Text("Text6"), "0.94");
  EXPECT_EQ(Text("Text9"), "0.01");
}

TEST_F(CircularWindow, UnphysicalPipeEndsWithAMessageInsteadOfAHang) {
  // A 5 km conduit: its normal depth lies more steps up than the march allows.
  Pipe("5000");
  const prismatic::FullPipe full = prismatic::Maximo({5000.0, 0.013, 0.001});
  Type("Text8", Exact(full.fullDischarge * 0.45));
  Click("Command6");
  EXPECT_EQ(Text("Label21"), "El cálculo no converge. Revise los datos.");
  EXPECT_EQ(Text("Text9"), "");
}

}  // namespace
}  // namespace orvandel::ui
