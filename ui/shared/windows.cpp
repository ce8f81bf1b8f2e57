#include "ui/shared/windows.h"

#include <cctype>
#include <system_error>

#include "ui/form1/form1.h"
#include "ui/form1/form1_texts.h"
#include "ui/form3/form3.h"
#include "ui/form3/form3_texts.h"
#include "ui/form5/form5.h"
#include "ui/form5/form5_texts.h"
#include "ui/profile_window/profile_window.h"
#include "ui/profile_window/profile_window_texts.h"
#include "ui/shared/window_base.h"

namespace orvandel::ui {

namespace {

using Factory = std::unique_ptr<common::Form> (*)(const WindowOptions&);

struct WindowEntry {
  std::string_view name;
  std::string_view title;    // the caption the window is built with
  std::string_view purpose;  // what the window is for, in a few words
  Factory create;            // nullptr while the window is not built
};

// The windows of the suite in menu order; each window joins here with its factory.
constexpr WindowEntry kWindows[] = {
    {"Form1", form1::kFormCaption, form1::kPurpose,
     [](const WindowOptions&) -> std::unique_ptr<common::Form> {
       return std::make_unique<Form1>();
     }},
    {"Form5", form5::kFormCaption, form5::kPurpose,
     [](const WindowOptions& options) -> std::unique_ptr<common::Form> {
       return std::make_unique<Form5>(options.dataDir);
     }},
    {"Form2", profile_window::kForm2Title, profile_window::kForm2Purpose,
     [](const WindowOptions& options) -> std::unique_ptr<common::Form> {
       return std::make_unique<Form2>(options.dataDir);
     }},
    {"Form4", profile_window::kForm4Title, profile_window::kForm4Purpose,
     [](const WindowOptions& options) -> std::unique_ptr<common::Form> {
       return std::make_unique<Form4>(options.dataDir);
     }},
    {"Form3", form3::kFormCaption, form3::kPurpose,
     [](const WindowOptions& options) -> std::unique_ptr<common::Form> {
       return std::make_unique<Form3>(options.dataDir);
     }},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

const WindowEntry* Entry(std::string_view name) {
  for (const WindowEntry& entry : kWindows) {
    if (SameIgnoringCase(entry.name, name)) return &entry;
  }
  return nullptr;
}

}  // namespace

std::string CanonicalWindowName(std::string_view name) {
  const WindowEntry* entry = Entry(name);
  return entry == nullptr ? "" : std::string(entry->name);
}

std::unique_ptr<common::Form> CreateWindow(std::string_view name, const WindowOptions& options) {
  const WindowEntry* entry = Entry(name);
  if (entry == nullptr || entry->create == nullptr) return nullptr;
  std::unique_ptr<common::Form> form = entry->create(options);
  if (auto* window = dynamic_cast<WindowBase*>(form.get())) window->SetDataFolder(options.dataDir);
  return form;
}

std::string WindowTitle(std::string_view name) {
  const WindowEntry* entry = Entry(name);
  return entry == nullptr ? "" : std::string(entry->title);
}

std::string WindowPurpose(std::string_view name) {
  const WindowEntry* entry = Entry(name);
  return entry == nullptr ? "" : std::string(entry->purpose);
}

bool WindowAvailable(std::string_view canonicalName) {
  const WindowEntry* entry = Entry(canonicalName);
  return entry != nullptr && entry->create != nullptr;
}

std::vector<std::string> AvailableWindows() {
  std::vector<std::string> names;
  for (const WindowEntry& entry : kWindows) {
    if (entry.create != nullptr) names.emplace_back(entry.name);
  }
  return names;
}

bool DataFolderUsable(const std::filesystem::path& dataDir) {
  namespace fs = std::filesystem;
  // The nearest part of the path that exists decides: a folder to create the rest in, or not.
  for (fs::path part = dataDir; !part.empty(); part = part.parent_path()) {
    std::error_code ec;
    const fs::file_status status = fs::status(part, ec);
    if (status.type() == fs::file_type::not_found) {
      if (part == part.parent_path()) return true;
      continue;
    }
    // A part that cannot be looked at is left for the workbook's opening to report.
    return ec || fs::is_directory(status);
  }
  return true;
}

}  // namespace orvandel::ui
