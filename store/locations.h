// The windows name their workbooks and figures by fixed locations ("C:\Programas\Datos\Rios.xls",
// "rios.xls", "C:\programas\figuras\Cauces.wmf"). They all map onto one data folder: the drive is
// dropped, backslashes separate folders, every part is matched case-insensitively against what
// exists, and a bare name lies in the data folder itself.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvandel::store {

// The file a fixed location stands for inside dataDir. Each part that exists in some letter case
// is taken as it exists; parts that do not exist keep the letters given. A location that would
// leave the data folder (a ".." part, a second drive, a network name "\\server\share") maps to an
// empty path.
std::filesystem::path MapFixedLocation(const std::filesystem::path& dataDir,
                                       std::string_view fixedLocation);

// The workbook file actually used for a mapped location: a legacy ".xls" name stands for the
// ".xlsx" of the same name beside it (matched case-insensitively when it exists, else the ".xls"
// name with "x" appended); any other name stands for itself.
std::filesystem::path WorkbookFileFor(const std::filesystem::path& mapped);

// The per-user data folder used when none is chosen: $XDG_DATA_HOME/orvandel, or
// ~/.local/share/orvandel.
std::filesystem::path DefaultDataFolder();

// The header of a sample sheet as the window that binds the sheet declares it.
struct SampleSheetHeader {
  std::string sheet;                 // the sheet's name: "Zorbito"
  std::vector<std::string> columns;  // its columns in order, a period written "#"
};

// Creates the data folder if needed and writes the bundled sample workbooks that are missing;
// never overwrites a file. A sample sheet takes its header from `declared`; the natural-channel
// sheet "Zorbito", the reach sheets "Persecc" and "Percanal" and the scour sheet "secciones " have
// no header of their own and are left out unless declared (their workbook too, when no other sheet
// of it is written). Returns false when the folder cannot be created.
bool SeedDataFolder(const std::filesystem::path& dataDir,
                    const std::vector<SampleSheetHeader>& declared = {});

// The files the suite's workbooks have in the data folder (the per-user folder for the empty
// path): each sample workbook's fixed location as mapped, and its ".xlsx" beside a legacy name.
// Files that do not exist yet are listed too.
std::vector<std::filesystem::path> SuiteWorkbookFiles(const std::filesystem::path& dataDir);

}  // namespace orvandel::store
