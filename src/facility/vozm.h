// Multi-substance hub Form01: the steps of the forecast for a destroyed facility with several substances.
//
// The hub's Edit1 holds the depth of the zone that the facility road makes from its running total; the hub
// runs the road's two areas from that depth and the weather of Formi, opens the destruction window and the
// losses window, and shows every result of the road as it changes.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

#include <QStringList>

class FacilityRoad;
class TFormi;
class TFo;
class TForm31;

class TForm01 : public platform::Form {
public:
    // The windows the hub opens.
    struct Windows {
        TFormi& destruction;
        TFo& losses;
        TForm31& sector;
    };

    TForm01(platform::Dialogs& dialogs, FacilityRoad& road, const Windows& windows);

private:
    void createControls();
    void layOut();
    void connectHandlers();
    void connectRoad();

    void Edit1Change();
    void Button1Click();
    void Button5Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    void refuse(const QString& message);
    void showStale();
    QStringList resultLines() const;

    FacilityRoad& m_road;
    Windows m_windows;

    platform::Button* Button1;
    platform::Edit* Edit1;
    platform::Label* Label1;
    platform::Button* Button5;
    platform::Edit* Edit4;
    platform::Label* Label2;
    platform::Label* Label4;
    platform::Button* Button2;
    platform::Edit* Edit2;
    platform::Label* Label3;
    platform::Label* Label5;
    platform::Button* Button3;
    platform::Edit* Edit3;
    platform::Label* Label6;
    platform::Button* Button4;
    platform::Button* CopyButton;
};
