// Sector window Form31: the picture, angle and area of the sector of possible contamination, filled by
// both hubs.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

class TForm31 : public platform::Form {
public:
    // The pictures 360.bmp, 180.bmp, 90.bmp and 45.bmp are read from `pictureFolder` each time.
    TForm31(platform::Dialogs& dialogs, const QString& pictureFolder);

    // The sector window operation: loads the picture of `angle` (360, 180, 90 or 45), writes the angle and
    // the area, and shows the window. A picture that cannot be loaded is a file error: nothing is written.
    void fillSector(float angle, float area);

    platform::Image* Image1;
    platform::Label* Label1;
    platform::Edit* Edit1;
    platform::Label* Label2;
    platform::Edit* Edit2;
    platform::Button* Button1;

private:
    void layOut();
    void Button1Click();

    QString m_pictureFolder;
};
