// Importing a surveyed reach into a reach window (Form2, Form4, Form3): the reach's CSV
// (core/natural/reach_survey.h) read and each section reduced to its 15-row table, then one
// worksheet row per section with everything the window binds: its number, the number of
// sections, the abscissas (every section's in each row of a profile window, its own in Form3),
// the table and the optional roughness, slope, discharge and flood plain. The rows are appended
// after the sheet's last row, or replace its rows, in one save; the window then shows the first.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/form_model/form.h"
#include "store/binding.h"
#include "ui/shared/survey_import.h"

namespace orvandel::ui {

// The most sections a window takes from a reach file: 50 in Form3, and in the profile windows
// the 15 sections whose abscissas their profile table keeps; 0 for a window that takes none.
int ReachSectionLimit(const common::Form& window);
bool TakesReach(const common::Form& window);
// The rows of the window's sheet now, which a replace would drop.
int ReachSheetRows(const common::Form& window);

// A reach read and turned into rows, ready to be written; or why it was refused. Preparing it
// touches neither the window nor its workbook, so it may run away from the window's thread.
struct ReachRows {
  bool accepted = false;
  std::string message;  // why it was refused; empty when accepted
  int sections = 0;
  bool riverStationing = false;
  std::vector<std::string> fidelity;  // by section, its fidelity line
  std::vector<store::RowCells> rows;  // by section, its cells by column
};

// What a window takes from a reach file, taken from the window once: reading a file with it
// touches the window no more, so it may run on another thread while the window lives on.
class ReachReader {
 public:
  explicit ReachReader(const common::Form& window);
  ReachRows Read(std::string_view csv) const;
  // The same from a file, which may hold at most 16 MiB.
  ReachRows ReadFile(const std::filesystem::path& file) const;

 private:
  struct Boxes {
    std::string section, sections, roughness, slope, discharge, floodWidth, floodRoughness;
    std::string ownAbscissa;  // Form3: the row's own abscissa; empty where a row keeps them all
  };
  std::string window_;  // its name, empty for a window that takes no reach
  int limit_ = 0;
  Boxes boxes_;
  std::vector<store::BoundColumn> columns_;  // every bound box with its column, in table order
};

ReachRows PrepareReach(const common::Form& window, std::string_view csv);
ReachRows PrepareReachFile(const common::Form& window, const std::filesystem::path& file);

struct ReachImport {
  bool imported = false;
  std::string message;  // what the message label now says, or why the reach was refused
};

// Writes the prepared rows and shows the first of them, the message label telling each
// section's fidelity and whether river stationing was converted. A refused reach, or rows that
// could not be saved, write nothing; the refusal is in the message label or only returned.
ReachImport WriteReach(common::Form& window, const ReachRows& reach, store::NewRows placement,
                       SurveyRefusal refusal);

// Both steps at once.
ReachImport ImportReachFile(common::Form& window, const std::filesystem::path& file,
                            store::NewRows placement, SurveyRefusal refusal);

}  // namespace orvandel::ui
