#pragma once

#include <QTranslator>
#include <memory>

namespace cardinex::gui {

// Qt's own translations (the file dialogs, the folder picker, the buttons of message boxes) for
// the language of the default locale, which is the system's unless a program sets another,
// installed into the running application for as long as the result lives. Nothing is installed
// when Qt has no catalogue for that language. The dialog's own texts are Russian whatever the
// language: they are not translated.
std::unique_ptr<QTranslator> InstallQtTranslations();

}  // namespace cardinex::gui
