#include "store/record_store.h"

#include <system_error>

#include "store/atomic_file.h"
#include "store/legacy_xls.h"
#include "store/locations.h"

namespace orvandel::store {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) {
  return "\"" + path.string() + "\"";
}

// The reason a file operation failed, as the sentence after "No se pudo guardar ...: ".
std::string Reason(const FileOutcome& outcome) {
  switch (outcome.error) {
    case FileError::ReadOnly:
      return "el archivo o su carpeta son de solo lectura";
    case FileError::Locked:
      return "el libro está abierto en otro programa; ciérrelo y vuelva a intentarlo";
    case FileError::NoSpace:
      return "no queda espacio en el disco";
    case FileError::Missing:
      return "el archivo ya no existe";
    case FileError::Exists:
      return "ya existe un archivo con ese nombre";
    case FileError::None:
    case FileError::Other:
      break;
  }
  return "error del sistema " + std::to_string(outcome.systemError) + " (" +
         std::generic_category().message(outcome.systemError) + ")";
}

// Imports a legacy workbook into a new .xlsx; the empty text on success, else the error text.
std::string ImportLegacy(const fs::path& legacy, const fs::path& workbook) {
  FileOutcome read;
  std::optional<std::string> bytes = ReadFileBytes(legacy, &read);
  if (!bytes) return "No se pudo leer el libro " + Quoted(legacy) + ": " + Reason(read) + ".";
  std::vector<SheetCells> sheets;
  switch (ReadLegacyWorkbook(*bytes, sheets)) {
    case LegacyStatus::Ok:
      break;
    case LegacyStatus::Encrypted:
      return "El libro " + Quoted(legacy) +
             " está protegido con contraseña; guárdelo sin contraseña y vuelva a abrir la ventana.";
    case LegacyStatus::NotWorkbook:
      return Quoted(legacy) + " no es un libro de Excel 5.0 o posterior que se pueda leer.";
  }
  std::optional<std::string> converted = CreateXlsx(sheets);
  if (!converted) return "No se pudo importar el libro " + Quoted(legacy) + ".";
  FileOutcome written = CreateNewFile(workbook, *converted);
  if (!written)
    return "No se pudo importar el libro " + Quoted(legacy) + " a " + Quoted(workbook) + ": " +
           Reason(written) + ".";
  return {};
}

}  // namespace

StoreOpening RecordStore::Open(const fs::path& dataDir, std::string_view fixedLocation,
                               std::string_view sheetAddress) {
  fs::path mapped = MapFixedLocation(dataDir, fixedLocation);
  if (mapped.empty()) {
    StoreOpening opening;
    opening.error = "La ubicación \"" + std::string(fixedLocation) +
                    "\" queda fuera de la carpeta de datos " + Quoted(dataDir) + ".";
    return opening;
  }
  return OpenFile(mapped, sheetAddress);
}

StoreOpening RecordStore::OpenFile(const fs::path& file, std::string_view sheetAddress) {
  StoreOpening opening;
  fs::path workbook = WorkbookFileFor(file);
  std::error_code ec;
  if (workbook != file && !fs::exists(workbook, ec)) {
    if (!fs::exists(file, ec)) {
      opening.error = "No se encontró el libro " + Quoted(file) + ".";
      return opening;
    }
    opening.error = ImportLegacy(file, workbook);
    if (!opening.error.empty()) return opening;
    opening.notice = "El libro " + Quoted(file) + " se importó a " + Quoted(workbook) +
                     ". Los datos y resultados se guardan desde ahora en " + Quoted(workbook) +
                     "; el libro original no se modifica.";
  }

  FileOutcome read;
  std::optional<std::string> bytes = ReadFileBytes(workbook, &read);
  if (!bytes) {
    opening.error =
        read.error == FileError::Missing
            ? "No se encontró el libro " + Quoted(workbook) + "."
            : "No se pudo leer el libro " + Quoted(workbook) + ": " + Reason(read) + ".";
    return opening;
  }
  std::string sheetName = SheetNameFromAddress(sheetAddress);
  std::unique_ptr<RecordStore> store(new RecordStore());
  switch (ReadXlsxSheet(*bytes, sheetName, store->table_)) {
    case XlsxStatus::Ok:
      break;
    case XlsxStatus::NotWorkbook:
      opening.error = Quoted(workbook) + " no es un libro de trabajo que se pueda leer.";
      return opening;
    case XlsxStatus::MissingSheet:
      opening.error = "El libro " + Quoted(workbook) + " no tiene la hoja \"" + sheetName + "\".";
      return opening;
  }
  store->file_ = workbook;
  store->sheetName_ = store->table_.sheetName;
  store->loaded_ = std::move(*bytes);
  opening.store = std::move(store);
  return opening;
}

std::string RecordStore::Write(int record, const std::vector<std::pair<std::string, Cell>>& cells) {
  const std::string failed = "No se pudo guardar la fila " + std::to_string(record + 1) +
                             " en el libro " + Quoted(file_) + ": ";
  if (cells.empty()) return {};
  FileOutcome read;
  std::optional<std::string> current = ReadFileBytes(file_, &read);
  if (!current) return failed + Reason(read) + ".";
  // Another program saved the workbook meanwhile: its version is the one to edit.
  const bool foreign = *current != loaded_;

  std::vector<CellEdit> edits;
  edits.reserve(cells.size());
  for (const auto& [column, value] : cells) edits.push_back({record, column, value});
  std::string edited;
  switch (EditXlsxSheet(*current, sheetName_, edits, edited)) {
    case XlsxStatus::Ok:
      break;
    case XlsxStatus::NotWorkbook:
      return failed + "el archivo ya no es un libro de trabajo que se pueda leer.";
    case XlsxStatus::MissingSheet:
      return failed + "el libro ya no tiene la hoja \"" + sheetName_ + "\".";
  }
  FileOutcome written = ReplaceFile(file_, edited);
  if (!written) return failed + Reason(written) + ".";

  if (foreign) {
    SheetTable fresh;
    if (ReadXlsxSheet(edited, sheetName_, fresh) == XlsxStatus::Ok) table_ = std::move(fresh);
  } else {
    for (const auto& [column, value] : cells) {
      int index = table_.ColumnIndex(column);
      if (index < 0) continue;
      std::vector<Cell>& row = table_.records[record];
      row.resize(table_.columnNames.size());
      row[static_cast<std::size_t>(index)] = value;
    }
  }
  loaded_ = std::move(edited);
  return {};
}

}  // namespace orvandel::store
