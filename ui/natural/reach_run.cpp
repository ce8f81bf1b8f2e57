#include "ui/natural/reach_run.h"

#include <cmath>

#include "common/numbers/number.h"
#include "core/profile/section_preparation.h"
#include "store/binding.h"
#include "ui/form3/form3.h"
#include "ui/natural/reach_run_texts.h"
#include "ui/profile_window/profile_window.h"
#include "ui/shared/plot_csv.h"

namespace orvandel::ui {

namespace rr = reach_run_texts;

namespace {

// The two buttons of a reach window and the box of the start depth.
constexpr std::string_view kSectionButton = "Command2";
constexpr std::string_view kProfileButton = "Command1";

const profile::ProfileState* StateOf(const WindowBase& window) {
  if (const auto* profile = dynamic_cast<const ProfileWindow*>(&window)) return &profile->State();
  if (const auto* form3 = dynamic_cast<const Form3*>(&window)) return &form3->State();
  return nullptr;
}

std::string_view StartDepthBox(const WindowBase& window) {
  return dynamic_cast<const Form3*>(&window) != nullptr ? "Text121" : "Text98";
}

// The box bound to a column, "" when none is.
std::string BoxOfColumn(const WindowBase& window, std::string_view column) {
  for (const ControlRow& row : window.Table())
    if (row.IsBox() && row.column == column) return row.name;
  return {};
}

// A section count or number as typed, truncated; a value no reach has (beyond a million, or not a
// number) reads 0, which no section holds, so that a hostile workbook cell never overflows an int.
int ReadCount(const WindowBase& window, const std::string& box) {
  if (box.empty()) return 0;
  const double value = common::ReadNumber(window.Box(box).Text());
  return std::fabs(value) < 1e6 ? static_cast<int>(value) : 0;
}

// The depth in the fewest digits that read back as the same number, with the user's decimal
// separator, as an engineer would type it to lose nothing.
std::string TypedDepth(double depth) {
  std::string text = CsvNumber(depth);
  for (char& c : text)
    if (c == '.') c = common::DecimalSeparator();
  return text;
}

ReachRunResult Stop(ReachRunResult result, ReachRunEnd end, std::string message) {
  result.end = end;
  result.message = std::move(message);
  return result;
}

// The sections, from the sheet's first row until the press that closes the reach.
ReachRunResult PressSections(WindowBase& window, const ReachRunRequest& request) {
  ReachRunResult result;
  result.window = &window;
  common::RecordNavigator* navigator = window.Navigator();
  if (navigator == nullptr || navigator->rowCount <= 0)
    return Stop(result, ReachRunEnd::NoRows, std::string(rr::kNoRows));
  navigator->Move(common::NavigatorMove::First);
  if (navigator->currentRow != 0)
    return Stop(result, ReachRunEnd::RowNotKept, std::string(rr::kRowNotKept));
  const std::string numberBox = BoxOfColumn(window, "SecId");
  for (;;) {
    const int section = ReadCount(window, numberBox);
    window.Click(kSectionButton);
    ++result.sections;
    const RequestOutcome* outcome = window.LastPressOutcome();
    if (outcome != nullptr && outcome->end == RequestEnd::Refused)
      return Stop(result, ReachRunEnd::SectionStopped, rr::AtSection(section, outcome->message));
    if (outcome == nullptr || outcome->end == RequestEnd::Silent)
      return Stop(result, ReachRunEnd::SectionStopped, rr::AtSection(section, rr::kNoDischarge));
    const int count = static_cast<int>(StateOf(window)->sectionCount);
    // The press on the downstream section disarms "(Y?)": the reach is closed.
    if (window.Button(kSectionButton).Caption().empty()) return result;
    if (request.progress && !request.progress(result.sections, count))
      return Stop(result, ReachRunEnd::Cancelled, std::string(rr::kCancelled));
    const int row = navigator->currentRow;
    if (row + 1 >= navigator->rowCount)
      return Stop(result, ReachRunEnd::ReachNotClosed, rr::ReachNotClosed(section, count));
    navigator->Move(common::NavigatorMove::Next);
    if (navigator->currentRow != row + 1)
      return Stop(result, ReachRunEnd::RowNotKept, std::string(rr::kRowNotKept));
  }
}

}  // namespace

bool ComputesReach(const WindowBase& window) {
  return StateOf(window) != nullptr;
}

bool NeedsReopening(const WindowBase& window) {
  return ComputesReach(window) && window.Button(kSectionButton).Caption().empty();
}

ReachRunResult RunReach(WindowBase& start, const ReachRunRequest& request,
                        const WindowReopener& reopen) {
  ReachRunResult result;
  result.window = &start;
  if (!ComputesReach(start))
    return Stop(result, ReachRunEnd::NotReachWindow, std::string(rr::kNotReachWindow));
  WindowBase* window = &start;
  if (NeedsReopening(*window)) {
    window = reopen ? reopen() : nullptr;
    if (window == nullptr)
      return Stop(result, ReachRunEnd::CannotReopen, std::string(rr::kCannotReopen));
  }
  store::FormBinding* binding = window->Binding();
  if (binding != nullptr) binding->DeferSaves();
  result = PressSections(*window, request);
  // The rows left on the way, saved together; the last one stays on screen as by hand.
  if (binding != nullptr && !binding->SaveDeferred() && result.end == ReachRunEnd::Done)
    return Stop(result, ReachRunEnd::RowNotKept, std::string(rr::kRowNotKept));
  if (result.end != ReachRunEnd::Done) return result;

  const profile::ProfileState& state = *StateOf(*window);
  const int k = state.sectionSlot;
  std::string depth = request.typed;
  if (request.start == StartDepth::Normal) depth = TypedDepth(state.sectionDepth[k]);
  if (request.start == StartDepth::Critical) {
    if (!profile::CriticalDepthKnown(state, k))
      return Stop(result, ReachRunEnd::NoCriticalDepth, std::string(rr::kNoCriticalDepth));
    depth = TypedDepth(state.sectionCriticalDepth[k]);
  }
  window->Box(StartDepthBox(*window)).SetText(depth);
  window->Click(kProfileButton);
  const RequestOutcome* outcome = window->LastPressOutcome();
  if (outcome == nullptr || outcome->end != RequestEnd::Computed)
    return Stop(result, ReachRunEnd::ProfileStopped,
                std::string(rr::kProfile) + ": " + (outcome != nullptr ? outcome->message : ""));
  return result;
}

}  // namespace orvandel::ui
