// Legacy workbooks (.xls): the cells of every worksheet of a BIFF5 or BIFF8 workbook held in an
// OLE2 compound file. Every read is checked against the bounds of the file, so a damaged or
// crafted file is refused and never read past its end.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "store/xlsx/xlsx.h"

namespace orvandel::store {

enum class LegacyStatus : std::uint8_t { Ok, NotWorkbook, Encrypted };

// Number cells come as their double, formula cells as their cached result, texts converted from
// the workbook's code page to UTF-8.
LegacyStatus ReadLegacyWorkbook(std::string_view file, std::vector<SheetCells>& sheets);

}  // namespace orvandel::store
