#include "ui/shared/sample_sheets.h"

#include "ui/form3/form3.h"
#include "ui/form5/form5.h"
#include "ui/profile_window/profile_window.h"
#include "ui/shared/control_table.h"

namespace orvandel::ui {

// One entry per sheet whose window is declared with a table; a window joins with its sheet's
// name (without "$") and its layout.
std::vector<store::SampleSheetHeader> SampleSheetHeaders() {
  // Built once: every window asks for them as it is built, a batch once a row.
  static const std::vector<store::SampleSheetHeader> headers = {
      {"Zorbito", SampleSheetColumns(Form5Layout())},
      {"Persecc", SampleSheetColumns(ProfileLayout(Form2Variant()))},
      {"Percanal", SampleSheetColumns(ProfileLayout(Form4Variant()))},
      {"secciones ", SampleSheetColumns(Form3Layout())},
  };
  return headers;
}

}  // namespace orvandel::ui
