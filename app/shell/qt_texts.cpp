#include "app/shell/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <array>
#include <cstring>

namespace orvandel::app {

namespace {

// Texts of Qt's file dialogs that Debian's Spanish translation of Qt leaves in English: the
// kinds of entry in the type column of a dialog's file list.
struct MissingText {
  const char* context;
  const char* source;
  const char* spanish;
};
constexpr std::array<MissingText, 6> kMissingSpanish = {{
    {"QAbstractFileIconProvider", "Folder", "Carpeta"},
    {"QAbstractFileIconProvider", "File Folder", "Carpeta de archivos"},
    {"QAbstractFileIconProvider", "Drive", "Unidad"},
    {"QAbstractFileIconProvider", "Alias", "Alias"},
    {"QAbstractFileIconProvider", "Shortcut", "Acceso directo"},
    {"QAbstractFileIconProvider", "Unknown", "Desconocido"},
}};

// Qt's translation for the desktop's language, completed in Spanish where it has gaps.
class QtTexts : public QTranslator {
 public:
  explicit QtTexts(bool spanish) : spanish_(spanish) {}

  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    QString text = QTranslator::translate(context, sourceText, disambiguation, n);
    if (!text.isEmpty() || !spanish_ || context == nullptr || sourceText == nullptr) return text;
    for (const MissingText& missing : kMissingSpanish) {
      if (std::strcmp(context, missing.context) == 0 &&
          std::strcmp(sourceText, missing.source) == 0)
        return QString::fromUtf8(missing.spanish);
    }
    return text;
  }

 private:
  bool spanish_;
};

}  // namespace

std::unique_ptr<QTranslator> InstallQtTexts(const QLocale& locale) {
  auto texts = std::make_unique<QtTexts>(locale.language() == QLocale::Spanish);
  if (!texts->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return nullptr;
  }
  QCoreApplication::installTranslator(texts.get());
  return texts;
}

bool IsPlatformChatter(QtMsgType type, const char* category, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) return false;
  if (category != nullptr && std::strncmp(category, "qt.qpa.", 7) == 0) return true;
  return text.startsWith(QLatin1String("QStandardPaths: ")) ||
         text.contains(QLatin1String("propagateSizeHints"));
}

void SilencePlatformChatter() {
  static QtMessageHandler forward = nullptr;
  forward = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (IsPlatformChatter(type, context.category, text)) return;
        if (forward != nullptr) forward(type, context, text);
      });
}

}  // namespace orvandel::app
