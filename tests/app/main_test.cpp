// Tests of the program started as a process: without a display it ends with one Russian line.
#include <QProcess>
#include <QProcessEnvironment>

#include "support/Printers.h"

#include <gtest/gtest.h>

TEST(ProgramStart, WithoutADisplayEndsWithOneRussianLineAndExitCodeOne) {
    const struct {
        const char* name;
        const char* display; // nullptr: unset
        QString line;
    } cases[] = {
        {"DisplayUnset", nullptr,
         QStringLiteral("Нет графического дисплея: не задана переменная DISPLAY (платформа «xcb»)\n")},
        // A display that is named but has no server behind it.
        {"DisplayUnreachable", ":97",
         QStringLiteral("Нет графического дисплея: не удаётся подключиться к дисплею (платформа «xcb»)\n")},
    };
    for (const auto& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("XAUTHORITY"));
        if (c.display)
            env.insert(QStringLiteral("DISPLAY"), QString::fromUtf8(c.display));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ZARN_PROGRAM), {});
        ASSERT_TRUE(program.waitForFinished(20000)) << c.name;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(program.exitCode(), 1) << c.name;
        EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()), c.line) << c.name;
        EXPECT_EQ(program.readAllStandardOutput(), QByteArray()) << c.name;
    }
}
