// The handler guard: no exception crosses into Qt's event loop.
#include "platform/Guard.h"

#include "platform/Dialogs.h"
#include "text/Errors.h"

#include <exception>

namespace platform {

void runGuarded(Dialogs& dialogs, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        dialogs.showEscapedError(escapedErrorText(text::errorText(e)));
    } catch (...) {
        dialogs.showEscapedError(escapedErrorText(QStringLiteral("Неизвестная ошибка")));
    }
}

} // namespace platform
