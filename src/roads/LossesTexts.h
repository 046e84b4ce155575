// LossesTexts: what the losses window's calculation reads, as both roads keep it to tell stale losses.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct LossesTexts {
    QString provision;
    int placementPosition = -1; // of the placement list; -1 while none is chosen

    // One text per input, as a road keeps what a step read.
    QStringList reading() const { return {provision, QString::number(placementPosition)}; }
};

// What losses shown as `text` were read from: nothing once they are emptied, or without a source.
inline std::optional<QStringList> lossesReading(const QString& text,
                                                const std::function<LossesTexts()>& source) {
    if (text.isEmpty() || !source)
        return std::nullopt;
    return source().reading();
}

// Whether losses read from `last` are stale: the losses window's texts now differ from it.
inline bool lossesStale(const std::optional<QStringList>& last, const std::function<LossesTexts()>& source) {
    return last && source && source().reading() != *last;
}
