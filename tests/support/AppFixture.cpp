// Fixture of the window tests: a fresh Application per test with a recording Dialogs.
#include "support/AppFixture.h"

#include "platform/NumberText.h"

#include <QAbstractButton>
#include <QLineEdit>

void AppFixture::SetUp() {
    platform::setDecimalSeparator(u'.');
    platform::ProgramFolders folders;
    folders.reportFolder = dataDir.filePath(QStringLiteral("zarn"));
    folders.sectorFolder = builtSectorFolder();
    app = std::make_unique<Application>(dialogs, folders);
}

void AppFixture::TearDown() {
    app.reset();
}

QString AppFixture::builtSectorFolder() {
    return QStringLiteral(ZARN_SECTOR_DIR);
}

void AppFixture::type(QLineEdit* field, const QString& text) {
    field->setText(text);
}

void AppFixture::click(QAbstractButton* button) {
    button->click();
}
