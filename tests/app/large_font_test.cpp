// Every window at a 1.5 x font: within a 1366 x 768 screen, km² written as one, buttons of one height.
#include "platform/Controls.h"
#include "platform/Form.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QPushButton>

#include <set>

namespace {

// Set before the QApplication is made, as an operator's desktop would set it.
const bool largeFont = [] {
    qputenv("QT_FONT_DPI", "144");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    return true;
}();

QRect inWindow(const QWidget& window, const QWidget& widget) {
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

} // namespace

using LargeFontTest = AppFixture;

TEST_F(LargeFontTest, EveryWindowFitsASmallScreenWithItsUnitsAndButtonsInOrder) {
    ASSERT_TRUE(largeFont);
    app->run(false);
    for (platform::Form* window : app->windows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->Show();
        QApplication::processEvents();
        EXPECT_LE(window->frameGeometry().width(), 1366);
        EXPECT_LE(window->frameGeometry().height(), 768);

        // Each raised "2" stands right beside the nearest "км" to its left, above its middle.
        const QList<platform::Label*> labels = window->findChildren<platform::Label*>();
        for (const platform::Label* exponent : labels) {
            if (exponent->text() != QStringLiteral("2") || !exponent->isVisibleTo(window))
                continue;
            const QRect e = inWindow(*window, *exponent);
            const platform::Label* unit = nullptr;
            for (const platform::Label* candidate : labels) {
                const QRect u = inWindow(*window, *candidate);
                if (candidate->text() == QStringLiteral("км") && u.right() < e.left() + 2 &&
                    u.bottom() > e.top() && u.top() < e.bottom() &&
                    (unit == nullptr || u.right() > inWindow(*window, *unit).right()))
                    unit = candidate;
            }
            ASSERT_NE(unit, nullptr) << exponent->objectName().toStdString();
            const QRect u = inWindow(*window, *unit);
            const int textRight =
                u.left() + unit->contentsRect().left() + unit->fontMetrics().horizontalAdvance(unit->text());
            EXPECT_LE(e.left() - textRight, 6) << exponent->objectName().toStdString();
            EXPECT_LT(e.top(), u.center().y()) << exponent->objectName().toStdString();
        }

        std::set<int> heights;
        for (const QPushButton* button : window->findChildren<QPushButton*>())
            if (button->isVisibleTo(window) && button->window() == window)
                heights.insert(button->height());
        EXPECT_LE(heights.size(), 1u);
        window->hide();
    }
}
