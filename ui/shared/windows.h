// The windows of the suite by name, for the desktop shell and the headless driver.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/form_model/form.h"

namespace orvandel::ui {

struct WindowOptions {
  // The data folder onto which the windows' fixed workbook and figure locations are mapped.
  std::filesystem::path dataDir;
};

// The canonical name ("Form1" ... "Form5") of a window name typed in any letter case, or "" when
// it names no window of the suite.
std::string CanonicalWindowName(std::string_view name);

// The caption the named window is built with, known without building it (the menu of windows
// names every window at start-up); "" for a name that is no window of the suite.
std::string WindowTitle(std::string_view name);

// What the named window is for, in a few Spanish words, for the menu that opens it; "" for a
// name that is no window of the suite.
std::string WindowPurpose(std::string_view name);

// True when the named window is built; the suite names five.
bool WindowAvailable(std::string_view canonicalName);

// A new window, not yet loaded; nullptr for a name that is not available.
std::unique_ptr<common::Form> CreateWindow(std::string_view name, const WindowOptions& options);

// The available windows, in menu order.
std::vector<std::string> AvailableWindows();

// False when `dataDir` names a file that is no folder, or lies under one, so that no workbook
// could ever be found or kept there; true for a folder, for a folder still to be created and
// for the empty path (the per-user folder).
bool DataFolderUsable(const std::filesystem::path& dataDir);

}  // namespace orvandel::ui
