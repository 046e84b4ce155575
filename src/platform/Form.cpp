// Form: the base of every window, with the program's window conventions.
#include "platform/Form.h"

namespace platform {

Form::Form(Dialogs& dialogs, const char* name, const QString& caption, QSize size) : m_dialogs(dialogs) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(size);
}

void Form::Show() {
    show();
    raise();
    activateWindow();
}

} // namespace platform
