// The graphical display: whether the platform the program will start on has one, before Qt tries it.
#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace platform {

// Why the Qt platform chosen by the command line (-platform) or QT_QPA_PLATFORM has no display to open,
// in Russian; nothing when it has one or needs none (offscreen, minimal, vnc, ...). xcb needs DISPLAY
// (or -display), wayland needs WAYLAND_DISPLAY or the default socket in XDG_RUNTIME_DIR; with no platform
// named, either display will do.
std::optional<QString> missingDisplay(int argc, const char* const* argv, const QProcessEnvironment& env);

// The first line of the program's message when it cannot start for want of a display.
inline const QString noDisplayOpening = QStringLiteral("Нет графического дисплея: ");

// While alive, holds back Qt's messages; a fatal one (the platform failed to start) is replaced by the one
// Russian line "Нет графического дисплея: …" on standard error and the process ends with exit code 1.
// When it ends without a fault, the messages held back are passed on.
class DisplayStartGuard {
public:
    explicit DisplayStartGuard(QString platformName);
    ~DisplayStartGuard();
    DisplayStartGuard(const DisplayStartGuard&) = delete;
    DisplayStartGuard& operator=(const DisplayStartGuard&) = delete;
};

// Writes the no-display line with `reason` to standard error.
void reportNoDisplay(const QString& reason);

} // namespace platform
