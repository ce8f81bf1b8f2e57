// "dxf FILE": the plot of the last result as a DXF drawing, read back by ezdxf as a CAD program
// would read it: metres declared in the header, a layer per series named after it in upper case
// and drawn in its colour, every vertex at the point the "plot" CSV gives to the millimetre, the
// labels and the title stating the scale as texts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/driver_run.h"
#include "tests/store/store_test_support.h"
#include "tests/ui/form3/scour_reach_workbook.h"
#include "tests/ui/form5/natural_channel_workbook.h"

namespace orvandel::ui {
namespace {

constexpr double drawing_m = 0.001;

struct Vertex {
  std::string layer;
  double x = 0.0;
  double y = 0.0;
};

struct Drawing {
  std::string units;
  std::map<std::string, std::string> layerColours;  // name -> "R,G,B"
  std::vector<Vertex> vertices;
  std::vector<std::pair<std::string, std::string>> texts;  // layer, text
};

// ezdxf is Debian's (python3-ezdxf), so it is run by Debian's own Python, whatever python3
// comes first on the PATH.
Drawing ReadDrawing(const std::filesystem::path& file) {
  const store::CommandOutput run = store::RunCommand(
      "/usr/bin/python3 '" ORV_TEST_DATA "/../cli/dxf_reader.py' '" + file.string() + "' 2>&1");
  EXPECT_EQ(run.status, 0) << run.out;
  Drawing drawing;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string kind, layer;
    fields >> kind;
    if (kind == "units") {
      fields >> drawing.units;
    } else if (kind == "layer") {
      std::string aci, rgb;
      fields >> layer >> aci >> rgb;
      drawing.layerColours[layer] = rgb;
    } else if (kind == "vertex") {
      Vertex v;
      fields >> v.layer >> v.x >> v.y;
      drawing.vertices.push_back(v);
    } else if (kind == "text") {
      fields >> layer;
      std::string text;
      std::getline(fields >> std::ws, text);
      drawing.texts.emplace_back(layer, text);
    }
  }
  return drawing;
}

std::vector<Vertex> CsvPoints(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<Vertex> points;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    const std::size_t first = line.find(','), second = line.find(',', first + 1);
    points.push_back({line.substr(0, first), std::stod(line.substr(first + 1, second - first - 1)),
                      std::stod(line.substr(second + 1))});
  }
  return points;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The screen's colour of each series, as the plot window draws it.
const std::map<std::string, std::string> kScreenColours = {
    {"SECCION", "110,70,30"},     {"FONDO", "110,70,30"},          {"AGUA", "20,90,220"},
    {"CRITICA", "210,30,30"},     {"NORMAL", "20,140,60"},         {"BANCA", "90,90,90"},
    {"SOCAVACION", "150,60,140"}, {"ZONA_INUNDABLE", "120,140,20"}};

struct DxfCase {
  const char* name;
  const char* window;
  std::function<void(const std::filesystem::path&)> data;
  std::string script;
  std::vector<std::string> layers;  // the series' layers that must be there
  std::string titleStart;
};

TEST(DxfCommand, DrawsEveryPointOfThePlotInMetresOnTheLayerOfItsSeries) {
  const DxfCase cases[] = {
      {"Form1 trapezoid with its flood-plain strip",
       "Form1",
       [](const std::filesystem::path&) {},
       "click Command1\ntype Text1 0.015\ntype Text2 0.001\ntype Text3 2\ntype Text4 1.5\n"
       "type Text5 1\ntype Text6 20\ntype Text7 0.035\ntype Text8 8.5\nclick Command4\n",
       {"SECCION", "AGUA", "CRITICA", "BANCA", "ZONA_INUNDABLE"},
       "Sección trapezoidal"},
      {"Form5 natural section overflowing onto its flood plain",
       "Form5",
       [](const std::filesystem::path& folder) {
         WriteNaturalChannelWorkbook(folder, {ExampleSection()});
       },
       "type Text55 2.5\nclick Command1\n",
       {"SECCION", "AGUA", "CRITICA", "BANCA", "ZONA_INUNDABLE"},
       "Sección natural"},
      {"Form3 profile along a reach with its scoured bed",
       "Form3",
       [](const std::filesystem::path& folder) {
         WriteScourWorkbook(folder, {TrapezoidSection(1, 3, 0, 101.0, mildSlope),
                                     TrapezoidSection(2, 3, 500, 100.75, mildSlope),
                                     TrapezoidSection(3, 3, 1000, 100.5, mildSlope)});
       },
       "click Command2\nmove next\nclick Command2\nmove next\nclick Command2\n"
       "type Text121 2\ntype Text122 10\nclick Command1\n",
       {"FONDO", "AGUA", "SOCAVACION"},
       ""},
  };
  for (const DxfCase& c : cases) {
    SCOPED_TRACE(c.name);
    store::TempFolder folder;
    c.data(folder.path());
    const std::filesystem::path csv = folder.path() / "plot.csv", dxf = folder.path() / "plano.dxf";
    const DriverRun run =
        RunDriver(folder.path(), c.window,
                  c.script + "plot " + csv.string() + "\ndxf " + dxf.string() + "\n");
    ASSERT_EQ(run.status, 0) << (run.dumps.empty() ? "" : run.dumps.front());
    const Drawing drawing = ReadDrawing(dxf);
    EXPECT_EQ(drawing.units, "6");  // metres
    for (const std::string& layer : c.layers) {
      ASSERT_TRUE(drawing.layerColours.count(layer)) << layer;
      EXPECT_EQ(drawing.layerColours.at(layer), kScreenColours.at(layer)) << layer;
    }
    const std::vector<Vertex> points = CsvPoints(csv);
    ASSERT_EQ(drawing.vertices.size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
      SCOPED_TRACE("point " + std::to_string(k + 1) + " of " + points[k].layer);
      EXPECT_EQ(drawing.vertices[k].layer, Upper(points[k].layer));
      EXPECT_NEAR(drawing.vertices[k].x, points[k].x, drawing_m);
      EXPECT_NEAR(drawing.vertices[k].y, points[k].y, drawing_m);
    }
    int titles = 0;
    for (const auto& [layer, text] : drawing.texts) {
      if (layer != "TITULO") continue;
      ++titles;
      EXPECT_EQ(text.rfind(c.titleStart, 0), 0U) << text;
      EXPECT_NE(text.find("Escala 1:1 en horizontal y vertical (m), sin exageración vertical"),
                std::string::npos)
          << text;
    }
    EXPECT_EQ(titles, 1);
  }
}

// The labels of a section, "Yn = 0.96 m" among them, are texts of the drawing, with the decimal
// separator the results show.
TEST(DxfCommand, WritesTheLabelsAsTexts) {
  store::TempFolder folder;
  const std::filesystem::path dxf = folder.path() / "plano.dxf";
  const DriverRun run =
      RunDriver(folder.path(), "Form1",
                "click Command1\ntype Text1 0.015\ntype Text2 0.001\ntype Text3 2\ntype Text4 1.5\n"
                "type Text8 5\nclick Command4\ndump\ndxf " +
                    dxf.string() + "\n");
  ASSERT_EQ(run.status, 0);
  const std::size_t at = run.dumps.front().find("\"Text9\":\"");
  ASSERT_NE(at, std::string::npos);
  const std::string yn =
      run.dumps.front().substr(at + 9, run.dumps.front().find('"', at + 9) - at - 9);
  bool found = false;
  for (const auto& [layer, text] : ReadDrawing(dxf).texts)
    found = found || (layer == "ETIQUETAS" && text == "Yn = " + yn + " m");
  EXPECT_TRUE(found) << "no label Yn = " << yn << " m";
}

}  // namespace
}  // namespace orvandel::ui
