// The plot of the zone over time as a widget, with the values at the time under the pointer.
#pragma once

#include "forecast/timeplot.h"

#include <QString>
#include <QWidget>

#include <optional>

class TimePlot : public QWidget {
public:
    explicit TimePlot(QWidget* parent = nullptr);

    // The series to draw, or none with the reason shown in its place.
    void setSeries(timeplot::Series series);
    void setNoSeries(const QString& why);
    const timeplot::Series& series() const { return m_series; }

    // The values at the time under the pointer, or the last one pointed at; empty before any.
    const QString& readout() const { return m_readout; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    timeplot::Series m_series;
    QString m_why;
    QString m_readout;
    std::optional<double> m_pointerHours;
};
