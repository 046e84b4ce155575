// Sector window Form31: the picture, angle and area of the sector of possible contamination, filled by
// both hubs.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

class Application;

class TForm31 : public platform::Form {
public:
    explicit TForm31(Application& app);

    platform::Image* Image1;
    platform::Label* Label1;
    platform::Edit* Edit1;
    platform::Label* Label2;
    platform::Edit* Edit2;
    platform::Button* Button1;

    // The sector window operation: loads the picture of `angle` (360, 180, 90 or 45), writes the angle and
    // the area, and shows the window. A picture that cannot be loaded is a file error: nothing is written.
    void fillSector(float angle, float area);

private:
    void Button1Click();

    Application& m_app;
};
