// The DXF writer on plots no window draws today, read back by ezdxf: a text with a line break or
// a character beyond the drawing's code page keeps the file readable, a series of one point is a
// point and an empty one draws nothing, and two series of one name share their layer.
#include "ui/shared/plot_dxf.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/store/store_test_support.h"

namespace orvandel::ui {
namespace {

TEST(PlotDxf, OddTextsAndSeriesStillMakeAReadableDrawing) {
  PlotModel plot;
  plot.title = "Tramo\n«ω» ñ";
  plot.series = {{"agua", "Agua 1", SeriesRole::Water, {{0, 1}, {10, 1.5}}},
                 {"agua", "Agua 2", SeriesRole::Water, {{0, 2}, {10, 2.5}}},
                 {"marca", "Marca", SeriesRole::Survey, {{5, 0.25}}},
                 {"vacia", "Vacía", SeriesRole::Critical, {}}};
  plot.annotations = {{"M1", std::nullopt, "", {5, 2}}};
  store::TempFolder folder;
  const std::filesystem::path file = folder.path() / "d.dxf";
  std::ofstream(file, std::ios::binary) << PlotDxf(plot);
  const store::CommandOutput read = store::RunCommand(
      "/usr/bin/python3 '" ORV_TEST_DATA "/../cli/dxf_reader.py' '" + file.string() + "' 2>&1");
  ASSERT_EQ(read.status, 0) << read.out;
  EXPECT_NE(read.out.find("layer AGUA 5 20,90,220\nlayer MARCA 250 60,60,60\nlayer VACIA 1 "),
            std::string::npos)
      << read.out;
  EXPECT_NE(read.out.find("vertex AGUA 0.0 1.0\nvertex AGUA 10.0 1.5\n"
                          "vertex AGUA 0.0 2.0\nvertex AGUA 10.0 2.5\nvertex MARCA 5.0 0.25\n"
                          "text ETIQUETAS M1\n"),
            std::string::npos)
      << read.out;
  // ezdxf, like a CAD program's text editor, leaves the \U+ escape for the program to draw.
  EXPECT_NE(read.out.find("text TITULO Tramo «\\U+03C9» ñ · Escala 1:1"), std::string::npos)
      << read.out;
}

}  // namespace
}  // namespace orvandel::ui
