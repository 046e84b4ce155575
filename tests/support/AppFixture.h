// Fixture of the window tests: a fresh Application per test with a recording Dialogs, its own report
// folder and the sector pictures of the build tree; "." as the decimal separator unless a test sets another.
#pragma once

#include "app/Application.h"
#include "platform/Controls.h"
#include "support/Printers.h"
#include "support/RecordingDialogs.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Draws four small test pictures 360.bmp, 180.bmp, 90.bmp, 45.bmp into `folder`; the picture of angle a
    // is a pixels wide, so a test can tell which one was loaded.
    static void drawTestPictures(const QString& folder);
    // The folders of the fixture's Application, for another Application of the same test.
    platform::ProgramFolders testFolders() const;

    // Operator actions: type a text into an edit field, click a button (a disabled one ignores it).
    static void type(QLineEdit* field, const QString& text);
    static void click(QAbstractButton* button);

    QTemporaryDir dataDir;
    RecordingDialogs dialogs;
    std::unique_ptr<Application> app;
};
