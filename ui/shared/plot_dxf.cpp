// The one place that writes DXF, through dxflib: its writer is given a sink that collects the
// file in memory, so the caller writes it whole like every other export, and numbers are written
// locale-free in the shortest form that reads back as the same double.
#include "ui/shared/plot_dxf.h"

#include <dl_dxf.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/shared/plot_look.h"

namespace orvandel::ui {

namespace {

constexpr std::string_view kLabelsLayer = "ETIQUETAS";
constexpr std::string_view kTitleLayer = "TITULO";
constexpr std::string_view kScaleNote =
    " \xC2\xB7 Escala 1:1 en horizontal y vertical (m), sin exageraci\xC3\xB3n vertical";
constexpr int kInsunitsMetres = 6;
constexpr int kMeasurementMetric = 1;
constexpr int kAciForeground = 7;  // black on a white sheet, white on a dark one

// dxflib's ASCII writer with the file kept in memory instead of a stream of its own.
class MemoryWriter : public DL_WriterA {
 public:
  MemoryWriter() : DL_WriterA("", DL_Codes::AC1015) {}
  void dxfReal(int gc, double value) const override {
    std::array<char, 32> buffer{};
    auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value == 0.0 ? 0.0 : value);
    std::string text = error == std::errc{} ? std::string(buffer.data(), end) : "0";
    if (text.find_first_of(".en") == std::string::npos) text += ".0";
    Line(gc, text);
  }
  void dxfInt(int gc, int value) const override { Line(gc, std::to_string(value)); }
  void dxfHex(int gc, int value) const override {
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%X", static_cast<unsigned>(value));
    Line(gc, buffer.data());
  }
  void dxfString(int gc, const char* value) const override { Line(gc, value); }
  void dxfString(int gc, const std::string& value) const override { Line(gc, value); }
  const std::string& Text() const { return text_; }

