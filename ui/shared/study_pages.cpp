#include "ui/shared/study_pages.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace orvandel::ui {
namespace {

// Every window's holder, by window: the report finds the pages from the window alone.
struct Holders {
  std::mutex mutex;
  std::map<const WindowBase*, const StudyPages*> byWindow;
};

Holders& AllHolders() {
  static Holders holders;
  return holders;
}

}  // namespace

StudyPages::StudyPages(WindowBase& window) : window_(window) {
  observer_ = window_.Observe([this](const common::Control&) { pages_.clear(); });
  Holders& holders = AllHolders();
  const std::lock_guard lock(holders.mutex);
  holders.byWindow[&window_] = this;
}

StudyPages::~StudyPages() {
  window_.Unobserve(observer_);
  Holders& holders = AllHolders();
  const std::lock_guard lock(holders.mutex);
  const auto it = holders.byWindow.find(&window_);
  if (it != holders.byWindow.end() && it->second == this) holders.byWindow.erase(it);
}

void StudyPages::Keep(StudyPage page) {
  const auto same = std::find_if(pages_.begin(), pages_.end(),
                                 [&](const StudyPage& p) { return p.title == page.title; });
  if (same != pages_.end()) {
    *same = std::move(page);
  } else {
    pages_.push_back(std::move(page));
  }
}

std::vector<StudyPage> StudyPagesOf(const WindowBase& window) {
  Holders& holders = AllHolders();
  const std::lock_guard lock(holders.mutex);
  const auto it = holders.byWindow.find(&window);
  return it != holders.byWindow.end() ? it->second->Pages() : std::vector<StudyPage>{};
}

}  // namespace orvandel::ui
