// Sector window Form31: the picture, angle and area of the sector of possible contamination, filled by
// both hubs.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

#include <functional>

namespace platform {
class PictureCache;
}

class TForm31 : public platform::Form {
public:
    // The file of the picture of an angle (360, 180, 90 or 45).
    using PictureFile = std::function<QString(int angle)>;

    // The pictures are decoded through `pictures`, which the scenario files share: each once.
    TForm31(platform::Dialogs& dialogs, PictureFile pictureFile, platform::PictureCache& pictures);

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

    PictureFile m_pictureFile;
    platform::PictureCache& m_pictures;
};