 private:
  void Line(int gc, std::string_view value) const {
    std::array<char, 8> code{};
    std::snprintf(code.data(), code.size(), "%3d", gc);
    text_ += code.data();
    text_ += '\n';
    text_ += value;
    text_ += '\n';
  }
  mutable std::string text_;
};

// The byte of Windows code page 1252 for a character beyond Latin-1's controls, or 0.
unsigned char Cp1252Of(std::uint32_t code) {
  if (code >= 0xA0 && code <= 0xFF) return static_cast<unsigned char>(code);
  static constexpr std::pair<std::uint32_t, unsigned char> extra[] = {
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
      {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
      {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
      {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
      {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
      {0x017E, 0x9E}, {0x0178, 0x9F}};
  for (const auto& [unicode, byte] : extra) {
    if (unicode == code) return byte;
  }
  return 0;
}

// UTF-8 to a DXF 2000 text in the drawing's code page (Windows 1252): ASCII and the accented
// letters of Spanish as bytes of that page, any other character as the format's \U+XXXX escape,
// a byte that is no part of a well-formed character as U+FFFD, and a control character, which
// would break the file's lines, as a blank.
std::string DxfText(std::string_view utf8) {
  std::string out;
  for (std::size_t k = 0; k < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[k]);
    if (lead < 0x80) {
      out += lead < 0x20 || lead == 0x7F ? ' ' : static_cast<char>(lead);
      ++k;
      continue;
    }
    const int length = lead >= 0xF8   ? 0
                       : lead >= 0xF0 ? 4
                       : lead >= 0xE0 ? 3
                       : lead >= 0xC2 ? 2
                                      : 0;
    std::uint32_t code = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu : lead & 0x1Fu;
    bool whole = length > 0 && k + static_cast<std::size_t>(length) <= utf8.size();
    for (int n = 1; whole && n < length; ++n) {
      const auto next = static_cast<unsigned char>(utf8[k + static_cast<std::size_t>(n)]);
      whole = (next & 0xC0u) == 0x80u;
      code = (code << 6) | (next & 0x3Fu);
    }
    if (!whole || code > 0x10FFFF) code = 0xFFFD;
    k += whole ? static_cast<std::size_t>(length) : 1;
    if (code < 0xA0) {
      out += ' ';  // C1 controls
    } else if (const unsigned char byte = Cp1252Of(code); byte != 0) {
      out += static_cast<char>(byte);
    } else {
      std::array<char, 16> escape{};
      std::snprintf(escape.data(), escape.size(), "\\U+%04X", static_cast<unsigned>(code));
      out += escape.data();
    }
  }
  return out;
}

// The ACI index nearest in look to each role's colour, for programs that show no true colour.
int AciOf(SeriesRole role) {
  switch (role) {
    case SeriesRole::Ground:
      return 36;
    case SeriesRole::Water:
      return 5;
    case SeriesRole::Critical:
      return 1;
    case SeriesRole::Normal:
      return 94;
    case SeriesRole::Bankfull:
      return 8;
    case SeriesRole::FloodPlain:
      return 64;
    case SeriesRole::Scour:
      return 214;
    case SeriesRole::Survey:
      return 250;
    case SeriesRole::StandardStep:
      return 30;
    case SeriesRole::Band:
      return 151;
  }
  return kAciForeground;
}

// A layer's own colour and its continuous line, of the default weight (-3).
DL_Attributes LayerLook(int aci, int trueColour) {
  return DL_Attributes("", aci, trueColour, -3, "CONTINUOUS");
}

struct Extent {
  double minX = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();
  void Add(const PlotPoint& p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  bool Empty() const { return minX > maxX; }
};

// Texts a twentieth of the drawing's height, but no wider in proportion than a fortieth of its
// length (a profile is long and low), and at least 5 cm.
double TextHeightOf(const Extent& extent) {
  if (extent.Empty()) return 0.25;
  return std::max(0.05,
                  std::min((extent.maxY - extent.minY) / 20.0, (extent.maxX - extent.minX) / 40.0));
}

}  // namespace

std::string LayerOf(const PlotSeries& series) {
  std::string layer = series.name;
  for (char& c : layer) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return layer;
}

std::string PlotDxf(const PlotModel& plot) {
  // Layers in drawing order, each once, with the look of the first series drawn on it.
  std::vector<std::pair<std::string, const PlotSeries*>> layers;
  Extent extent;
  for (const PlotSeries& series : plot.series) {
    const std::string layer = LayerOf(series);
    if (std::none_of(layers.begin(), layers.end(), [&](const auto& l) { return l.first == layer; }))
      layers.emplace_back(layer, &series);
    for (const PlotPoint& p : series.points) extent.Add(p);
  }
  const double textHeight = TextHeightOf(extent);

  DL_Dxf dxf;
  MemoryWriter dw;
  dxf.writeHeader(dw);
  dw.dxfString(9, "$INSUNITS");
  dw.dxfInt(70, kInsunitsMetres);
  dw.dxfString(9, "$DWGCODEPAGE");
  dw.dxfString(3, "ANSI_1252");
  dw.dxfString(9, "$MEASUREMENT");
  dw.dxfInt(70, kMeasurementMetric);
  dw.sectionEnd();

  dw.sectionTables();
  dxf.writeVPort(dw);
  dw.tableLinetypes(3);
  dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "BYBLOCK", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "BYLAYER", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
  dw.tableEnd();
  dw.tableLayers(static_cast<int>(layers.size()) + 3);
  dxf.writeLayer(dw, DL_LayerData("0", 0), LayerLook(kAciForeground, -1));
  for (const auto& [layer, series] : layers) {
    const Rgb rgb = ColourOf(*series);
    dxf.writeLayer(dw, DL_LayerData(layer, 0),
                   LayerLook(AciOf(series->role), (rgb.red << 16) | (rgb.green << 8) | rgb.blue));
  }
  dxf.writeLayer(dw, DL_LayerData(std::string(kLabelsLayer), 0), LayerLook(kAciForeground, -1));
  dxf.writeLayer(dw, DL_LayerData(std::string(kTitleLayer), 0), LayerLook(kAciForeground, -1));
  dw.tableEnd();
  dw.tableStyle(1);
  dxf.writeStyle(dw, DL_StyleData("standard", 0, 0.0, 1.0, 0.0, 0, textHeight, "txt", ""));
  dw.tableEnd();
  dxf.writeView(dw);
  dxf.writeUcs(dw);
  dw.tableAppid(1);
  dxf.writeAppid(dw, "ACAD");
  dw.tableEnd();
  dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
  dxf.writeBlockRecord(dw);
  dw.tableEnd();
  dw.sectionEnd();

  dw.sectionBlocks();
  dxf.writeBlock(dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(dw, "*Model_Space");
  dxf.writeBlock(dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(dw, "*Paper_Space");
  dxf.writeBlock(dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(dw, "*Paper_Space0");
  dw.sectionEnd();

  dw.sectionEntities();
  for (const PlotSeries& series : plot.series) {
    // Colour and line type come from the layer (256: BYLAYER).
    const DL_Attributes onLayer(LayerOf(series), 256, -1, -1, "BYLAYER");
    if (series.points.size() == 1) {
      const PlotPoint& p = series.points.front();
      dxf.writePoint(dw, DL_PointData(p.x, p.y, 0.0), onLayer);
    } else if (series.points.size() > 1) {
      dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(series.points.size()), 0, 0, 0),
                        onLayer);
      for (const PlotPoint& p : series.points)
        dxf.writeVertex(dw, DL_VertexData(p.x, p.y, 0.0, 0.0));
      dxf.writePolylineEnd(dw);
    }
  }
  const DL_Attributes labels(std::string(kLabelsLayer), 256, -1, -1, "BYLAYER");
  for (const PlotAnnotation& a : plot.annotations) {
    dxf.writeText(dw,
                  DL_TextData(a.at.x, a.at.y, 0.0, a.at.x, a.at.y, 0.0, textHeight, 1.0, 0, 0, 0,
                              DxfText(AnnotationText(a)), "standard", 0.0),
                  labels);
  }
  const double titleX = extent.Empty() ? 0.0 : extent.minX;
  const double titleY = extent.Empty() ? 0.0 : extent.maxY + 2.0 * textHeight;
  dxf.writeText(dw,
                DL_TextData(titleX, titleY, 0.0, titleX, titleY, 0.0, 1.5 * textHeight, 1.0, 0, 0,
                            0, DxfText(plot.title + std::string(kScaleNote)), "standard", 0.0),
                DL_Attributes(std::string(kTitleLayer), 256, -1, -1, "BYLAYER"));
  dw.sectionEnd();

  dxf.writeObjects(dw);
  dxf.writeObjectsEnd(dw);
  dw.dxfEOF();
  return dw.Text();
}

}  // namespace orvandel::ui
