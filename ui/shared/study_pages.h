// The pages a window's report gives to the studies run on a copy of its data (the profiles for
// several discharges, the uncertainty bands): what the last study of each kind said, kept while
// the window stands as it was when the study ran. Any control of the window that changes
// afterwards (a box typed, a button pressed, a row moved to) drops them, so that a report never
// shows a study of data the window no longer holds.
#pragma once

#include <string>
#include <vector>

#include "ui/shared/window_base.h"

namespace orvandel::ui {

struct StudyPage {
  std::string title;               // the study, as the report heads its page
  std::vector<std::string> lines;  // its lines of text, as the report shows them
};

// The pages of one window, for as long as this object lives (it must not outlive the window).
class StudyPages {
 public:
  explicit StudyPages(WindowBase& window);
  ~StudyPages();
  StudyPages(const StudyPages&) = delete;
  StudyPages& operator=(const StudyPages&) = delete;

  // Keeps the page, in place of an earlier page of the same title.
  void Keep(StudyPage page);
  const std::vector<StudyPage>& Pages() const { return pages_; }

 private:
  WindowBase& window_;
  int observer_ = 0;
  std::vector<StudyPage> pages_;
};

// The pages kept for the window, none when no StudyPages holds them.
std::vector<StudyPage> StudyPagesOf(const WindowBase& window);

}  // namespace orvandel::ui
