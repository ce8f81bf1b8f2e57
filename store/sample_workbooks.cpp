// The sample workbooks a new data folder is seeded with: one reach per worksheet window, with
// every column the window binds, its data filled in and its results left for the window to
// compute. A window declared with a control table hands its sheet's header in (SampleSheetHeader)
// and the sample data fills that header's columns by name.
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "store/file_safety/atomic_file.h"
#include "store/locations.h"
#include "store/xlsx/xlsx.h"

namespace orvandel::store {

namespace fs = std::filesystem;

namespace {

// One cross-section as rows of elevation and width from the bed up, m.
struct SampleSection {
  std::vector<double> z;
  std::vector<double> t;
};

// A natural section with its bed at the given elevation: a bed strip and banks that widen
// upwards, all widths scaled by widthFactor.
SampleSection RiverSection(double bed, double widthFactor, std::size_t rows) {
  static constexpr std::array<double, 7> depth = {0.0, 0.45, 1.0, 1.6, 2.2, 2.75, 3.3};
  static constexpr std::array<double, 7> width = {3.5, 8.0, 12.5, 16.8, 21.5, 27.0, 33.0};
  SampleSection s;
  for (std::size_t k = 0; k < rows && k < depth.size(); ++k) {
    s.z.push_back(bed + depth[k]);
    s.t.push_back(width[k] * widthFactor);
  }
  return s;
}

class SheetBuilder {
 public:
  explicit SheetBuilder(std::string name) { sheet_.name = std::move(name); }
  // A sheet whose header is declared by its window: its columns in the declared order.
  SheetBuilder(std::string name, const std::vector<std::string>& header)
      : SheetBuilder(std::move(name)) {
    for (const std::string& column : header) Column(column);
  }

  // Adds a header; a "#" of the bound name is the period of the header.
  int Column(std::string header) {
    int column = next_++;
    byName_[header] = column;
    for (char& c : header) {
      if (c == '#') c = '.';
    }
    sheet_.cells[{0, column}] = Cell::Text(std::move(header));
    return column;
  }
  void Set(int row, int column, double value) {
    sheet_.cells[{row + 1, column}] = Cell::Number(value);
  }
  // Fills a cell of a declared column; a column the header lacks holds no sample data.
  void Set(int row, const std::string& column, double value) {
    auto it = byName_.find(column);
    if (it != byName_.end()) Set(row, it->second, value);
  }
  SheetCells Take() { return std::move(sheet_); }

