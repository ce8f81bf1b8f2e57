// The Spanish texts a window's dialog, status bar or message label and the driver's standard
// error show about workbooks and files, each composed here once from what the store reports:
// why a file could not be read or written, why a workbook did not open, why a row was not saved,
// and the notices said once. The store itself returns statuses only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/file_safety/atomic_file.h"
#include "store/record_store.h"

namespace orvandel::store {

namespace texts {

// Why a file operation failed, as the end of a sentence "No se pudo guardar …: ".
inline constexpr std::string_view kMissing = "el archivo ya no existe.";
inline constexpr std::string_view kMissingFolder = "la carpeta no existe.";
inline constexpr std::string_view kReadOnly = "el archivo o su carpeta son de solo lectura.";
inline constexpr std::string_view kLocked =
    "el archivo está abierto en otro programa; ciérrelo y vuelva a intentarlo.";
inline constexpr std::string_view kNoSpace = "el disco está lleno.";
inline constexpr std::string_view kExists = "ya existe un archivo con ese nombre.";
inline constexpr std::string_view kBusy =
    "otra ventana del programa lo está guardando desde hace demasiado tiempo; vuelva a intentarlo.";
inline constexpr std::string_view kIsFolder = "es una carpeta, no un archivo.";
inline constexpr std::string_view kPipe = "es una tubería con nombre (FIFO), no un archivo.";
inline constexpr std::string_view kDevice = "es un dispositivo, no un archivo.";
inline constexpr std::string_view kSocket = "es un socket, no un archivo.";
inline constexpr std::string_view kLinkLoop =
    "es un enlace simbólico que forma un ciclo y no lleva a ningún archivo.";
inline constexpr std::string_view kBrokenLink =
    "es un enlace simbólico a un archivo que no existe.";
inline constexpr std::string_view kTooLarge = "es demasiado grande para ser un libro de trabajo.";
inline constexpr std::string_view kChanged =
    "otro programa lo reemplazó mientras se guardaba; vuelva a intentarlo.";
inline constexpr std::string_view kDiskError = "error de lectura o escritura en el disco.";
inline constexpr std::string_view kNotAFolder = "una parte de la ruta no es una carpeta.";
inline constexpr std::string_view kNameTooLong = "el nombre o la ruta es demasiado largo.";
inline constexpr std::string_view kTooManyFiles = "hay demasiados archivos abiertos.";
inline constexpr std::string_view kNoMemory = "no hay memoria suficiente.";
inline constexpr std::string_view kLinkedLock =
    "el archivo de bloqueo junto al libro es un enlace simbólico, que el programa no sigue; "
    "bórrelo y vuelva a intentarlo.";
inline constexpr std::string_view kSystemError = "error del sistema";  // its number follows

}  // namespace texts

// Why a file operation failed, as the end of a sentence: "la carpeta no existe.".
std::string FileReason(const FileOutcome& outcome);

// Why the opening failed; the empty text when it opened.
std::string OpeningError(const StoreOpening& opening);
// Said once after an opening that imported a legacy workbook; else the empty text.
std::string OpeningNotice(const StoreOpening& opening);

// Why a save was refused; the empty text when it saved.
std::string SaveMessage(const RecordStore& store, const SaveOutcome& outcome);
// Said once, by the save that appended columns the sheet lacked to its header.
std::string ColumnsAddedNotice(const RecordStore& store, const std::vector<std::string>& columns);
// Columns that could not be appended: the boxes bound to them are not kept.
std::string ColumnsNotKeptMessage(const RecordStore& store,
                                  const std::vector<std::string>& columns);
// The sheet has no rows of data: nothing the window shows is kept.
std::string NoRowsMessage(const RecordStore& store);

}  // namespace orvandel::store
