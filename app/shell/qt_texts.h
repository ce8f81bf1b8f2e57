// Qt's own texts (the boxes' context menus, standard dialogs and buttons) in the desktop's
// language, from the Qt translations installed with the system; and Qt's English notes about
// the platform kept off the engineer's terminal.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <QtGlobal>
#include <memory>

namespace orvandel::app {

// Installs Qt's translation for the locale into the running application and returns it (it must
// live as long as the texts are used); nullptr when the system has none for that language, and
// Qt keeps its English texts.
// In Spanish, the few file-dialog texts the system's translation lacks ("Folder") are given too.
std::unique_ptr<QTranslator> InstallQtTexts(const QLocale& locale);

// Whether a message of Qt is chatter about the platform that tells the engineer nothing
// ("XDG_RUNTIME_DIR not set", "propagateSizeHints", the window system plugin's notes): debug,
// info and warnings only; critical and fatal messages always pass.
bool IsPlatformChatter(QtMsgType type, const char* category, const QString& text);
// Keeps such messages from reaching standard error; every other message goes on as before.
void SilencePlatformChatter();

}  // namespace orvandel::app
