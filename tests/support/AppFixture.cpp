// Fixture of the window tests: a fresh Application per test with a recording Dialogs.
#include "support/AppFixture.h"

#include "text/NumberText.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QLineEdit>

// Prepares a separate world for each test and offers the operator's actions on its controls. The
// decimal separator is shared by the whole process, so it is reset here in case an earlier test
// changed it. The pictures are written before the Application is built on the same folders, so
// they exist whenever it reads them.
void AppFixture::SetUp() {
    text::setDecimalSeparator(u'.');
    drawTestPictures(testFolders().sectorFolder);
    app = std::make_unique<Application>(dialogs, testFolders());
}

ProgramFolders AppFixture::testFolders() const {
    ProgramFolders folders;
    folders.reportFolder = dataDir.filePath(QStringLiteral("zarn"));
    folders.sectorFolder = dataDir.filePath(QStringLiteral("sectors"));
    folders.settingsFile = dataDir.filePath(QStringLiteral("zarn.conf"));
    folders.tileCacheFolder = dataDir.filePath(QStringLiteral("tiles"));
    return folders;
}

void AppFixture::TearDown() {
    // Destroys the Application while the dialogs and the temporary folder it was given still
    // exist.
    app.reset();
}

void AppFixture::drawTestPictures(const QString& folder) {
    QDir().mkpath(folder);
    for (int angle : {360, 180, 90, 45}) {
        QImage picture(angle, 20, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.save(QDir(folder).filePath(QStringLiteral("%1.bmp").arg(angle)), "BMP");
    }
}

void AppFixture::type(QLineEdit* field, const QString& text) {
    // setText() also works on disabled and read-only fields, so without this check a test could
    // enter what an operator cannot.
    if (!field->isEnabled() || field->isReadOnly()) {
        ADD_FAILURE() << field->window()->objectName().toStdString() << "."
                      << field->objectName().toStdString() << " is not open to typing";
        return;
    }
    field->setText(text);
}

void AppFixture::click(QAbstractButton* button) {
    button->click();
}

void AppFixture::tick(QAbstractButton* check, bool ticked) {
    if (check->isChecked() != ticked)
        check->click();
}
