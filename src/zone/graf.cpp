// Сектор распространения АХОВ: window Form31.
#include "zone/graf.h"

#include "app/Application.h"
#include "platform/NumberText.h"

#include <QVBoxLayout>

// Builds the sector window and fills it for a caller: fillSector picks the picture for the angle,
// writes both numbers and shows the window.
TForm31::TForm31(Application& app)
    : Form(app.dialogs(), "Form31", QStringLiteral("Сектор распространения АХОВ"), QSize(443, 261)),
      m_app(app) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1 = make<platform::Image>("Image1"));
    layout->addWidget(Label1 = make<platform::Label>("Label1"));
    layout->addWidget(Edit1 = make<platform::Edit>("Edit1"));
    layout->addWidget(Label2 = make<platform::Label>("Label2"));
    layout->addWidget(Edit2 = make<platform::Edit>("Edit2"));
    layout->addWidget(Button1 = make<platform::Button>("Button1"));
}

void TForm31::fillSector(float angle, float area) {
    for (int pictureAngle : {360, 180, 90, 45}) {
        // Exact float comparison works because the four angles are whole numbers a float holds
        // exactly. For another angle, such as 60, the old picture stays while the numbers are
        // still written.
        if (angle == static_cast<float>(pictureAngle)) {
            Image1->loadFromFile(m_app.folders().sectorPicture(pictureAngle));
            break;
        }
    }
    Edit1->setText(platform::showNumber(angle));
    Edit2->setText(platform::showNumber(area));
    Show();
}
