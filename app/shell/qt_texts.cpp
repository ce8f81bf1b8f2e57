#include "app/shell/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace orvandel::app {

std::unique_ptr<QTranslator> InstallQtTexts(const QLocale& locale) {
  auto texts = std::make_unique<QTranslator>();
  if (!texts->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return nullptr;
  }
  QCoreApplication::installTranslator(texts.get());
  return texts;
}

}  // namespace orvandel::app
