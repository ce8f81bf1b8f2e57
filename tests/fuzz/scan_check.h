// The check both workbook fuzz targets make of the one-pass sheet reader against the tree reader:
// where the pass takes a sheet the tree reads, it gives the tree's table; where it takes one the
// tree refuses, a save of that workbook, which edits through the tree, fails and writes nothing;
// and an open gives what the pass gave, or else what the tree gives.
#pragma once

#include <cstdlib>
#include <optional>
#include <string_view>

#include "store/xlsx/xlsx.h"

namespace orvandel::store {

inline void ExpectScanAgreesWithTree(std::string_view package, std::string_view sheet) {
  SheetTable tree;
  const XlsxStatus treeStatus = ReadXlsxSheetTree(package, sheet, tree);
  SheetTable scanned;
  const std::optional<XlsxStatus> scanStatus = ScanXlsxSheet(package, sheet, scanned);
  if (scanStatus) {
    if (treeStatus == XlsxStatus::Ok && (*scanStatus != XlsxStatus::Ok || !scanned.SameAs(tree)))
      std::abort();
    if (treeStatus != XlsxStatus::Ok && *scanStatus != treeStatus) {
      std::string edited;
      const std::string column = scanned.columnNames.empty() ? "x" : scanned.columnNames.front();
      if (*scanStatus != XlsxStatus::Ok || treeStatus != XlsxStatus::NotWorkbook ||
          EditXlsxSheet(package, sheet, {{0, column, Cell::Number(1)}}, edited) == XlsxStatus::Ok)
        std::abort();
    }
  }
  SheetTable opened;
  const XlsxStatus openStatus = ReadXlsxSheet(package, sheet, opened);
  if (openStatus != (scanStatus ? *scanStatus : treeStatus)) std::abort();
  if (openStatus == XlsxStatus::Ok && !opened.SameAs(scanStatus ? scanned : tree)) std::abort();
}

}  // namespace orvandel::store
