#include "store/locations.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "store/ascii_case.h"

namespace orvandel::store {

namespace fs = std::filesystem;

namespace {

// The name of the entry of folder that matches part in some letter case: the exact spelling when
// it exists, else the first entry equal ignoring case, else empty.
std::string MatchInFolder(const fs::path& folder, const std::string& part) {
  std::error_code ec;
  if (fs::exists(folder / part, ec)) {
    // The file system may itself ignore case; take the name as it is stored when it can be read.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::string name = it->path().filename().string();
      if (name == part) return name;
    }
    return part;
  }
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (SameIgnoringCase(name, part)) return name;
  }
  return {};
}

}  // namespace

fs::path MapFixedLocation(const fs::path& dataDir, std::string_view fixedLocation) {
  std::string_view rest = fixedLocation;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    rest.remove_prefix(2);
  }
  // A network name ("\\server\share") lies outside any data folder.
  if (rest.size() >= 2 && (rest[0] == '\\' || rest[0] == '/') &&
      (rest[1] == '\\' || rest[1] == '/'))
    return {};

  std::vector<std::string> parts;
  std::string part;
  auto flush = [&]() -> bool {
    if (part.empty() || part == ".") {
      part.clear();
      return true;
    }
    if (part == ".." || part.find(':') != std::string::npos) return false;
    parts.push_back(part);
    part.clear();
    return true;
  };
  for (char c : rest) {
    if (c == '\0') return {};
    if (c == '\\' || c == '/') {
      if (!flush()) return {};
    } else {
      part.push_back(c);
    }
  }
  if (!flush() || parts.empty()) return {};

  fs::path mapped = dataDir;
  bool folderExists = true;
  for (const std::string& given : parts) {
    std::string name = folderExists ? MatchInFolder(mapped, given) : std::string();
    if (name.empty()) {
      name = given;
      folderExists = false;
    }
    mapped /= name;
    std::error_code ec;
    if (folderExists && !fs::is_directory(mapped, ec)) folderExists = false;
  }
  return mapped;
}

fs::path WorkbookFileFor(const fs::path& mapped) {
  if (!SameIgnoringCase(mapped.extension().string(), ".xls")) return mapped;
  fs::path wanted = mapped;
  wanted += "x";
  fs::path folder = mapped.parent_path();
  std::string name =
      MatchInFolder(folder.empty() ? fs::path(".") : folder, wanted.filename().string());
  return name.empty() ? wanted : folder / name;
}

fs::path DefaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "orvandel";
  std::string home;
  if (const char* env = std::getenv("HOME"); env != nullptr && env[0] != '\0') {
    home = env;
  } else if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    home = pw->pw_dir;
  }
  if (home.empty()) return fs::current_path() / "orvandel";
  return fs::path(home) / ".local" / "share" / "orvandel";
}

}  // namespace orvandel::store
