// The program's style: the platform's own, with what it draws at start made no dearer than it must be.
#pragma once

namespace platform {

// Makes the program's style the platform's own style with two savings at start that change nothing on
// screen. The menu bar's overflow icons are deferred: every menu bar makes its overflow button at once,
// and reading that button's icon would load Qt's image plugins before the first window is shown. A button
// that has the focus while the focus is not shown (no key has moved it yet) is drawn from the same cached
// picture as the others: Fusion draws it alike but caches it apart. Once per process, before the first
// window is made.
void installProgramStyle();

} // namespace platform
