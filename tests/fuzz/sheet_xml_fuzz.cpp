// Any bytes as the XML of a sheet (and, after a line "----", of its shared strings) inside a
// well-formed package: the one-pass reader must agree with the tree reader (scan_check.h).
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "scan_check.h"
#include "store/xlsx/zip_archive.h"

namespace {

using namespace orvandel::store;

const std::string& BasePackage() {
  static const std::string package = [] {
    SheetCells sheet{"Hoja", {}};
    sheet.cells[{0, 0}] = Cell::Text("x");
    return CreateXlsx({sheet}).value();
  }();
  return package;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find("\n----\n");
  std::map<std::string, std::string> parts{
      {"xl/worksheets/sheet1.xml", std::string(bytes.substr(0, split))}};
  if (split != std::string_view::npos)
    parts["xl/sharedStrings.xml"] = std::string(bytes.substr(split + 6));
  const std::optional<std::string> package = RewriteZip(BasePackage(), parts);
  if (!package) return 0;
  ExpectScanAgreesWithTree(*package, "Hoja");
  return 0;
}
