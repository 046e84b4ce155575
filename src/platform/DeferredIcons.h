// Icons read from their files the first time they are drawn, so that start-up does not read them.
#pragma once

#include <QIcon>

#include <functional>

namespace platform {

// An icon that is made with `make` the first time its pixmaps, sizes or painting are asked for; until then
// it counts as not null and has cost nothing.
QIcon deferredIcon(std::function<QIcon()> make);

// Makes the program's style the platform's own style with the menu bar's overflow icons deferred: every
// menu bar makes its overflow button at once, and reading that button's icon would load Qt's image
// plugins before the first window is shown. Once per process, before the first window is made.
void installDeferredIconStyle();

} // namespace platform
