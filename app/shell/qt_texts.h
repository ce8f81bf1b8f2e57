// Qt's own texts (the boxes' context menus, standard dialogs and buttons) in the desktop's
// language, from the Qt translations installed with the system.
#pragma once

#include <QLocale>
#include <QTranslator>
#include <memory>

namespace orvandel::app {

// Installs Qt's translation for the locale into the running application and returns it (it must
// live as long as the texts are used); nullptr when the system has none for that language, and
// Qt keeps its English texts.
std::unique_ptr<QTranslator> InstallQtTexts(const QLocale& locale);

}  // namespace orvandel::app
