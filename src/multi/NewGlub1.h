// Substance entry Formi1: each "Ok." adds one substance of the destroyed facility to the running total.
//
// An entry takes the weather of Formi at the moment it is made, adds its term to the total of every entry
// since the program started, writes the depth of the new total into the hub and lists the substance in
// Formi. An entry with input that cannot be used is refused whole: it adds nothing and the window stays
// open for the operator to correct it.
#pragma once

#include "calc/entry.h"
#include "platform/Controls.h"
#include "platform/Form.h"

#include <QString>

class Application;

class TFormi1 : public platform::Form {
public:
    explicit TFormi1(Application& app);

    platform::ListBox* ListBox1;
    platform::Label* Label1;
    platform::Edit* Edit1;
    platform::Label* Label2;
    platform::Label* Label3;
    platform::Edit* Edit2;
    platform::Label* Label4;
    platform::Label* Label5;
    platform::Button* Button1;

    // The running equivalent quantity (t) over every entry made, and whether any was made.
    float total() const { return m_total; }
    bool hasEntries() const { return m_firstEntry != 0; }

private:
    void Button1Click();

    Application& m_app;

    // The inputs and coefficients of the last entry made.
    calc::EntryInput m_entry;
    calc::EntryTerm m_term;
    float m_total = 0;
    int m_inputError = 0;
    int m_firstEntry = 0;
    // The names of the substances entered, as the report prints them.
    QString m_names = QStringLiteral(" ");
};