 private:
  SheetCells sheet_;
  std::map<std::string, int> byName_;
  int next_ = 0;
};

// Rounds a generated figure to a multiple of 1/perUnit, as an engineer would type it; the division
// comes last so that the stored double is the one nearest to that decimal.
double Round(double value, double perUnit) {
  return std::round(value * perUnit) / perUnit;
}

// The natural-channel sheet, under the header its window declares: three sections of one reach
// with their table, roughness, slope, bed, discharge and flood plain; results left empty.
SheetCells NaturalChannelSheet(const std::vector<std::string>& header) {
  SheetBuilder b("Zorbito", header);
  const SampleSection sections[] = {RiverSection(100.0, 1.0, 5), RiverSection(99.6, 1.1, 6),
                                    RiverSection(99.2, 0.95, 5)};
  for (int row = 0; row < 3; ++row) {
    const SampleSection& s = sections[row];
    b.Set(row, "SecId", row + 1);
    b.Set(row, "No#secciones", 3);
    for (std::size_t k = 0; k < s.z.size(); ++k) {
      b.Set(row, "z" + std::to_string(k + 1), Round(s.z[k], 100));
      b.Set(row, "t" + std::to_string(k + 1), Round(s.t[k], 20));
    }
    b.Set(row, "Rugosidad", 0.035);
    b.Set(row, "So", 0.0012);
    b.Set(row, "Zfondo", Round(s.z[0], 100));
    b.Set(row, "Caudal", 35.0);
    b.Set(row, "ancho zi", 80.0);
    b.Set(row, "rugosidad zi", 0.06);
  }
  return b.Take();
}

constexpr int reachSections = 5;
constexpr std::array<double, reachSections> reachAbscissa = {0.0, 150.0, 320.0, 480.0, 650.0};

// The sheets of the two profile windows, under the header each window declares: a reach of five
// sections with their table, discharge, roughness, slope, abscissas and flood plain; the profile
// table left empty. prismatic gives trapezoidal sections entered in the section table (base and
// top width over two rows) and names the slope "So" instead of "Si".
SheetCells ProfileSheet(const std::string& name, bool prismatic,
                        const std::vector<std::string>& header) {
  SheetBuilder b(name, header);
  for (int row = 0; row < reachSections; ++row) {
    SampleSection s;
    if (prismatic) {
      // Base 3 m, side slope 1.5:1, 2.5 m deep.
      const double bed = 50.0 - 0.3 * row;
      s.z = {bed, bed + 2.5};
      s.t = {3.0, 10.5};
    } else {
      s = RiverSection(120.0 - 0.25 * row, 1.0 + 0.06 * (row % 3), 6);
    }
    b.Set(row, "SecId", row + 1);
    b.Set(row, "No# secciones", reachSections);
    b.Set(row, "Caudal", prismatic ? 12.0 : 40.0);
    b.Set(row, "Rugosidad", prismatic ? 0.016 : 0.035);
    b.Set(row, prismatic ? "So" : "Si", prismatic ? 0.0018 : 0.0015);
    for (std::size_t k = 0; k < s.z.size(); ++k) {
      b.Set(row, "z" + std::to_string(k + 1), Round(s.z[k], 100));
      b.Set(row, "t" + std::to_string(k + 1), Round(s.t[k], 20));
    }
    for (int k = 0; k < reachSections; ++k) {
      b.Set(row, "Abscisa" + std::to_string(k + 1), reachAbscissa[k]);
    }
    b.Set(row, "Ancho Zi", prismatic ? 0.0 : 70.0);
    b.Set(row, "Rugosidad Zi", prismatic ? 0.0 : 0.05);
  }
  return b.Take();
}

// The scour window's sheet, under the header its window declares: a five-section reach with each
// section's abscissa, table, roughness, slope, flood plain, discharge and bed grain diameter;
// results and the reach's table left empty.
SheetCells ScourSheet(const std::vector<std::string>& header) {
  SheetBuilder b("secciones ", header);
  constexpr std::array<double, reachSections> abscissa = {0.0, 120.0, 260.0, 410.0, 560.0};
  for (int row = 0; row < reachSections; ++row) {
    SampleSection s = RiverSection(310.0 - 0.2 * row, 1.15 - 0.05 * (row % 2), 6);
    b.Set(row, "No#secciones", reachSections);
    b.Set(row, "SecId", row + 1);
    b.Set(row, "Abscisa", abscissa[static_cast<std::size_t>(row)]);
    for (std::size_t k = 0; k < s.z.size(); ++k) {
      b.Set(row, "z" + std::to_string(k + 1), Round(s.z[k], 100));
      b.Set(row, "t" + std::to_string(k + 1), Round(s.t[k], 20));
    }
    b.Set(row, "Rugosidad", 0.032);
    b.Set(row, "Pendiente", 0.0015);
    b.Set(row, "ancho zi", 90.0);
    b.Set(row, "rugosidad zi", 0.05);
    b.Set(row, "Caudal", 60.0);
    b.Set(row, "Darrastre", 2.5);
    b.Set(row, "Zfondo", Round(s.z[0], 100));
  }
  return b.Take();
}

using Declared = std::vector<SampleSheetHeader>;

const std::vector<std::string>* HeaderOf(const Declared& declared, std::string_view sheet) {
  for (const SampleSheetHeader& header : declared) {
    if (header.sheet == sheet) return &header.columns;
  }
  return nullptr;
}

// A sample workbook at its fixed location and the sheets it holds; a sheet whose window's header
// is needed but not declared is left out.
struct Sample {
  const char* location;
  std::vector<SheetCells> (*sheets)(const Declared&);
};

const Sample samples[] = {
    {"rios.xls",
     [](const Declared& declared) {
       std::vector<SheetCells> sheets;
       if (const auto* header = HeaderOf(declared, "Zorbito"))
         sheets.push_back(NaturalChannelSheet(*header));
       return sheets;
     }},
    {"C:\\Programas\\Datos\\Rios.xls",
     [](const Declared& declared) {
       std::vector<SheetCells> sheets;
       if (const auto* header = HeaderOf(declared, "Persecc"))
         sheets.push_back(ProfileSheet("Persecc", false, *header));
       if (const auto* header = HeaderOf(declared, "Percanal"))
         sheets.push_back(ProfileSheet("Percanal", true, *header));
       return sheets;
     }},
    {"C:\\Quenvaro\\Quenvaro.xls",
     [](const Declared& declared) {
       std::vector<SheetCells> sheets;
       if (const auto* header = HeaderOf(declared, "secciones "))
         sheets.push_back(ScourSheet(*header));
       return sheets;
     }},
};

}  // namespace

bool SeedDataFolder(const fs::path& dataDir, const Declared& declared) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir, ec)) return false;
  for (const Sample& sample : samples) {
    fs::path legacy = MapFixedLocation(dataDir, sample.location);
    fs::path workbook = WorkbookFileFor(legacy);
    // An engineer's own workbook, legacy or not, is never shadowed by a sample.
    if (fs::exists(legacy, ec) || fs::exists(workbook, ec)) continue;
    const std::vector<SheetCells> sheets = sample.sheets(declared);
    if (sheets.empty()) continue;
    fs::create_directories(workbook.parent_path(), ec);
    if (ec) continue;
    if (std::optional<std::string> bytes = CreateXlsx(sheets)) CreateNewFile(workbook, *bytes);
  }
  return true;
}

std::vector<fs::path> SuiteWorkbookFiles(const fs::path& dataDir) {
  const fs::path folder = dataDir.empty() ? DefaultDataFolder() : dataDir;
  std::vector<fs::path> files;
  for (const Sample& sample : samples) {
    const fs::path legacy = MapFixedLocation(folder, sample.location);
    if (legacy.empty()) continue;
    files.push_back(legacy);
    if (fs::path workbook = WorkbookFileFor(legacy); workbook != legacy)
      files.push_back(std::move(workbook));
  }
  return files;
}

}  // namespace orvandel::store
