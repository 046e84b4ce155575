// Tests of the display check made before Qt starts its platform.
#include "platform/Display.h"

#include <QProcessEnvironment>

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <vector>

// Runs a table of command lines and environments through platform::missingDisplay() and compares
// the reason it gives with the expected one. The rows fix the order of precedence: a platform
// argument wins over QT_QPA_PLATFORM, and with neither, a single display variable is enough. In a
// list of platforms one usable entry suffices.
TEST(MissingDisplay, NamesWhatThePlatformLacks) {
    const struct {
        const char* name;
        std::vector<const char*> args;
        // A variable not listed here is unset for the case.
        std::vector<std::pair<const char*, const char*>> env;
        QString reason; // empty: the platform can start
    } cases[] = {
        {"XcbWithoutDisplay",
         {},
         {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-1"}},
         QStringLiteral("не задана переменная DISPLAY (платформа «xcb»)")},
        {"XcbWithDisplay", {}, {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":0"}}, {}},
        {"XcbWithDisplayArgument", {"-display", ":0"}, {{"QT_QPA_PLATFORM", "xcb"}}, {}},
        {"WaylandWithoutDisplay",
         {},
         {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}},
         QStringLiteral("не задана переменная WAYLAND_DISPLAY (платформа «wayland»)")},
        {"ListWithOneUsable", {}, {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}, {}},
        {"Offscreen", {}, {{"QT_QPA_PLATFORM", "offscreen"}}, {}},
        {"MinimalWithOptions", {}, {{"QT_QPA_PLATFORM", "minimal:enable_fonts"}}, {}},
        {"ArgumentBeforeTheVariable", {"-platform", "offscreen"}, {{"QT_QPA_PLATFORM", "xcb"}}, {}},
        {"DoubleDashArgument",
         {"--platform", "xcb"},
         {{"QT_QPA_PLATFORM", "offscreen"}},
         QStringLiteral("не задана переменная DISPLAY (платформа «xcb»)")},
        {"DefaultWithoutAny", {}, {}, QStringLiteral("не заданы переменные DISPLAY и WAYLAND_DISPLAY")},
        {"DefaultWithWayland", {}, {{"WAYLAND_DISPLAY", "wayland-0"}}, {}},
    };
    for (const auto& c : cases) {
        // The program's name comes first, as in main(), so the case's arguments start at index 1.
        std::vector<const char*> argv{"zarn"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // Starts empty and inherits nothing, so the display the tests themselves run on cannot
        // change a result.
        QProcessEnvironment env;
        for (const auto& [name, value] : c.env)
            env.insert(QString::fromUtf8(name), QString::fromUtf8(value));
        const auto reason = platform::missingDisplay(static_cast<int>(argv.size()), argv.data(), env);
        // No reason becomes an empty string, to match the empty reason in the table. In
        // "ListWithOneUsable" wayland lacks its variable, but xcb finds DISPLAY, so the result is
        // empty.
        EXPECT_EQ(reason.value_or(QString()), c.reason) << c.name;
    }
}
