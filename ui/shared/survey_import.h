// Importing a field survey of a cross-section into the section table of the current row of a
// window: rows 1 to 15 of elevation and width in Text1 .. Text30 (row k's elevation in
// Text(2k-1), its width in Text(2k)). The boxes are bound, so the new table reaches the
// workbook when the row is left, as a typed one does.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/form_model/form.h"
#include "ui/shared/plot_model.h"
#include "ui/shared/table_boxes.h"

namespace orvandel::ui {

// True for the windows that keep a section table in Text1 .. Text30.
bool HasSectionTable(const common::Form& window);

// How a refused survey is reported: in the window's message label (the desktop), or only to
// the caller, leaving the window exactly as it was (the headless driver).
enum class SurveyRefusal { InMessageLabel, ToCaller };

struct SurveyImport {
  bool imported = false;
  std::string message;  // what the message label now says, or why the survey was refused
};

// The ground of the last survey imported into a window, and its table as written, so that the
// section's plot can show the survey while the table still holds it.
struct ImportedSurvey {
  std::vector<PlotPoint> ground;  // points between the bank tops, x from the table's axis
  std::array<std::string, sectionTableBoxes>
      tableTexts;  // Text1 .. Text30 as the import wrote them
};

// A window that draws its section keeps the survey last imported into it.
class SurveyHolder {
 public:
  virtual ~SurveyHolder() = default;
  virtual void KeepSurvey(ImportedSurvey survey) = 0;
};

// The surveyed ground while the window's table holds what the import wrote; nothing once the
// table was edited or another row loaded.
std::vector<PlotPoint> SurveyGround(const std::optional<ImportedSurvey>& survey,
                                    const common::Form& window);

// Converts the survey held in `csv` (survey_csv.h) into the table and writes it: the rows in
// use, the boxes of the rows above them emptied, and in the message label the points read, the
// rows written and the largest area error; a window that is a SurveyHolder keeps the survey.
// Nothing else of the row changes. A refused survey changes no box.
SurveyImport ImportSurvey(common::Form& window, std::string_view csv, SurveyRefusal refusal);

// The same from a file, which may hold at most 16 MiB.
SurveyImport ImportSurveyFile(common::Form& window, const std::filesystem::path& file,
                              SurveyRefusal refusal);

}  // namespace orvandel::ui
