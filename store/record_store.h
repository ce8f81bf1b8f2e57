// The record store: one worksheet of a workbook seen as records of named columns, read when it
// opens and written back cell by cell. Every write replaces the workbook atomically; when the
// file was changed by another program since it was read, the store writes its own cells into
// that newer version, so the other program's edits are kept.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "store/cell.h"
#include "store/file_safety/atomic_file.h"
#include "store/file_safety/file_identity.h"
#include "store/xlsx/xlsx.h"

namespace orvandel::store {

struct StoreOpening;

// The cells of one record to write, by column name.
using RowCells = std::vector<std::pair<std::string, Cell>>;
struct RowEdit {
  int record = 0;
  RowCells cells;
};

enum class SaveStatus : std::uint8_t {
  Saved,
  FileFailed,    // the workbook could not be read, locked or replaced: `file` says why
  NotWorkbook,   // the version on disk no longer reads as a workbook
  MissingSheet,  // the version on disk no longer has the sheet
  TooLarge,      // the sheet on disk is now beyond the bounds
  RowMoved,      // another program's version: `record` is at no place it can be told at, or that
                 // program changed the very cells being written
  KeptChanging,  // another program replaced the workbook again after every merge
  SheetChanged,  // rows were to be replaced, and another program changed the sheet since it
                 // was read: its rows would go unseen
};

struct SaveOutcome {
  SaveStatus status = SaveStatus::Saved;
  FileOutcome file;  // with FileFailed
  int record = -1;   // the record the refusal concerns: the one moved, else the first edited
  std::vector<int> landedAt;  // by row edit, the record its cells went to
  // Columns the sheet lacked, appended to its header by this save, and those that found no place
  // there (the header reaches the sheet's last column): their cells were not written.
  std::vector<std::string> addedColumns;
  std::vector<std::string> columnsNotKept;
  explicit operator bool() const { return status == SaveStatus::Saved; }
};

// The column that numbers the sections of a reach; a row whose number changed is another row.
inline constexpr std::string_view sectionNumberColumn = "SecId";

class RecordStore {
 public:
  // Opens the sheet (an address such as "Zorbito$" or "'secciones '$") of the workbook a fixed
  // location ("rios.xls", "C:\Programas\Datos\Rios.xls") stands for in dataDir. A legacy .xls is
  // imported once into the .xlsx beside it, which is used from then on. On failure the result
  // holds no store and what failed.
  static StoreOpening Open(const std::filesystem::path& dataDir, std::string_view fixedLocation,
                           std::string_view sheetAddress);
  // The same for a workbook file given by its path (.xlsx, or .xls to import).
  static StoreOpening OpenFile(const std::filesystem::path& file, std::string_view sheetAddress);

  // The preparation of the first save, begun when the store opened, is joined with it.
  ~RecordStore();
  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;

  int RecordCount() const { return table_.recordCount; }
  const std::vector<std::string>& ColumnNames() const { return table_.columnNames; }
  // -1 when the sheet has no such column; names are matched ignoring letter case.
  int ColumnIndex(std::string_view name) const { return table_.ColumnIndex(name); }
  Cell At(int record, int column) const { return table_.At(record, column); }
  const std::filesystem::path& File() const { return file_; }
  // The sheet's name as the workbook spells it.
  const std::string& SheetName() const { return sheetName_; }

  // Writes cells of one record, by column name, into the workbook; on failure the workbook and
  // the store are as they were. When another program saved the workbook since it was read, the
  // record is first looked for by its cells as read: at its place, else at the one place in the
  // sheet that holds them all (rows were inserted, deleted or sorted), else at its place edited
  // by the other program in a few cells other than those written, its section number kept. When
  // it is at no such place nothing is written. landedAt receives the record the cells went to.
  SaveOutcome Write(int record, const std::vector<std::pair<std::string, Cell>>& cells);

  // Writes the cells of many records with one replace of the workbook, under the same rules as a
  // single record: each record is looked for in another program's version, and when one of them
  // cannot be told apart nothing at all is written. A column the sheet lacks is appended to its
  // header. Just before the rename the file is checked once more to be the version merged into;
  // if another program replaced it meanwhile, its version is read and merged again.
  SaveOutcome Save(const std::vector<RowEdit>& rows);

