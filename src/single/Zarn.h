// Single-substance hub Form1: the steps of the single-substance road, one row per step.
//
// The hub runs the road's depth, area and duration steps on the conditions typed in the equivalent-quantity
// window Form2, opens the windows of the other steps, and shows every result of the road as it changes.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"
#include "shared/FieldAtFault.h"

#include <QStringList>

#include <functional>

class SingleRoad;
class TForm2;
class TForm7;
class TForma;
class TFo;
class TForm31;

class TForm1 : public platform::Form {
public:
    // The windows the hub opens.
    struct Windows {
        TForm2& equivalent;
        TForm7& actualArea;
        TForma& approach;
        TFo& losses;
        TForm31& sector;
    };

    TForm1(platform::Dialogs& dialogs, SingleRoad& road, const Windows& windows);

private:
    void createControls();
    void layOut();
    void connectHandlers();
    void connectRoad();

    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Button2Click();
    void Button4Click();
    void Button6Click();
    void Button5Click();
    void Button7Click();
    void Button3Click();
    void Button8Click();
    void Button10Click();
    void Button1Click();

    void applyRuleA();
    void showStale();
    QStringList resultLines() const;
    // Runs a step of the hub with its refusals shown and the field at fault of `fields` focused after them.
    void runStep(const FaultFields& fields, const std::function<void(const Refuse& refuse)>& step);
    void refuse(const QString& message);

    SingleRoad& m_road;
    Windows m_windows;

    platform::Button* Button2;
    platform::Label* Label7;
    platform::Label* Label8;
    platform::Edit* Edit1;
    platform::Label* Label9;
    platform::Edit* Edit2;
    platform::Label* Label10;
    platform::Button* Button4;
    platform::Label* Label23;
    platform::Edit* Edit3;
    platform::Label* Label11;
    platform::Label* Label21;
    platform::Edit* Edit12;
    platform::Label* Label19;
    platform::Label* Label22;
    platform::Edit* Edit13;
    platform::Label* Label20;
    platform::Button* Button6;
    platform::Edit* Edit4;
    platform::Label* Label12;
    platform::Label* Label13;
    platform::Button* Button5;
    platform::Edit* Edit8;
    platform::Label* Label16;
    platform::Label* Label17;
    platform::Button* Button7;
    platform::Edit* Edit5;
    platform::Label* Label2;
    platform::Edit* Edit9;
    platform::Label* Label3;
    platform::Button* Button3;
    platform::Edit* Edit6;
    platform::Label* Label5;
    platform::Edit* Edit10;
    platform::Label* Label6;
    platform::Button* Button8;
    platform::Edit* Edit11;
    platform::Label* Label18;
    platform::Label* Label1;
    platform::Label* Label4;
    platform::Button* Button10;
    platform::Edit* Edit7;
    platform::Label* Label14;
    platform::Label* Label15;
    platform::Button* Button1;
    platform::Button* CopyButton;
};
