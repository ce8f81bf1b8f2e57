#include "app/shell/shell.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "app/shell/form_window.h"
#include "app/shell/twips.h"
#include "app/shell/workbook_watcher.h"
#include "store/locations.h"
#include "ui/shared/windows.h"

namespace orvandel::app {

Shell::Shell(ShellOptions options)
    : options_(std::move(options)),
      figures_(options_.dataDir.empty() ? store::DefaultDataFolder() : options_.dataDir,
               options_.converter) {
  onEnded = []() { QCoreApplication::exit(0); };
  // Labelled from the windows' constant texts: no window is built until it is opened.
  for (const std::string& name : ui::AvailableWindows()) {
    catalogue_.push_back({QString::fromStdString(name),
                          QString::fromStdString(ui::WindowTitle(name)).simplified(),
                          QString::fromStdString(ui::WindowPurpose(name))});
  }
}

Shell::~Shell() {
  for (auto& [name, window] : windows_) delete window.data();
  for (QPointer<FormWindow>& window : closing_) delete window.data();
}

FormWindow* Shell::Find(std::string_view name) const {
  auto found = windows_.find(ui::CanonicalWindowName(name));
  return found == windows_.end() ? nullptr : found->second.data();
}

std::vector<FormWindow*> Shell::Windows() const {
  std::vector<FormWindow*> open;
  for (const auto& [name, window] : windows_) {
    if (window) open.push_back(window.data());
  }
  return open;
}

FormWindow* Shell::Open(std::string_view name) {
  if (ended_) return nullptr;
  const std::string canonical = ui::CanonicalWindowName(name);
  if (FormWindow* open = Find(canonical)) {
    open->show();
    open->raise();
    open->activateWindow();
    return open;
  }
  FormWindow* window = Build(canonical);
  if (window == nullptr) return nullptr;
  window->show();
  return window;
}

FormWindow* Shell::Build(const std::string& canonical) {
  auto form = ui::CreateWindow(canonical, ui::WindowOptions{options_.dataDir});
  if (!form) return nullptr;
  QScreen* screen = QGuiApplication::primaryScreen();
  const double pixelsPerTwip = PixelsPerTwip(screen ? screen->logicalDotsPerInch() : 96.0);
  auto* window = new FormWindow(*this, std::move(form), pixelsPerTwip);
  windows_[canonical] = window;
  if (ended_) return nullptr;  // the window ended the program while it loaded
  new WorkbookWatcher(window->Form(), window);
  QSize size = window->FullSize();
  if (options_.fitToScreen && screen != nullptr) {
    size = size.boundedTo(screen->availableSize() - QSize(16, 48));
  }
  window->resize(size);
  return window;
}

FormWindow* Shell::Reopen(FormWindow* old) {
  if (ended_ || old == nullptr) return nullptr;
  const std::string canonical = ui::CanonicalWindowName(old->Form().Name());
  const common::RecordNavigator* navigator = old->Form().Navigator();
  const int row = navigator != nullptr ? navigator->currentRow : -1;
  const bool plotShown = old->PlotShown();
  const QPoint place = old->pos();
  const QSize size = old->size();
  // The old window keeps its row first, so that the new one reads it back from the workbook.
  if (!old->LetGoForReopen()) return nullptr;
  FormWindow* window = Build(canonical);
  if (window == nullptr) {
    old->close();
    return nullptr;
  }
  window->GoToRow(row);
  window->move(place);
  window->resize(size);
  // Shown before the old one closes, so that the program never finds itself without a window.
  window->show();
  if (plotShown) window->OpenPlot();
  old->close();
  return window;
}

void Shell::EndProgram() {
  if (ended_) return;
  ended_ = true;
  // "Salir" of one window ends them all: each of the others first keeps what its current row
  // holds, as the one pressed did, so nothing typed in another window is lost.
  for (FormWindow* window : Windows()) window->Form().End();
  for (FormWindow* window : Windows()) window->ShowWaitingReports();
  for (FormWindow* window : Windows()) window->hide();
  if (onEnded) onEnded();
}

void Shell::CloseAll() {
  if (ended_ || closingAll_) return;
  closingAll_ = true;
  options_.messageBoxes = false;
  for (FormWindow* window : Windows()) window->close();
  ended_ = true;
}

void Shell::KeepAll() {
  for (FormWindow* window : Windows()) {
    for (const common::Form::DataFile& file : window->Form().DataFiles()) {
      if (file.keep) file.keep();
    }
  }
}

void Shell::Closed(FormWindow* window) {
  for (auto it = windows_.begin(); it != windows_.end(); ++it) {
    if (it->second == window) {
      windows_.erase(it);
      break;
    }
  }
  std::erase_if(closing_, [](const QPointer<FormWindow>& gone) { return gone.isNull(); });
  closing_.emplace_back(window);
  window->deleteLater();
}

}  // namespace orvandel::app