  // Adds the rows after the sheet's last record, in their order, with one replace of the
  // workbook; in another program's version they go after its last record. A column the sheet
  // lacks is appended to its header. landedAt receives the record each row became.
  SaveOutcome Append(const std::vector<RowCells>& rows);
  // Replaces every row below the header with these, the header kept, in one replace. When
  // another program changed the sheet's cells since they were read nothing is written
  // (SheetChanged); its changes to other sheets are kept.
  SaveOutcome ReplaceRecords(const std::vector<RowCells>& rows);

  // Runs between the merge and the rename of every save, where another program's save is the
  // hardest to notice; a test saves there as another program would.
  void SetBeforeRename(std::function<void()> hook) { beforeRename_ = std::move(hook); }

  // Waits until the sheet the first save edits is ready (held as the store would have written
  // it, on a thread beside the window from the moment the store opened); every save waits so.
  // A process that forks while a store is open does so beside that thread: the child must not
  // use the store (fork and exec, as a process for a figure's conversion does, is safe).
  void AwaitSavePreparation();

 private:
  RecordStore() = default;
  // Where a save puts its rows: at their records, after the last record, or in place of all.
  enum class Placement : std::uint8_t { AtRecords, Appended, Replacing };
  SaveOutcome SaveRows(const std::vector<RowEdit>& rows, Placement placement);
  // Whether the row at `record` in a newer version has the identity of the record loaded there:
  // the same section number, or without that column the same first column.
  bool SameIdentityCells(int record, const SheetTable& newer) const;
  // Where the record read as `record` lies in a newer version of the sheet, about to have the
  // written columns set; -1 when it cannot be told where.
  int Locate(int record, const SheetTable& newer, const std::vector<std::string>& written) const;

  std::filesystem::path file_;
  std::string sheetName_;
  // The workbook's bytes as last read or written, shared with the sheet held for them.
  std::shared_ptr<const std::string> loaded_;
  FileIdentity identity_;  // the file's identity while it holds loaded_
  SheetTable table_;
  WrittenSheet written_;  // the sheet of loaded_ as the store wrote it, once it did
  // Holds the sheet of loaded_ into written_ after opening; joined before anything touches either.
  std::vector<std::thread> preparing_;
  std::atomic<bool> stopPreparing_{false};  // set when the store closes before it is ready
  bool preparationTried_ = false;  // the sheet of loaded_ was tried: holding it again gives nothing
  std::function<void()> beforeRename_;
};

enum class OpenStatus : std::uint8_t {
  Opened,
  OutsideDataFolder,  // the fixed location leads out of the data folder
  NotFound,           // nothing at `path`
  Unreadable,         // `path` could not be read: `failure` says why
  NotWorkbook,        // `path` is no workbook that reads
  MissingSheet,       // the workbook has no such sheet
  TooLarge,           // the sheet is beyond the bounds
  LegacyEncrypted,    // the legacy workbook `path` is protected by a password
  LegacyNotWorkbook,  // `path` is no legacy workbook that reads
  ImportFailed,       // the workbook converted from `path` did not read back
  ImportNotWritten,   // the converted workbook could not be written: `failure` says why
};

// What an opening found. The texts the user reads are composed from it by store/store_texts.h.
struct StoreOpening {
  std::unique_ptr<RecordStore> store;
  OpenStatus status = OpenStatus::Opened;
  FileOutcome failure;
  std::filesystem::path path;      // the file the status concerns
  std::filesystem::path workbook;  // the .xlsx opened or meant
  std::filesystem::path legacy;    // the legacy .xls standing for it, when there is one
  std::filesystem::path dataDir;   // with OutsideDataFolder, and the location asked for
  std::string location;
  std::string sheet;      // the sheet's name
  bool imported = false;  // said once: the legacy workbook was imported now, results go elsewhere
};

}  // namespace orvandel::store
