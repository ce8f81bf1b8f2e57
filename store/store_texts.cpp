#include "store/store_texts.h"

#include "store/xlsx/zip_archive.h"

namespace orvandel::store {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) {
  return "\"" + path.string() + "\"";
}

// The bounds of a sheet, as the sentence after "... demasiado grande para abrirla; ".
constexpr char sheetBounds[] =
    "una hoja puede tener hasta 1.048.576 filas y 4.194.304 celdas, en no más de 256 MB";
static_assert(maxSheetRows == 1048576 && maxSheetCells == 4194304 && maxEntryBytes == 256u << 20,
              "the bounds said to the user");

std::string Listed(const std::vector<std::string>& columns) {
  std::string list;
  for (const std::string& column : columns) list += (list.empty() ? "\"" : ", \"") + column + "\"";
  return list;
}

std::string SheetOf(const RecordStore& store) {
  return "La hoja \"" + store.SheetName() + "\" del libro " + Quoted(store.File());
}

}  // namespace

std::string FileReason(const FileOutcome& outcome) {
  switch (outcome.error) {
    case FileError::None:
      return {};
    case FileError::Missing:
      return std::string(texts::kMissing);
    case FileError::MissingFolder:
      return std::string(texts::kMissingFolder);
    case FileError::ReadOnly:
      return std::string(texts::kReadOnly);
    case FileError::Locked:
      return std::string(texts::kLocked);
    case FileError::NoSpace:
      return std::string(texts::kNoSpace);
    case FileError::Exists:
      return std::string(texts::kExists);
    case FileError::Busy:
      return std::string(texts::kBusy);
    case FileError::Folder:
      return std::string(texts::kIsFolder);
    case FileError::Pipe:
      return std::string(texts::kPipe);
    case FileError::Device:
      return std::string(texts::kDevice);
    case FileError::Socket:
      return std::string(texts::kSocket);
    case FileError::LinkLoop:
      return std::string(texts::kLinkLoop);
    case FileError::BrokenLink:
      return std::string(texts::kBrokenLink);
    case FileError::TooLarge:
      return std::string(texts::kTooLarge);
    case FileError::Changed:
      return std::string(texts::kChanged);
    case FileError::NotAFolder:
      return std::string(texts::kNotAFolder);
    case FileError::NameTooLong:
      return std::string(texts::kNameTooLong);
    case FileError::TooManyFiles:
      return std::string(texts::kTooManyFiles);
    case FileError::NoMemory:
      return std::string(texts::kNoMemory);
    case FileError::DiskError:
      return std::string(texts::kDiskError);
    case FileError::LinkedLock:
      return std::string(texts::kLinkedLock);
    case FileError::Other:
      break;
  }
  // The system's own text would be English inside a Spanish sentence: any cause not told above
  // is said by its number.
  return std::string(texts::kSystemError) + " " + std::to_string(outcome.systemError) + ".";
}

std::string OpeningError(const StoreOpening& o) {
  const std::string path = Quoted(o.path);
  switch (o.status) {
    case OpenStatus::Opened:
      return {};
    case OpenStatus::OutsideDataFolder:
      return "La ubicación \"" + o.location + "\" queda fuera de la carpeta de datos " +
             Quoted(o.dataDir) + ".";
    case OpenStatus::NotFound:
      return "No se encontró el libro " + path + ".";
    case OpenStatus::Unreadable:
      return "No se pudo leer el libro " + path + ": " + FileReason(o.failure);
    case OpenStatus::NotWorkbook:
      return path + " no es un libro de trabajo que se pueda leer.";
    case OpenStatus::MissingSheet:
      return "El libro " + path + " no tiene la hoja \"" + o.sheet + "\".";
    case OpenStatus::TooLarge:
      return "La hoja \"" + o.sheet + "\" del libro " + path +
             " es demasiado grande para abrirla; " + sheetBounds + ".";
    case OpenStatus::LegacyEncrypted:
      return "El libro " + path +
             " está protegido con contraseña; guárdelo sin contraseña y vuelva a abrir la ventana.";
    case OpenStatus::LegacyNotWorkbook:
      return path + " no es un libro de Excel 5.0 o posterior que se pueda leer.";
    case OpenStatus::ImportFailed:
      return "No se pudo importar el libro " + path + ".";
    case OpenStatus::ImportNotWritten:
      return "No se pudo importar el libro " + path + " a " + Quoted(o.workbook) + ": " +
             FileReason(o.failure);
  }
  return {};
}

std::string OpeningNotice(const StoreOpening& o) {
  if (!o.imported) return {};
  const std::string workbook = Quoted(o.workbook);
  return "El libro " + Quoted(o.legacy) + " se importó a " + workbook +
         ". Los datos y resultados se guardan desde ahora en " + workbook +
         "; el libro original no se modifica.";
}

std::string SaveMessage(const RecordStore& store, const SaveOutcome& outcome) {
  const std::string failed = "No se pudo guardar la fila " + std::to_string(outcome.record + 1) +
                             " en el libro " + Quoted(store.File()) + ": ";
  switch (outcome.status) {
    case SaveStatus::Saved:
      return {};
    case SaveStatus::FileFailed:
      return failed + FileReason(outcome.file);
    case SaveStatus::NotWorkbook:
      return failed + "el archivo ya no es un libro de trabajo que se pueda leer.";
    case SaveStatus::MissingSheet:
      return failed + "el libro ya no tiene la hoja \"" + store.SheetName() + "\".";
    case SaveStatus::TooLarge:
      return failed + "la hoja es ahora demasiado grande para abrirla; " + sheetBounds + ".";
    case SaveStatus::RowMoved:
      return "El libro " + Quoted(store.File()) + " cambió en otro programa: la fila " +
             std::to_string(outcome.record + 1) +
             " ya no está en su lugar, o el otro programa cambió las mismas casillas; no se guardó "
             "nada. Anote los valores de la ventana y vuelva a abrirla para ver el libro como "
             "quedó.";
    case SaveStatus::SheetChanged:
      return "El libro " + Quoted(store.File()) + " cambió en otro programa desde que se leyó: " +
             "reemplazar sus filas perdería esos cambios; no se guardó nada. Vuelva a abrir la " +
             "ventana para ver el libro como quedó.";
    case SaveStatus::KeptChanging:
      return failed +
             "otro programa lo reemplazó una y otra vez mientras se guardaba; vuelva a intentarlo.";
  }
  return {};
}

std::string ColumnsAddedNotice(const RecordStore& store, const std::vector<std::string>& columns) {
  return SheetOf(store) + " no tenía las columnas " + Listed(columns) +
         "; se añadieron al final de su fila de títulos.";
}

std::string ColumnsNotKeptMessage(const RecordStore& store,
                                  const std::vector<std::string>& columns) {
  return SheetOf(store) + " no tiene las columnas " + Listed(columns) +
         " y su fila de títulos llega a la última columna de la hoja; esas casillas no se "
         "guardaron.";
}

std::string NoRowsMessage(const RecordStore& store) {
  return SheetOf(store) + " no tiene filas de datos; lo escrito en la ventana no se guardará.";
}

}  // namespace orvandel::store
