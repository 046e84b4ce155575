// Actual-area window Form7: the area of actual contamination from depth, time and stability class alone,
// for any substance; the hub shows the result too.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

class SingleRoad;

class TForm7 : public platform::Form {
public:
    TForm7(platform::Dialogs& dialogs, SingleRoad& road);

private:
    void createControls();
    void layOut();
    void ListBox1Click();
    void Button1Click();
    void Button2Click();

    SingleRoad& m_road;

    platform::Edit* Edit1;
    platform::Label* Label4;
    platform::Edit* Edit2;
    platform::Label* Label5;
    platform::Edit* Edit3;
    platform::Label* Label6;
    platform::ListBox* ListBox1;
    platform::Label* Label1;
    platform::Label* Label2;
    platform::Label* Label3;
    platform::Panel* Panel1;
    platform::Label* Label7;
    platform::Label* Label8;
    platform::Label* Label9;
    platform::Button* Button1;
    platform::Edit* Edit4;
    platform::Button* Button2;
};
