#include "store/locations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/store/store_test_support.h"

namespace orvandel::store {
namespace {

namespace fs = std::filesystem;

TEST(MapFixedLocation, MatchesEachExistingPartIgnoringCase) {
  TempFolder dir;
  fs::create_directories(dir.path() / "programas" / "FIGURAS");
  std::ofstream(dir.path() / "programas" / "FIGURAS" / "cauces.WMF") << "x";
  std::ofstream(dir.path() / "Rios.xls") << "x";

  struct Case {
    const char* name;
    const char* location;
    fs::path expected;
  };
  const Case cases[] = {
      {"drive dropped, every part matched", "C:\\Programas\\Figuras\\Cauces.wmf",
       dir.path() / "programas" / "FIGURAS" / "cauces.WMF"},
      {"bare name in the data folder", "rios.xls", dir.path() / "Rios.xls"},
      {"missing parts keep their letters", "C:\\Quenvaro\\Quenvaro.xls",
       dir.path() / "Quenvaro" / "Quenvaro.xls"},
      {"missing file in an existing folder", "c:\\PROGRAMAS\\figuras\\Nuevo.wmf",
       dir.path() / "programas" / "FIGURAS" / "Nuevo.wmf"},
      {"forward slashes too", "programas/figuras/CAUCES.wmf",
       dir.path() / "programas" / "FIGURAS" / "cauces.WMF"},
      {"parent folder refused", "C:\\Programas\\..\\..\\etc\\passwd", fs::path()},
      {"second drive refused", "C:\\D:\\x.xls", fs::path()},
      {"network name refused", "\\\\server\\share\\x.xls", fs::path()},
      {"empty location", "", fs::path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MapFixedLocation(dir.path(), c.location), c.expected);
  }
}

TEST(WorkbookFileFor, LegacyNameStandsForTheWorkbookBesideIt) {
  TempFolder dir;
  EXPECT_EQ(WorkbookFileFor(dir.path() / "rios.xls"), dir.path() / "rios.xlsx");
  std::ofstream(dir.path() / "RIOS.XLSX") << "x";
  EXPECT_EQ(WorkbookFileFor(dir.path() / "rios.xls"), dir.path() / "RIOS.XLSX");
  EXPECT_EQ(WorkbookFileFor(dir.path() / "otro.xlsx"), dir.path() / "otro.xlsx");
}

TEST(DefaultDataFolder, FollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(DefaultDataFolder(), fs::path("/tmp/xdg-test/orvandel"));
  setenv("XDG_DATA_HOME", "relative", 1);
  EXPECT_EQ(DefaultDataFolder().filename(), "orvandel");
  EXPECT_NE(DefaultDataFolder(), fs::path("relative/orvandel"));
  if (old) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace orvandel::store
