// Record window Formrec: the calculation record of both roads beside the zone drawn to scale, following
// the roads as they calculate.
#pragma once

#include "platform/Form.h"

class Application;
class QPlainTextEdit;
class QTimer;

namespace zonedrawing {
class ZoneDrawing;
}

class TFormrec : public platform::Form {
public:
    explicit TFormrec(Application& app);

    // Builds the record and the drawing afresh from the roads.
    void refresh();

protected:
    // A hidden window builds nothing: it catches up when shown.
    void showEvent(QShowEvent* event) override;

private:
    Application& m_app;
    // Coalesces the roads' signals of one event-loop turn into one rebuild.
    QTimer* m_rebuild;
    QPlainTextEdit* Record;
    zonedrawing::ZoneDrawing* ZoneDrawing;
};
