// Where a picture box's figure comes from. A figure is named as the windows name it
// ("Ctrape1.wmf", "C:\programas\figuras\Cauces.wmf"); when the file it maps to in the data
// folder exists and converts, its drawing is shown, otherwise the shell's own illustration of that
// figure. Conversions run once per file version and are kept.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class QSvgRenderer;

namespace orvandel::app {

// The shell's own drawings, one for each figure the windows show.
enum class Illustration : std::uint8_t {
  None,
  Trapezoid,
  Triangle,
  Rectangle,
  TrapezoidFloodPlain,
  TriangleFloodPlain,
  RectangleFloodPlain,
  PipeLow,   // depth up to 0.3 D
  PipeHalf,  // depth up to 0.5 D
  PipeHigh,  // depth above 0.5 D
  NaturalSection,
  CompositeSection,
  CompositeNoFloodPlain,  // flood-plain width equal to the bank-full width
  LongitudinalProfile,
  Emblem,
};

// The illustration for a figure name: its file name, without folders or extension, in any case.
Illustration IllustrationFor(std::string_view figureName);

// How the metafile converter is run: a child process with an argument list, in a scratch folder,
// with the C locale, a time limit and limits on what it reads and writes.
struct ConverterOptions {
  QString program = QStringLiteral("wmf2svg");
  int timeout_ms = 5000;
  std::int64_t maxFileBytes = 16 << 20;  // figures are a few kilobytes
  std::int64_t maxSvgBytes = 64 << 20;
};

// The SVG of a metafile as UTF-8 with no links to other files, or empty when the converter is
// missing, fails, takes too long or writes too much.
QByteArray ConvertMetafile(const std::filesystem::path& file, const ConverterOptions& options);

struct FigureSource {
  std::shared_ptr<QSvgRenderer> drawing;  // the file's own drawing, or null
  Illustration illustration = Illustration::None;
  // Where the picture comes from, for the picture's tool tip: the file shown, or "Esquema
  // propio del programa" for the shell's own drawing.
  QString note;
};

class FigureLibrary {
 public:
  explicit FigureLibrary(std::filesystem::path dataDir, ConverterOptions options = {});
  ~FigureLibrary();
  FigureLibrary(const FigureLibrary&) = delete;
  FigureLibrary& operator=(const FigureLibrary&) = delete;

  const std::filesystem::path& DataDir() const { return dataDir_; }

  // Never fails: a missing, unreadable or broken file gives the illustration.
  FigureSource Find(std::string_view figureName);

  // How many times the converter has run, so that the cache can be seen working.
  int Conversions() const { return conversions_; }

 private:
  struct Entry {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    std::shared_ptr<QSvgRenderer> drawing;
  };

  std::shared_ptr<QSvgRenderer> Drawing(const std::filesystem::path& file);

  std::filesystem::path dataDir_;
  ConverterOptions options_;
  std::map<std::filesystem::path, Entry> cache_;
  int conversions_ = 0;
};

}  // namespace orvandel::app
