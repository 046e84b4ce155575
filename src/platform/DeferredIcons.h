// Icons read from their files the first time they are drawn, so that start-up does not read them.
#pragma once

#include <QIcon>

#include <functional>

namespace platform {

// An icon that is made with `make` the first time its pixmaps, sizes or painting are asked for; until then
// it counts as not null and has cost nothing.
QIcon deferredIcon(std::function<QIcon()> make);

} // namespace platform
