// Binding the text boxes of a window to the columns of a worksheet through its record navigator
// Data1. Opening loads the first row into the boxes; a move first writes back every box whose
// text changed since its row was loaded (typed or set by a computation), then loads the new
// row; closing the window writes back as a move does, and so does "Salir" before the program
// ends, so a computed row is never lost.
//
// A window declares its binding once its controls exist, and opens it from Form_Load:
//
//   binding_ = std::make_unique<store::FormBinding>(*this, dataDir, store::SheetBinding{
//       "rios.xls", "Zorbito$", "Flujo uniforme", {{"Text40", "SecId"}, {"Text42",
//       "No#secciones"}}});
//   ...
//   binding_->Open();
//
// Errors and notices reach the user through Form::ReportStoreError (a dialog in the shell,
// standard error in the driver): a missing workbook, sheet or column, a refused write-back, and
// once, when a legacy .xls was imported, where the results now go.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/form_model/form.h"
#include "store/locations.h"
#include "store/record_store.h"

namespace orvandel::store {

struct BoundColumn {
  std::string box;     // a text box of the window, "Text40"
  std::string column;  // its column, a period of the header written "#": "No#secciones"
};

struct SheetBinding {
  std::string workbook;  // fixed location: "rios.xls", "C:\Programas\Datos\Rios.xls"
  std::string sheet;     // sheet address: "Zorbito$", "'secciones '$"
  std::string caption;   // caption of Data1: "Flujo uniforme"
  std::vector<BoundColumn> columns;
  // The headers of the sample sheets a new data folder is seeded with (see SeedDataFolder).
  std::vector<SampleSheetHeader> samples = {};
};

// The boxes row by row of a table whose box numbers step by two, such as the section table
// ("z1" in Text1, "t1" in Text2, ... "z15" in Text29, "t15" in Text30):
// NumberedColumns("z", 1, 15, 1, 2) gives {"Text1", "z1"}, {"Text3", "z2"}, ...
std::vector<BoundColumn> NumberedColumns(const std::string& columnPrefix, int first, int last,
                                         int firstBox, int boxStep);

// Where rows a window brings in whole (an imported reach) go in its sheet.
enum class NewRows : std::uint8_t {
  Appended,   // after the sheet's last row
  Replacing,  // in place of every row of the sheet, its header kept
};

class FormBinding {
 public:
  // The form must already hold every box named and its navigator; an unknown box is a
  // programming error and throws std::logic_error. An empty dataDir means DefaultDataFolder().
  // Sets the navigator's caption and moves, and the form's close and end hooks.
  FormBinding(common::Form& form, std::filesystem::path dataDir, SheetBinding sheet);
  ~FormBinding();
  FormBinding(const FormBinding&) = delete;
  FormBinding& operator=(const FormBinding&) = delete;

  // Seeds the data folder with the sample workbooks it lacks, opens the sheet and loads its first
  // row. When the workbook or sheet is missing the error is reported, the bound boxes are left
  // empty and navigation does nothing; the window's computations still work on typed values.
  void Open();

  bool IsOpen() const { return store_ != nullptr; }
  // The current row, 0-based, or -1 when no row is loaded.
  int CurrentRow() const { return current_; }
  int RowCount() const;
  const RecordStore* Store() const { return store_.get(); }
  const std::filesystem::path& DataFolder() const { return dataDir_; }

  // Moves as the navigator's arrows do; before the first or past the last row it stays on the
  // row (after writing it back).
  void Move(common::NavigatorMove move);

  // Writes back the boxes changed since the row was loaded. True when nothing needed writing or
  // the write succeeded; on failure the error is reported, the boxes keep their texts and the
  // workbook is unchanged.
  bool WriteBack();

  // Writes whole rows, cells by column, in one save and shows the first of them. Appended rows
  // first keep the current row as a move does; replacing rows drops it with the rest. False,
  // with the error reported and the workbook as it was, when the current row or the rows could
  // not be saved or the window has no sheet open.
  bool AddRows(const std::vector<RowCells>& rows, NewRows placement);

  // Another program saved the workbook: when no box changed since the row was loaded, the sheet
  // is read again and the current row (the same place, or the last row if there are fewer) shows
  // the saved values. With an unsaved change nothing is touched; the next write-back edits the
  // newer version. True when the row was loaded again; a version that cannot be read (still
  // being written) is left for the next call.
  bool Refresh();

  // The texts of a row's bound boxes as a move onto that row would show them, by box name.
  using BoxTexts = std::vector<std::pair<std::string, std::string>>;
  BoxTexts RowTexts(int row) const;
  // The same for every row of the sheet, in order.
  std::vector<BoxTexts> EveryRowTexts() const;

  // A scratch copy of a window, for work over many rows that must leave the workbook alone: the
  // next Open loads these texts into the bound boxes instead of reading the workbook, and the
  // binding then keeps nothing (no row, no write-back).
  void OpenOnTexts(BoxTexts texts) { scratchTexts_ = std::move(texts); }

  // Writes the boxes of many rows, by box name, with one save of the workbook (one replace, one
  // sync), under the rules of a single write-back: a text that reads as the cell it replaces is
  // no change, and a bound column the sheet lacks is appended. All or nothing: on failure the
  // error is reported and the workbook is as it was. The row on screen, when among them, is
  // loaded again to show what was saved.
  struct RowBoxes {
    int row = 0;
    BoxTexts texts;
  };
  bool SaveRows(const std::vector<RowBoxes>& rows, bool showCurrent = true);

  // Many moves in a row (a reach computed in one step): from DeferSaves on, the row a move
  // leaves is kept in memory, shown again if the window comes back to it, and SaveDeferred
  // writes every row left meanwhile in one save; the row on screen is kept as always, when the
  // window leaves it. True when nothing needed writing or the save succeeded.
  void DeferSaves() { deferring_ = true; }
  bool SaveDeferred();

 private:
  void Load(int row);
  // Where each bound box's column lies in the sheet now, -1 where it lacks it.
  std::vector<int> ColumnIndexes() const;
  BoxTexts RowTexts(int row, const std::vector<int>& columns) const;

  // The workbook as last read or written by this window, to tell another program's save from its
  // own: a save that replaces the file gives it a new inode, one in place a new time or size.
  struct FileStamp {
    std::uintmax_t inode = 0;
    std::intmax_t size = 0;
    std::intmax_t seconds = 0;
    long nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
  };
  FileStamp Stamp() const;

  struct Bound {
    common::TextBox* box = nullptr;
    std::string column;
    int columnIndex = -1;  // in the sheet; -1 when the sheet lacks the column
    std::string loadedText;
  };

  common::Form& form_;
  std::filesystem::path dataDir_;
  SheetBinding sheet_;
  std::vector<Bound> bound_;
  std::unique_ptr<RecordStore> store_;
  int current_ = -1;
  FileStamp stamp_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::optional<BoxTexts> scratchTexts_;
  bool deferring_ = false;
  std::vector<RowBoxes> deferred_;  // rows left while deferring, their changed boxes
};

}  // namespace orvandel::store
