#include "store/record_store.h"

#include <malloc.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "store/file_safety/atomic_file.h"
#include "store/file_safety/save_lock.h"
#include "store/legacy/legacy_xls.h"
#include "store/locations.h"
#include "store/xlsx/threads_beside.h"
#include "store/xlsx/xml_text.h"
#include "store/xlsx/zip_archive.h"

namespace orvandel::store {

namespace fs = std::filesystem;

namespace {

// What a save says of a version on disk that the workbook reader or editor refused.
SaveStatus SaveStatusOf(XlsxStatus status) {
  switch (status) {
    case XlsxStatus::Ok:
      return SaveStatus::Saved;
    case XlsxStatus::NotWorkbook:
      return SaveStatus::NotWorkbook;
    case XlsxStatus::MissingSheet:
      return SaveStatus::MissingSheet;
    case XlsxStatus::TooLarge:
      return SaveStatus::TooLarge;
  }
  return SaveStatus::NotWorkbook;
}

// Imports the legacy workbook into a new .xlsx; Opened on success.
OpenStatus ImportLegacy(StoreOpening& opening) {
  std::optional<std::string> bytes = ReadFileBytes(opening.legacy, &opening.failure);
  if (!bytes) return OpenStatus::Unreadable;
  std::vector<SheetCells> sheets;
  switch (ReadLegacyWorkbook(*bytes, sheets)) {
    case LegacyStatus::Ok:
      break;
    case LegacyStatus::Encrypted:
      return OpenStatus::LegacyEncrypted;
    case LegacyStatus::NotWorkbook:
      return OpenStatus::LegacyNotWorkbook;
  }
  std::optional<std::string> converted = CreateXlsx(sheets);
  // What was written is read back before it becomes the workbook: a workbook the store could
  // not read itself would block the import for good.
  const bool readable =
      converted && std::all_of(sheets.begin(), sheets.end(), [&](const SheetCells& sheet) {
        SheetTable table;
        return ReadXlsxSheet(*converted, sheet.name, table) == XlsxStatus::Ok;
      });
  if (!readable) return OpenStatus::ImportFailed;
  opening.failure = CreateNewFile(opening.workbook, *converted);
  return opening.failure ? OpenStatus::Opened : OpenStatus::ImportNotWritten;
}

StoreOpening Refused(StoreOpening opening, OpenStatus status, const fs::path& path) {
  opening.status = status;
  opening.path = path;
  opening.imported = false;
  return opening;
}

}  // namespace

StoreOpening RecordStore::Open(const fs::path& dataDir, std::string_view fixedLocation,
                               std::string_view sheetAddress) {
  fs::path mapped = MapFixedLocation(dataDir, fixedLocation);
  if (mapped.empty()) {
    StoreOpening opening;
    opening.status = OpenStatus::OutsideDataFolder;
    opening.dataDir = dataDir;
    opening.location = fixedLocation;
    opening.sheet = SheetNameFromAddress(sheetAddress);
    return opening;
  }
  return OpenFile(mapped, sheetAddress);
}

StoreOpening RecordStore::OpenFile(const fs::path& file, std::string_view sheetAddress) {
  StoreOpening opening;
  const fs::path workbook = WorkbookFileFor(file);
  opening.workbook = workbook;
  opening.sheet = SheetNameFromAddress(sheetAddress);
  // Something standing at the name, even a link to nothing or a pipe, is never imported over.
  if (workbook != file && !Present(workbook)) {
    opening.legacy = file;
    if (!Present(file)) return Refused(std::move(opening), OpenStatus::NotFound, file);
    // One import only: a window of another process importing the same book meanwhile is
    // waited for, and its workbook is then used.
    SaveLock lock = SaveLock::Take(workbook, &opening.failure);
    if (!lock) return Refused(std::move(opening), OpenStatus::ImportNotWritten, file);
    if (!Present(workbook)) {
      const OpenStatus imported = ImportLegacy(opening);
      if (imported != OpenStatus::Opened) return Refused(std::move(opening), imported, file);
      opening.imported = true;
    }
  }
  // A save killed before its rename left its temporary file; none is being written while the
  // lock is held. When the lock is not free at once the files wait for another opening.
  FileOutcome free;
  RemoveStaleTemporaries(SaveLock::Take(workbook, &free, 1));

  FileIdentity identity;
  std::optional<std::string> bytes = ReadFileBytes(workbook, &opening.failure, &identity);
  if (!bytes)
    return Refused(
        std::move(opening),
        opening.failure.error == FileError::Missing ? OpenStatus::NotFound : OpenStatus::Unreadable,
        workbook);
  std::unique_ptr<RecordStore> store(new RecordStore());
  switch (ReadXlsxSheet(*bytes, opening.sheet, store->table_)) {
    case XlsxStatus::Ok:
      break;
    case XlsxStatus::NotWorkbook:
      return Refused(std::move(opening), OpenStatus::NotWorkbook, workbook);
    case XlsxStatus::MissingSheet:
      return Refused(std::move(opening), OpenStatus::MissingSheet, workbook);
    case XlsxStatus::TooLarge:
      return Refused(std::move(opening), OpenStatus::TooLarge, workbook);
  }
  store->file_ = workbook;
  store->sheetName_ = store->table_.sheetName;
  store->loaded_ = std::make_shared<const std::string>(std::move(*bytes));
  store->identity_ = identity;
  // The first save after opening edits the rows alone once the sheet is held as if the store had
  // just written it. That is prepared now, beside the window, on bytes that stay as they are
  // until the save joins it, so the save finds it ready.
  RecordStore* prepared = store.get();
  StartBeside(store->preparing_, [prepared] {
    // What the opening freed (the sheet's XML, the stretches' cells) goes back to the system
    // first, and what the preparation freed (the text of the segments, the threads' room) after
    // it, so that the store holds only the cells, the workbook and its segments beside the window
    // and a save stays within the opening's peak.
    ::malloc_trim(0);
    HoldWrittenSheet(prepared->loaded_, prepared->sheetName_, prepared->written_,
                     &prepared->stopPreparing_);
    ::malloc_trim(0);
    prepared->preparationTried_ = true;
  });
  opening.store = std::move(store);
  opening.path = workbook;
  return opening;
}

RecordStore::~RecordStore() {
  // A store closed before its first save needs no preparation for it.
  stopPreparing_ = true;
  AwaitSavePreparation();
}

void RecordStore::AwaitSavePreparation() {
  JoinAll(preparing_);
}

bool RecordStore::SameIdentityCells(int record, const SheetTable& newer) const {
  int here = table_.ColumnIndex(sectionNumberColumn);
  int there = newer.ColumnIndex(sectionNumberColumn);
  if (here < 0 && !table_.columnNames.empty()) {
    // No section number: the first column of the header is the row's key, as in any list.
    here = 0;
    there = newer.ColumnIndex(table_.columnNames.front());
  }
  if (here < 0) return true;
  // A key column the other program removed tells nothing either way: the other cells decide.
  return there < 0 || table_.At(record, here) == newer.At(record, there);
}

int RecordStore::Locate(int record, const SheetTable& newer,
                        const std::vector<std::string>& written) const {
  // Each column compared by name, as the newer version may have moved or dropped columns.
  std::vector<std::pair<int, int>> columns;
  for (int c = 0; c < static_cast<int>(table_.columnNames.size()); ++c) {
    int there = newer.ColumnIndex(table_.columnNames[static_cast<std::size_t>(c)]);
    if (there >= 0) columns.emplace_back(c, there);
  }
  auto differences = [&](int candidate) {
    return std::count_if(columns.begin(), columns.end(), [&](const std::pair<int, int>& column) {
      return table_.At(record, column.first) != newer.At(candidate, column.second);
    });
  };
  const bool inRange = record < newer.recordCount;
  if (inRange && differences(record) == 0) return record;
  // The whole row as loaded, at one other place: rows were inserted, deleted or sorted.
  int found = -1;
  int exact = 0;
  for (int candidate = 0; candidate < newer.recordCount; ++candidate) {
    if (differences(candidate) != 0) continue;
    found = candidate;
    ++exact;
  }
  if (exact == 1) return found;
  if (exact > 1 || !inRange) return -1;
  // Nowhere whole: the other program may have edited the row in place. It still is the row when
  // its identity (the section number, or without one the key cell) is the one loaded, the cells
  // about to be written hold what was loaded (no edit of theirs is overwritten) and only a few of
  // its other cells changed. A neighbour that took the place of a deleted row differs from it in
  // its identity, however alike the two sections are.
  if (!SameIdentityCells(record, newer)) return -1;
  const bool writtenKept = std::all_of(written.begin(), written.end(), [&](const std::string& n) {
    int here = table_.ColumnIndex(n);
    int there = newer.ColumnIndex(n);
    return here < 0 || there < 0 || table_.At(record, here) == newer.At(record, there);
  });
  const auto held = std::count_if(columns.begin(), columns.end(), [&](const auto& column) {
    return table_.At(record, column.first).kind != Cell::Kind::Empty;
  });
  const auto allowed = std::max<std::ptrdiff_t>(1, held / 4);
  return writtenKept && differences(record) <= allowed ? record : -1;
}

namespace {

// How many times a save merges again into a version another program saved while it merged: a
// program saving more often than that is told to the user rather than raced for ever.
constexpr int maxMergePasses = 8;

}  // namespace

SaveOutcome RecordStore::Save(const std::vector<RowEdit>& rows) {
  return SaveRows(rows, Placement::AtRecords);
}

namespace {

std::vector<RowEdit> Numbered(const std::vector<RowCells>& rows, int first) {
  std::vector<RowEdit> edits;
  edits.reserve(rows.size());
  for (const RowCells& cells : rows)
    edits.push_back({first + static_cast<int>(edits.size()), cells});
  return edits;
}

}  // namespace

SaveOutcome RecordStore::Append(const std::vector<RowCells>& rows) {
  return SaveRows(Numbered(rows, table_.recordCount), Placement::Appended);
}

SaveOutcome RecordStore::ReplaceRecords(const std::vector<RowCells>& rows) {
  return SaveRows(Numbered(rows, 0), Placement::Replacing);
}

SaveOutcome RecordStore::SaveRows(const std::vector<RowEdit>& rows, Placement placement) {
  SaveOutcome out;
  for (const RowEdit& row : rows) out.landedAt.push_back(row.record);
  if (!rows.empty()) out.record = rows.front().record;
  auto refuse = [&](SaveStatus status, FileOutcome file = {}) {
    out.status = status;
    out.file = file;
    out.landedAt.clear();
    for (const RowEdit& row : rows) out.landedAt.push_back(row.record);
    out.addedColumns.clear();
    out.columnsNotKept.clear();
    return out;
  };
  // Replacing with nothing still removes the rows.
  if (placement != Placement::Replacing &&
      std::all_of(rows.begin(), rows.end(), [](const RowEdit& r) { return r.cells.empty(); }))
    return out;
  AwaitSavePreparation();
  const bool heldTried = std::exchange(preparationTried_, false);
  // Re-read, merge and replace as one step among the suite's processes.
  FileOutcome locked;
  SaveLock lock = SaveLock::Take(file_, &locked);
  if (!lock) return refuse(SaveStatus::FileFailed, locked);

  std::string reread;
  const std::string* current = loaded_.get();
  FileIdentity identity = identity_;
  // The sheet written describes loaded_ alone; a failed save leaves none, and the next one
  // edits the sheet whole.
  WrittenSheet sheet = std::move(written_);
  written_ = {};
  std::vector<CellEdit> edits;
  std::string edited;
  bool foreign = false;
  for (int pass = 0;; ++pass) {
    if (pass == maxMergePasses) return refuse(SaveStatus::KeptChanging);
    // The file is read again only when its identity or its end tells it may have changed.
    if (!StillHolds(file_, identity, *current)) {
      FileOutcome read;
      std::optional<std::string> bytes = ReadFileBytes(file_, &read, &identity);
      if (!bytes) return refuse(SaveStatus::FileFailed, read);
      reread = std::move(*bytes);
      current = &reread;
    }
    // Another program saved the workbook meanwhile: its version is the one to edit, at the
    // place each record now has in it.
    foreign = *current != *loaded_;
    int recordsBefore = table_.recordCount;  // of the version edited
    if (foreign) {
      SheetTable newer;
      if (const XlsxStatus read = ReadXlsxSheet(*current, sheetName_, newer);
          read != XlsxStatus::Ok)
        return refuse(SaveStatusOf(read));
      recordsBefore = newer.recordCount;
      if (placement == Placement::Replacing && !newer.SameAs(table_))
        return refuse(SaveStatus::SheetChanged);
      for (std::size_t r = 0; placement == Placement::AtRecords && r < rows.size(); ++r) {
        std::vector<std::string> written;
        for (const auto& cell : rows[r].cells) written.push_back(cell.first);
        const int target = Locate(rows[r].record, newer, written);
        if (target < 0) {
          refuse(SaveStatus::RowMoved);
          out.record = rows[r].record;
          return out;
        }
        out.landedAt[r] = target;
      }
    } else {
      for (std::size_t r = 0; r < rows.size(); ++r) out.landedAt[r] = rows[r].record;
    }
    if (placement != Placement::AtRecords) {
      const int first = placement == Placement::Appended ? recordsBefore : 0;
      for (std::size_t r = 0; r < rows.size(); ++r) out.landedAt[r] = first + static_cast<int>(r);
      // Rows beyond the sheet's last row would be skipped unsaid.
      if (table_.headerRow + static_cast<long>(first) + static_cast<long>(rows.size()) >
          maxSheetRows)
        return refuse(SaveStatus::TooLarge);
    }

    edits.clear();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (const auto& [column, value] : rows[r].cells) {
        edits.push_back({out.landedAt[r], column, value});
        // The store holds a text as the workbook will hold it: well-formed UTF-8.
        if (value.kind == Cell::Kind::Text) edits.back().value.text = ValidUtf8(value.text);
      }
    }
    // The first save after opening holds the sheet as if the store had just written it, so that
    // it too edits the rows alone; an edit of another program's version is always made whole.
    if (!foreign && sheet.segments.part.empty() && !heldTried)
      HoldWrittenSheet(loaded_, sheetName_, sheet);
    out.addedColumns.clear();
    out.columnsNotKept.clear();
    if (const XlsxStatus edit =
            EditXlsxSheet(*current, sheetName_, edits, edited, &sheet, &out.addedColumns,
                          &out.columnsNotKept, placement == Placement::Replacing);
        edit != XlsxStatus::Ok)
      return refuse(SaveStatusOf(edit));
    // The last look before the rename: another program's atomic save since the re-read (it
    // takes no lock of the suite) would otherwise be replaced unseen. Its version is then read
    // and merged into again.
    FileOutcome written = ReplaceFile(file_, edited, beforeRename_, &identity,
                                      [&] { return StillHolds(file_, identity, *current); });
    if (written.error == FileError::Changed) {
      identity = {};
      continue;
    }
    if (!written) return refuse(SaveStatus::FileFailed, written);
    break;
  }
  identity_ = identity;
  written_ = std::move(sheet);

  if (foreign || !out.addedColumns.empty() || placement != Placement::AtRecords) {
    SheetTable fresh;
    if (ReadXlsxSheet(edited, sheetName_, fresh) == XlsxStatus::Ok) table_ = std::move(fresh);
  } else {
    std::unordered_map<std::string, int> indexOf;  // each column looked up once
    for (const CellEdit& edit : edits) {
      auto [known, added] = indexOf.try_emplace(edit.column, 0);
      if (added) known->second = table_.ColumnIndex(edit.column);
      if (known->second >= 0) table_.cells.Set(edit.record, known->second, edit.value);
    }
  }
  // The edit left the written sheet sharing the bytes it wrote: the store keeps those.
  if (written_.package == nullptr)
    loaded_ = std::make_shared<const std::string>(std::move(edited));
  else
    loaded_ = written_.package;
  return out;
}

SaveOutcome RecordStore::Write(int record, const std::vector<std::pair<std::string, Cell>>& cells) {
  return Save({{record, cells}});
}

}  // namespace orvandel::store
