// The zone drawings of the record window and of the forecast window, redrawn on every change.
#pragma once

#include "forecast/zonedrawing.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace zonedrawing {

// Told, after a paint, why a zone could not be drawn when the library that cuts the zones cannot be loaded.
using TellMissingLibrary = std::function<void(const QString& problem)>;

// The drawings of the roads, one above the other, redrawn on every change and scaled to the widget.
class ZoneDrawing : public QWidget {
public:
    explicit ZoneDrawing(QWidget* parent = nullptr);
    void setPictures(std::vector<record::ZonePicture> pictures);
    const std::vector<record::ZonePicture>& pictures() const { return m_pictures; }
    // How the pictures are turned and what lies under them.
    void setFrame(const Frame& frame);
    const Frame& frame() const { return m_frame; }
    void setTellMissingLibrary(TellMissingLibrary tell) { m_tell = std::move(tell); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<record::ZonePicture> m_pictures;
    Frame m_frame;
    TellMissingLibrary m_tell;
};

// One zone drawn to scale, turned to the map when its picture gives the wind's direction.
class ZoneView : public QWidget {
public:
    explicit ZoneView(QWidget* parent = nullptr);
    void setPicture(record::ZonePicture picture);
    const record::ZonePicture& picture() const { return m_picture; }
    // What lies under the picture when it is turned to the map.
    void setFrame(const Frame& frame);
    const Frame& frame() const { return m_frame; }
    void setTellMissingLibrary(TellMissingLibrary tell) { m_tell = std::move(tell); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    record::ZonePicture m_picture;
    Frame m_frame;
    TellMissingLibrary m_tell;
};

} // namespace zonedrawing
