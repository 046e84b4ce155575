// Main of the window tests: one QApplication for the process on the offscreen platform, set up as the
// program sets up its own.
#include "app/Application.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication qapp(argc, argv);
    setUpProgram();
    // A test that makes an Application without a settings file of its own must not touch the user's.
    QTemporaryDir settingsHome;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsHome.path());
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
