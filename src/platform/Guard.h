// The handler guard: no exception crosses into Qt's event loop.
#pragma once

#include <functional>

namespace platform {

class Dialogs;

// Runs `handler`; an exception that escapes it ends it there and is shown in the escaped-error box.
void runGuarded(Dialogs& dialogs, const std::function<void()>& handler);

} // namespace platform
