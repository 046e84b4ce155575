// About window FormAb: the program's title, its version and a picture of its own.
#include "app/About.h"

#include "platform/Dialogs.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A facility with a chimney and a cloud drifting downwind, 128 x 84 pixels.
QPixmap aboutPicture() {
    QPixmap picture(128, 84);
    picture.fill(QColor(224, 236, 248));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 66, 128, 18, QColor(120, 150, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 110, 120));
    p.drawRect(10, 40, 34, 28);
    p.drawRect(18, 18, 8, 24);
    p.setBrush(QColor(205, 205, 90));
    QPainterPath cloud;
    cloud.addEllipse(QRectF(24, 6, 26, 18));
    cloud.addEllipse(QRectF(42, 10, 34, 22));
    cloud.addEllipse(QRectF(66, 16, 40, 26));
    cloud.addEllipse(QRectF(92, 26, 32, 22));
    p.drawPath(cloud.simplified());
    p.setPen(QPen(QColor(180, 30, 30), 3));
    p.drawLine(58, 60, 112, 60);
    p.drawLine(104, 54, 112, 60);
    p.drawLine(104, 66, 112, 60);
    return picture;
}

} // namespace

TFormAb::TFormAb(platform::Dialogs& dialogs)
    : Form(dialogs, "FormAb", QStringLiteral("О программе"), QSize(435, 241)) {
    Image1 = make<QLabel>("Image1");
    Image1->setFixedSize(129, 89);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label1 = make<platform::Label>("Label1", QStringLiteral("Программа расчета аварии на ХОО"));
    Label2 = make<platform::Label>("Label2", QStringLiteral("с проливом АХОВ"));
    for (auto* label : {Label1, Label2}) {
        QFont font = label->font();
        font.setBold(true);
        font.setPixelSize(13);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: navy;"));
        label->setAlignment(Qt::AlignCenter);
    }
    VersionLabel =
        make<platform::Label>("VersionLabel", QStringLiteral("Версия %1").arg(QStringLiteral(ZARN_VERSION)));
    VersionLabel->setAlignment(Qt::AlignCenter);
    Button1 = make<platform::Button>("Button1", QStringLiteral("Закрыть"));
    QFont bold = Button1->font();
    bold.setBold(true);
    Button1->setFont(bold);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Image1, 0, 0, 4, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(Label1, 0, 1);
    layout->addWidget(Label2, 1, 1);
    layout->addWidget(VersionLabel, 2, 1);
    layout->setRowStretch(3, 1);
    layout->addWidget(Button1, 4, 1, Qt::AlignCenter);
    layout->setColumnStretch(1, 1);

    on(Button1, &QPushButton::clicked, &TFormAb::Button1Click);
}

// The picture is drawn when the window is first shown, not at start-up.
void TFormAb::showEvent(QShowEvent* event) {
    if (Image1->pixmap().isNull())
        Image1->setPixmap(aboutPicture());
    Form::showEvent(event);
}

void TFormAb::Button1Click() {
    close();
}
