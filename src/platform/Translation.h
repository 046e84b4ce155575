// Qt's own texts in the program's language: message box buttons, file dialogs, the fields' context menus.
#pragma once

#include <QString>

namespace platform {

// Installs Qt's translation of its own texts into `language` (e.g. "ru") from Qt's translations folder,
// whatever the desktop's language; once per process, later calls only report. Returns false when Qt has
// no such translation installed, and Qt's texts then stay in English.
bool installQtTranslation(const QString& language);

} // namespace platform
