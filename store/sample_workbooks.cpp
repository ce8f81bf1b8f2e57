// The sample workbooks a new data folder is seeded with: one reach per worksheet window, with
// every column the window binds, its data filled in and its results left for the window to
// compute.
#include <array>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

#include "store/atomic_file.h"
#include "store/locations.h"
#include "store/xlsx.h"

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

  // Adds a header; a "#" of the bound name is the period of the header.
  int Column(std::string header) {
    for (char& c : header) {
      if (c == '#') c = '.';
    }
    int column = next_++;
    sheet_.cells[{0, column}] = Cell::Text(std::move(header));
    return column;
  }
  void Set(int row, int column, double value) {
    sheet_.cells[{row + 1, column}] = Cell::Number(value);
  }
  SheetCells Take() { return std::move(sheet_); }

 private:
  SheetCells sheet_;
  int next_ = 0;
};

// Rounds a generated figure to a multiple of 1/perUnit, as an engineer would type it; the division
// comes last so that the stored double is the one nearest to that decimal.
double Round(double value, double perUnit) {
  return std::round(value * perUnit) / perUnit;
}

SheetCells NaturalChannelSheet() {
  SheetBuilder b("Zorbito");
  const int secId = b.Column("SecId");
  const int count = b.Column("No#secciones");
  std::array<int, 15> z{};
  std::array<int, 15> t{};
  for (int k = 0; k < 15; ++k) z[k] = b.Column("z" + std::to_string(k + 1));
  for (int k = 0; k < 15; ++k) t[k] = b.Column("t" + std::to_string(k + 1));
  const int n = b.Column("Rugosidad");
  const int so = b.Column("So");
  const int zBed = b.Column("Zfondo");
  for (const char* result : {"Zdesborde", "T lleno", "Altura", "Q lleno"}) b.Column(result);
  const int q = b.Column("Caudal");
  for (const char* result :
       {"caudal cp", "caudal lli", "Zagua", "Profundidad", "prof lli", "Ancho", "ancho cp",
        "Velocidad", "velocidad cp", "velocidad lli", "Ycritica", "Yc cp", "Froude", "Fr cp"})
    b.Column(result);
  const int floodB = b.Column("ancho zi");
  const int floodN = b.Column("rugosidad zi");

  const SampleSection sections[] = {RiverSection(100.0, 1.0, 5), RiverSection(99.6, 1.1, 6),
                                    RiverSection(99.2, 0.95, 5)};
  for (int row = 0; row < 3; ++row) {
    const SampleSection& s = sections[row];
    b.Set(row, secId, row + 1);
    b.Set(row, count, 3);
    for (std::size_t k = 0; k < s.z.size(); ++k) {
      b.Set(row, z[k], Round(s.z[k], 100));
      b.Set(row, t[k], Round(s.t[k], 20));
    }
    b.Set(row, n, 0.035);
    b.Set(row, so, 0.0012);
    b.Set(row, zBed, Round(s.z[0], 100));
    b.Set(row, q, 35.0);
    b.Set(row, floodB, 80.0);
    b.Set(row, floodN, 0.06);
  }
  return b.Take();
}

constexpr int reachSections = 5;
constexpr std::array<double, reachSections> reachAbscissa = {0.0, 150.0, 320.0, 480.0, 650.0};

// The sheets of the two profile windows; prismatic gives trapezoidal sections entered in the
// section table (base and top width over two rows) and names the slope "So" instead of "Si".
SheetCells ProfileSheet(const std::string& name, bool prismatic) {
  SheetBuilder b(name);
  const int secId = b.Column("SecId");
  const int count = b.Column("No# secciones");
  const int q = b.Column("Caudal");
  const int n = b.Column("Rugosidad");
  const int slope = b.Column(prismatic ? "So" : "Si");
  std::array<int, 15> z{};
  std::array<int, 15> t{};
  std::array<int, 15> x{};
  for (int k = 0; k < 15; ++k) z[k] = b.Column("z" + std::to_string(k + 1));
  for (int k = 0; k < 15; ++k) t[k] = b.Column("t" + std::to_string(k + 1));
  for (int k = 0; k < 15; ++k) x[k] = b.Column("Abscisa" + std::to_string(k + 1));
  for (const char* table : {"Tipo", "Za", "V"}) {
    for (int k = 1; k <= 15; ++k) b.Column(table + std::to_string(k));
  }
  const int floodB = b.Column("Ancho Zi");
  const int floodN = b.Column("Rugosidad Zi");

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
    b.Set(row, secId, row + 1);
    b.Set(row, count, reachSections);
    b.Set(row, q, prismatic ? 12.0 : 40.0);
    b.Set(row, n, prismatic ? 0.016 : 0.035);
    b.Set(row, slope, prismatic ? 0.0018 : 0.0015);
    for (std::size_t k = 0; k < s.z.size(); ++k) {
      b.Set(row, z[k], Round(s.z[k], 100));
      b.Set(row, t[k], Round(s.t[k], 20));
    }
    for (int k = 0; k < reachSections; ++k) b.Set(row, x[k], reachAbscissa[k]);
    b.Set(row, floodB, prismatic ? 0.0 : 70.0);
    b.Set(row, floodN, prismatic ? 0.0 : 0.05);
  }
  return b.Take();
}

