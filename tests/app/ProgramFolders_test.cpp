// Tests of the program folders: the user's data folder by the XDG rules, never under the filesystem root.
#include "app/ProgramFolders.h"

#include <QProcessEnvironment>

#include "support/Printers.h"

#include <gtest/gtest.h>

// Runs setUserDataFolder over a table of XDG_DATA_HOME and HOME values and checks the folder and
// the problem text it leaves behind. An empty or relative XDG_DATA_HOME falls back to HOME: "data"
// with "/home/u" gives "/home/u/.local/share/zarn".
TEST(ProgramFolders, UserDataFolderFollowsTheXdgRules) {
    const struct {
        const char* name;
        const char* xdgDataHome; // nullptr: unset
        const char* home;        // nullptr: unset
        QString folder;
        // Each row expects either a folder or a problem, with the other one empty.
        QString problem;
    } cases[] = {
        {"XdgDataHome", "/data/u", "/home/u", QStringLiteral("/data/u/zarn"), {}},
        {"Home", nullptr, "/home/u", QStringLiteral("/home/u/.local/share/zarn"), {}},
        {"EmptyXdgDataHome", "", "/home/u/", QStringLiteral("/home/u/.local/share/zarn"), {}},
        {"RelativeXdgDataHomeIsIgnored", "data", "/home/u", QStringLiteral("/home/u/.local/share/zarn"), {}},
        {"NeitherSet", nullptr, nullptr, {}, QStringLiteral("не задана домашняя папка пользователя (HOME)")},
        {"EmptyHome", nullptr, "", {}, QStringLiteral("не задана домашняя папка пользователя (HOME)")},
        {"RelativeBoth",
         "data",
         "home/u",
         {},
         QStringLiteral("домашняя папка пользователя (HOME) задана не полным путём")},
        {"HomeIsTheRoot",
         nullptr,
         "/",
         {},
         QStringLiteral("домашней папкой пользователя (HOME) задан корень файловой системы")},
    };
    for (const auto& c : cases) {
        // Starts empty for each row, so neither the machine's own variables nor the previous row's
        // can affect the result.
        QProcessEnvironment env;
        // Tests the pointer, not the text: "" is still inserted, as a variable that is set but
        // empty.
        if (c.xdgDataHome)
            env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromUtf8(c.xdgDataHome));
        if (c.home)
            env.insert(QStringLiteral("HOME"), QString::fromUtf8(c.home));
        ProgramFolders folders;
        // A leftover value makes the refused rows prove that the folder is cleared.
        folders.reportFolder = QStringLiteral("/stale");
        folders.setUserDataFolder(env);
        EXPECT_EQ(folders.reportFolder, c.folder) << c.name;
        EXPECT_EQ(folders.reportFolderProblem, c.problem) << c.name;
    }
}
