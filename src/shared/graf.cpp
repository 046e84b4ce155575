// Sector window Form31: the picture, angle and area of the sector of possible contamination, filled by
// both hubs.
#include "shared/graf.h"

#include "platform/PictureCache.h"
#include "platform/WindowLayout.h"
#include "text/NumberText.h"

#include <QGridLayout>

#include <utility>

namespace {

// The picture area; a picture is shown at its own size from the top-left corner and cut off at the edges.
constexpr int pictureWidth = 273;
constexpr int pictureHeight = 217;

} // namespace

TForm31::TForm31(platform::Dialogs& dialogs, PictureFile pictureFile, platform::PictureCache& pictures)
    : Form(dialogs, "Form31", QStringLiteral("Сектор распространения АХОВ"), QSize(443, 261)),
      m_pictureFile(std::move(pictureFile)), m_pictures(pictures) {
    Image1 = make<platform::Image>("Image1");
    Image1->setFixedSize(pictureWidth, pictureHeight);
    Label1 = make<platform::Label>("Label1", QStringLiteral("Угол распространения"));
    Edit1 = make<platform::Edit>("Edit1");
    Label2 = make<platform::Label>("Label2", QStringLiteral("Площадь распространения"));
    Edit2 = make<platform::Edit>("Edit2");
    Button1 = make<platform::Button>("Button1", QStringLiteral("Закрыть"));
    platform::makeResultField(Edit1);
    platform::makeResultField(Edit2);
    layOut();
    on(Button1, &QPushButton::clicked, &TForm31::Button1Click);
}

void TForm31::layOut() {
    // The picture on the left; on the right the angle and the area, one under the other, and Close.
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->addWidget(Image1, 0, 0, 7, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(Edit1, 1, 1);
    grid->setRowMinimumHeight(2, 12);
    grid->addWidget(Label2, 3, 1);
    grid->addWidget(Edit2, 4, 1);
    grid->setRowStretch(5, 1);
    grid->addWidget(Button1, 6, 1, Qt::AlignRight | Qt::AlignBottom);
    grid->setColumnStretch(1, 1);
}

void TForm31::fillSector(float angle, float area) {
    // Exactly one picture matches an angle of the sector table.
    for (int pictureAngle : {360, 180, 90, 45}) {
        if (angle == static_cast<float>(pictureAngle)) {
            const QString path = m_pictureFile(pictureAngle);
            Image1->showPicture(m_pictures.picture(path), path);
            break;
        }
    }
    Edit1->setText(text::showNumber(angle));
    Edit2->setText(text::showNumber(area));
    Show();
}

void TForm31::Button1Click() {
    close();
}
