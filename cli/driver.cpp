#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/script.h"
#include "common/number.h"
#include "ui/windows.h"

namespace orvandel::cli {
namespace {

constexpr std::string_view kUsage = "usage: orvandel-cli [--data-dir DIR] WINDOW [SCRIPT]";

struct Arguments {
  std::string dataDir;
  std::vector<std::string> positional;
};

// Returns false, after saying why, when the command line cannot be used.
bool ParseArguments(int argc, const char* const* argv, Arguments& args, std::ostream& err) {
  constexpr std::string_view dataDirOption = "--data-dir";
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg == dataDirOption) {
      if (k + 1 >= argc) {
        err << "orvandel-cli: --data-dir needs a folder\n" << kUsage << '\n';
        return false;
      }
      args.dataDir = argv[++k];
    } else if (arg.starts_with("--data-dir=")) {
      args.dataDir = arg.substr(dataDirOption.size() + 1);
    } else if (arg.size() > 1 && arg.front() == '-') {
      err << "orvandel-cli: unknown option \"" << arg << "\"\n" << kUsage << '\n';
      return false;
    } else {
      args.positional.emplace_back(arg);
    }
  }
  if (args.positional.empty() || args.positional.size() > 2) {
    err << kUsage << '\n';
    return false;
  }
  return true;
}

int Run(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::string& requested = args.positional[0];
  const std::string window = ui::CanonicalWindowName(requested);
  if (window.empty()) {
    err << "orvandel-cli: unknown window \"" << requested << "\" (Form1 to Form5)\n";
    return exitUsage;
  }
  std::ifstream file;
  std::istream* script = &in;
  if (args.positional.size() == 2) {
    // A folder opens like a file but yields no line: it is refused, not run as an empty script.
    std::error_code ignored;
    if (!std::filesystem::is_directory(args.positional[1], ignored)) file.open(args.positional[1]);
    if (!file.is_open()) {
      err << "orvandel-cli: cannot read the script \"" << args.positional[1] << "\"\n";
      return exitUsage;
    }
    script = &file;
  }
  std::unique_ptr<common::Form> form = ui::CreateWindow(window, ui::WindowOptions{args.dataDir});
  if (form == nullptr) {
    err << "orvandel-cli: the window " << window << " is not available yet\n";
    return exitUsage;
  }
  common::SetDecimalSeparator(common::DecimalSeparatorFromEnvironment());
  form->onStoreError = [&err](const std::string& text) { err << "orvandel-cli: " << text << '\n'; };
  form->Load();
  if (form->Ended()) return exitOk;
  return RunScript(*form, *script, out, err);
}

}  // namespace

int Main(int argc, const char* const* argv, std::istream& in, std::ostream& out,
         std::ostream& err) {
  Arguments args;
  if (!ParseArguments(argc, argv, args, err)) return exitUsage;
  try {
    return Run(args, in, out, err);
  } catch (const std::exception& e) {
    err << "orvandel-cli: internal error: " << e.what() << '\n';
    return exitInternal;
  }
}

}  // namespace orvandel::cli
