#!/usr/bin/env sh
# Rebuilds the store's workbook fixtures from store_legacy.gnumeric with Gnumeric's ssconvert
# (package gnumeric): an Excel 5.0 (BIFF5/BIFF7) and an Excel 97 (BIFF8) workbook, and an .xlsx
# as a spreadsheet program writes it (styles, document properties, inline and shared strings).
set -eu
cd "$(dirname "$0")"
ssconvert -T Gnumeric_Excel:excel_biff7 store_legacy.gnumeric store_legacy_biff5.xls
ssconvert -T Gnumeric_Excel:excel_biff8 store_legacy.gnumeric store_legacy_biff8.xls
ssconvert -T Gnumeric_Excel:xlsx2 store_legacy.gnumeric store_sheets.xlsx
