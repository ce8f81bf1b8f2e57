// Start-up of orvandel off screen: each run starts the program with a fresh data folder and has
// it draw Form1 into a picture and end, which is the time from process start to the first
// window shown (plus writing a small PNG). Reports the median and slowest of the runs and the
// largest peak resident memory. Usage: orv_app_startup_bench [runs] [program]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double seconds = 0;
  long peakKilobytes = 0;
  bool ok = false;
};

Run StartOnce(const std::string& program, const std::filesystem::path& folder) {
  const std::string data = (folder / "data").string();
  const std::string png = (folder / "form1.png").string();
  std::vector<std::string> words = {program, "--data-dir", data, "--screenshot", png};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  Run run;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKilobytes = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const std::string program = argc > 2 ? argv[2] : ORVANDEL_PROGRAM;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);

  char pattern[] = "/tmp/orvandel-startup-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path folder(pattern);

  StartOnce(program, folder);  // the first run fills the font and library caches
  std::vector<double> times;
  long peak = 0;
  for (int i = 0; i < runs; ++i) {
    std::filesystem::remove_all(folder / "data");
    const Run run = StartOnce(program, folder);
    if (!run.ok) {
      std::fprintf(stderr, "orvandel did not start cleanly\n");
      std::filesystem::remove_all(folder);
      return 1;
    }
    times.push_back(run.seconds);
    peak = std::max(peak, run.peakKilobytes);
  }
  std::filesystem::remove_all(folder);
  std::sort(times.begin(), times.end());
  std::printf("orvandel start-up to Form1 drawn, %d runs: median %.3f s, slowest %.3f s\n", runs,
              times[times.size() / 2], times.back());
  std::printf("peak resident memory: %.1f MB\n", static_cast<double>(peak) / 1024.0);
  return 0;
}
