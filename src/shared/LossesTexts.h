// LossesTexts: what the losses window's calculation reads, as both roads keep it to tell stale losses.
#pragma once

#include <QString>
#include <QStringList>

struct LossesTexts {
    QString provision;
    int placementPosition = -1; // of the placement list; -1 while none is chosen

    // One text per input, as a road keeps what a step read.
    QStringList reading() const { return {provision, QString::number(placementPosition)}; }
};
