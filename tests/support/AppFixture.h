// Fixture of the window tests: a fresh Application per test with a recording Dialogs, its own report
// folder and the sector pictures of the build tree; "." as the decimal separator unless a test sets another.
#pragma once

#include "app/Application.h"
#include "platform/Controls.h"
#include "support/Find.h"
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
    ProgramFolders testFolders() const;

    // Operator actions: type a text into an edit field (a disabled or read-only one fails the test: the
    // operator cannot type there), click a button (a disabled one ignores it), tick or untick a check box
    // by clicking it.
    static void type(QLineEdit* field, const QString& text);
    static void click(QAbstractButton* button);
    static void tick(QAbstractButton* check, bool ticked);
    // Writes a text into a field the operator cannot type into, as if the windows had computed it. Only for
    // the setups not yet reached through the windows' own calculations.
    static void plant(QLineEdit* field, const QString& text) { field->setText(text); }

    QTemporaryDir dataDir;
    RecordingDialogs dialogs;
    std::unique_ptr<Application> app;
};
