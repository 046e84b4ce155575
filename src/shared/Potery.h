// Losses window Fo: the possible losses of people by where they are and their provision with gas masks,
// told to both hubs.
#pragma once

#include "calc/single_road.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "roads/LossesTexts.h"

#include <optional>

class TFo : public platform::Form {
    Q_OBJECT

public:
    // `state` holds the working values of the calculation, kept from one click to the next.
    TFo(platform::Dialogs& dialogs, calc::LossesState& state);

    // The provision and the placement as they stand now, as the calculation reads them.
    LossesTexts texts() const;

    // The hub the window was opened from last: the losses it computes belong to that hub's road.
    enum class Hub { Single, Facility };
    void showFrom(Hub hub);
    std::optional<Hub> hub() const { return m_hub; }

signals:
    // The loss as the hubs show it: the percentage, or "Error" after a refused input. The hubs share this
    // window, so a loss computed from either one is shown in both.
    void lossesComputed(const QString& text);
    // The provision or the placement changed: a loss shown may now be stale.
    void inputsChanged();

private:
    void layOut();
    void Button1Click();

    platform::Label* Label1;
    platform::ListBox* ListBox1;
    platform::Label* Label2;
    platform::Edit* Edit1;
    platform::Button* Button1;

    calc::LossesState& m_state;
    std::optional<Hub> m_hub;
};
