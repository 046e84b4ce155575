// The handler guard: no exception crosses into Qt's event loop.
#include "platform/Guard.h"

#include "platform/Dialogs.h"

#include <exception>

namespace platform {

void runGuarded(Dialogs& dialogs, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        dialogs.showEscapedError(escapedErrorText(QString::fromUtf8(e.what())));
    } catch (...) {
        dialogs.showEscapedError(escapedErrorText(QStringLiteral("Неизвестная ошибка")));
    }
}

} // namespace platform
