// The orvandel-cli program run on one window of a data folder, as a regression script would run
// it, and the dumps it prints.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace orvandel::ui {

struct DriverRun {
  int status = -1;
  std::vector<std::string> dumps;    // every other line: dumps, and messages on standard error
  std::vector<std::string> notices;  // the "aviso:" lines, kept apart
};

// Runs the program on `window` under the C locale (a period shown as the decimal separator).
// Runs at the same time on one data folder give their scripts names of their own.
inline DriverRun RunDriver(const std::filesystem::path& dataDir, const std::string& window,
                           const std::string& script,
                           const std::string& scriptName = "script.txt") {
  const std::filesystem::path scriptFile = dataDir / scriptName;
  std::ofstream(scriptFile) << script;
  const std::string command = "LC_ALL=C '" + std::string(ORV_CLI_PROGRAM) + "' --data-dir '" +
                              dataDir.string() + "' " + window + " '" + scriptFile.string() +
                              "' 2>&1";
  DriverRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    (line.starts_with("aviso:") ? run.notices : run.dumps).push_back(line);
  return run;
}

// The dump shows the box or caption with exactly this text.
inline void ExpectShows(const std::string& dump,
                        const std::vector<std::pair<std::string, std::string>>& texts) {
  for (const auto& [name, text] : texts) {
    EXPECT_NE(dump.find("\"" + name + "\":\"" + text + "\""), std::string::npos)
        << name << " should show " << text;
  }
}

}  // namespace orvandel::ui