SheetCells ScourSheet() {
  SheetBuilder b("secciones ");
  const int count = b.Column("No#secciones");
  const int secId = b.Column("SecId");
  const int x = b.Column("Abscisa");
  std::array<int, 15> z{};
  std::array<int, 15> t{};
  for (int k = 0; k < 15; ++k) z[k] = b.Column("z" + std::to_string(k + 1));
  for (int k = 0; k < 15; ++k) t[k] = b.Column("t" + std::to_string(k + 1));
  const int n = b.Column("Rugosidad");
  const int slope = b.Column("Pendiente");
  const int floodB = b.Column("ancho zi");
  const int floodN = b.Column("rugosidad zi");
  const int q = b.Column("Caudal");
  const int grain = b.Column("Darrastre");
  const int zBed = b.Column("Zfondo");
  for (const char* result :
       {"Zdesborde", "T lleno", "Altura", "Q lleno", "Zagua", "Profundidad", "Ancho", "Velocidad",
        "Ycritica", "Froude", "caudal cp", "ancho cp", "velocidad cp", "Yc cp", "Fr cp",
        "caudal lli", "prof lli", "velocidad lli"})
    b.Column(result);
  for (const char* table : {"Za", "V", "Ys"}) {
    for (int k = 1; k <= 38; ++k) b.Column(table + std::to_string(k));
  }

  constexpr std::array<double, reachSections> abscissa = {0.0, 120.0, 260.0, 410.0, 560.0};
  for (int row = 0; row < reachSections; ++row) {
    SampleSection s = RiverSection(310.0 - 0.2 * row, 1.15 - 0.05 * (row % 2), 6);
    b.Set(row, count, reachSections);
    b.Set(row, secId, row + 1);
    b.Set(row, x, abscissa[static_cast<std::size_t>(row)]);
    for (std::size_t k = 0; k < s.z.size(); ++k) {
      b.Set(row, z[k], Round(s.z[k], 100));
      b.Set(row, t[k], Round(s.t[k], 20));
    }
    b.Set(row, n, 0.032);
    b.Set(row, slope, 0.0015);
    b.Set(row, floodB, 90.0);
    b.Set(row, floodN, 0.05);
    b.Set(row, q, 60.0);
    b.Set(row, grain, 2.5);
    b.Set(row, zBed, Round(s.z[0], 100));
  }
  return b.Take();
}

struct Sample {
  const char* location;
  std::vector<SheetCells> (*sheets)();
};

const Sample samples[] = {
    {"rios.xls", [] { return std::vector<SheetCells>{NaturalChannelSheet()}; }},
    {"C:\\Programas\\Datos\\Rios.xls",
     [] {
       return std::vector<SheetCells>{ProfileSheet("Persecc", false),
                                      ProfileSheet("Percanal", true)};
     }},
    {"C:\\Quenvaro\\Quenvaro.xls", [] { return std::vector<SheetCells>{ScourSheet()}; }},
};

}  // namespace

bool SeedDataFolder(const fs::path& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir, ec)) return false;
  for (const Sample& sample : samples) {
    fs::path legacy = MapFixedLocation(dataDir, sample.location);
    fs::path workbook = WorkbookFileFor(legacy);
    // An engineer's own workbook, legacy or not, is never shadowed by a sample.
    if (fs::exists(legacy, ec) || fs::exists(workbook, ec)) continue;
    fs::create_directories(workbook.parent_path(), ec);
    if (ec) continue;
    if (std::optional<std::string> bytes = CreateXlsx(sample.sheets()))
      CreateNewFile(workbook, *bytes);
  }
  return true;
}

}  // namespace orvandel::store
