#include "app/figures/figure_library.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <utility>

#include "app/figures/svg_text.h"
#include "store/locations.h"

namespace orvandel::app {

namespace fs = std::filesystem;

namespace {

struct NamedIllustration {
  std::string_view stem;
  Illustration illustration;
};

constexpr std::array<NamedIllustration, 14> illustrationsByStem = {{
    {"ctrape1", Illustration::Trapezoid},
    {"ctrian1", Illustration::Triangle},
    {"crectg1", Illustration::Rectangle},
    {"ctrapez", Illustration::TrapezoidFloodPlain},
    {"ctrian", Illustration::TriangleFloodPlain},
    {"crectg", Illustration::RectangleFloodPlain},
    {"circulo", Illustration::PipeLow},
    {"circulo2", Illustration::PipeHalf},
    {"circulo3", Illustration::PipeHigh},
    {"cauces1", Illustration::NaturalSection},
    {"cauces", Illustration::CompositeSection},
    {"cauces2", Illustration::CompositeNoFloodPlain},
    {"perfiles", Illustration::LongitudinalProfile},
    {"summer", Illustration::Emblem},
}};

std::string LowerStem(std::string_view figureName) {
  const std::size_t slash = figureName.find_last_of("\\/");
  if (slash != std::string_view::npos) figureName.remove_prefix(slash + 1);
  const std::size_t dot = figureName.find_last_of('.');
  if (dot != std::string_view::npos) figureName = figureName.substr(0, dot);
  std::string stem;
  for (char c : figureName)
    stem.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return stem;
}

QString FromPath(const fs::path& path) {
  return QString::fromStdString(path.string());
}

}  // namespace

Illustration IllustrationFor(std::string_view figureName) {
  const std::string stem = LowerStem(figureName);
  for (const NamedIllustration& named : illustrationsByStem) {
    if (named.stem == stem) return named.illustration;
  }
  return Illustration::None;
}

QByteArray ConvertMetafile(const fs::path& file, const ConverterOptions& options) {
  // The converter writes any bitmap of the metafile beside its output unless told to inline
  // it; the scratch folder keeps whatever it writes away from the user's folders.
  QTemporaryDir scratch;
  if (!scratch.isValid()) return {};
  QProcess converter;
  converter.setWorkingDirectory(scratch.path());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  converter.setProcessEnvironment(environment);
  converter.setStandardErrorFile(QProcess::nullDevice());
  converter.setStandardInputFile(QProcess::nullDevice());
  // An absolute path: a file name can never be taken for an option.
  const QString path = FromPath(fs::absolute(file));
  converter.start(options.program, {QStringLiteral("--inline"), path});

  QDeadlineTimer deadline(options.timeout_ms);
  QByteArray svg;
  bool ok = converter.waitForStarted(options.timeout_ms);
  while (ok && converter.state() != QProcess::NotRunning) {
    if (deadline.hasExpired()) {
      ok = false;
      break;
    }
    const int remaining_ms = static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
    // No more output means the converter is ending, or hangs until the time is up.
    if (!converter.waitForReadyRead(remaining_ms)) converter.waitForFinished(remaining_ms);
    svg += converter.readAllStandardOutput();
    if (svg.size() > options.maxSvgBytes) ok = false;
  }
  if (converter.state() != QProcess::NotRunning) {
    converter.kill();
    converter.waitForFinished(1000);
  }
  if (!ok) return {};
  svg += converter.readAllStandardOutput();
  if (converter.exitStatus() != QProcess::NormalExit || converter.exitCode() != 0) return {};
  if (svg.isEmpty() || svg.size() > options.maxSvgBytes) return {};
  return WithoutOutsideReferences(SvgAsUtf8(svg));
}

FigureLibrary::FigureLibrary(fs::path dataDir, ConverterOptions options)
    : dataDir_(std::move(dataDir)), options_(std::move(options)) {}

FigureLibrary::~FigureLibrary() = default;

FigureSource FigureLibrary::Find(std::string_view figureName) {
  FigureSource source;
  source.illustration = IllustrationFor(figureName);
  if (figureName.empty()) return source;
  const fs::path file = store::MapFixedLocation(dataDir_, figureName);
  std::error_code ec;
  source.note = QStringLiteral("Esquema propio del programa");
  if (file.empty() || !fs::exists(file, ec)) return source;
  source.drawing = Drawing(file);
  if (source.drawing) source.note = FromPath(file);
  return source;
}

std::shared_ptr<QSvgRenderer> FigureLibrary::Drawing(const fs::path& file) {
  std::error_code ec;
  // Only a plain file of a sensible size is handed to the converter: not a folder, a device or
  // a pipe that would never end.
  if (!fs::is_regular_file(file, ec)) return nullptr;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size == 0 || size > static_cast<std::uintmax_t>(options_.maxFileBytes)) return nullptr;
  const fs::file_time_type time = fs::last_write_time(file, ec);
  if (ec) return nullptr;

  auto cached = cache_.find(file);
  if (cached != cache_.end() && cached->second.time == time && cached->second.size == size) {
    return cached->second.drawing;
  }
  ++conversions_;
  std::shared_ptr<QSvgRenderer> drawing;
  const QByteArray svg = ConvertMetafile(file, options_);
  if (!svg.isEmpty()) {
    auto renderer = std::make_shared<QSvgRenderer>(svg);
    if (renderer->isValid() && !renderer->viewBoxF().isEmpty()) drawing = std::move(renderer);
  }
  // A failure is kept too, so that a broken file is not converted again until it changes.
  cache_[file] = Entry{time, size, drawing};
  return drawing;
}

}  // namespace orvandel::app
