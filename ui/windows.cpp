#include "ui/windows.h"

#include <array>
#include <cctype>

#include "ui/form1.h"
#include "ui/form5.h"

namespace orvandel::ui {

namespace {

constexpr std::array<std::string_view, 5> kWindowNames = {"Form1", "Form5", "Form2", "Form4",
                                                          "Form3"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

std::string CanonicalWindowName(std::string_view name) {
  for (std::string_view known : kWindowNames) {
    if (SameIgnoringCase(known, name)) return std::string(known);
  }
  return "";
}

std::unique_ptr<common::Form> CreateWindow(std::string_view name, const WindowOptions& options) {
  const std::string canonical = CanonicalWindowName(name);
  (void)options;
  // Each window joins here once it is built.
  if (canonical == "Form1") return std::make_unique<Form1>();
  if (canonical == "Form5") return std::make_unique<Form5>(options.dataDir);
  return nullptr;
}

bool WindowAvailable(std::string_view canonicalName) {
  return CreateWindow(canonicalName, WindowOptions{}) != nullptr;
}

std::vector<std::string> AvailableWindows() {
  std::vector<std::string> names;
  for (std::string_view known : kWindowNames) {
    if (WindowAvailable(known)) names.emplace_back(known);
  }
  return names;
}

}  // namespace orvandel::ui
