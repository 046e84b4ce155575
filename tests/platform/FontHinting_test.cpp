// Tests of the hinting the program's text is given: full on an unscaled screen, Qt's own when asked or
// when the screen is scaled, and carried by every widget's font, fresh fonts set on widgets included.
#include "platform/FontHinting.h"
#include "platform/WindowLayout.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <optional>

TEST(FontHintingTest, FullOnAnUnscaledScreenElseQtsOwn) {
    const struct {
        const char* setting;
        qreal devicePixelRatio;
        std::optional<QFont::HintingPreference> expected;
    } cases[] = {
        {"", 1.0, QFont::PreferFullHinting},
        {"", 0.75, std::nullopt},
        {"default", 1.0, std::nullopt},
        {"", 1.25, std::nullopt},
        {"", 2.0, std::nullopt},
        {"default", 2.0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::programHinting(QString::fromLatin1(c.setting), c.devicePixelRatio), c.expected)
            << c.setting << " at " << c.devicePixelRatio;
}

// The environment's setting as the program reads it at start, on the offscreen screen (one device pixel
// per pixel): "default" leaves the font the desktop gave; a value not known is taken as none.
TEST(FontHintingTest, TheEnvironmentsSettingDecidesTheApplicationFont) {
    const QFont before = QApplication::font();
    const struct {
        const char* setting;
        QFont::HintingPreference expected;
    } cases[] = {
        {nullptr, QFont::PreferFullHinting},
        {"default", QFont::PreferDefaultHinting},
        {" default ", QFont::PreferDefaultHinting},
        {"slight", QFont::PreferFullHinting},
    };
    for (const auto& c : cases) {
        QFont given = before;
        given.setHintingPreference(QFont::PreferDefaultHinting);
        QApplication::setFont(given);
        if (c.setting == nullptr)
            qunsetenv("ZARN_FONT_HINTING");
        else
            qputenv("ZARN_FONT_HINTING", c.setting);
        platform::installFontHinting();
        EXPECT_EQ(QApplication::font().hintingPreference(), c.expected)
            << (c.setting ? c.setting : "not set");
        // Nothing else of the desktop's font is changed.
        EXPECT_EQ(QApplication::font().family(), before.family());
        EXPECT_EQ(QApplication::font().pointSizeF(), before.pointSizeF());
    }
    qunsetenv("ZARN_FONT_HINTING");
    QApplication::setFont(before);
}

// Windows set fonts of their own (bold captions, the record's fixed-width font): each still carries the
// application font's hinting.
TEST(FontHintingTest, FontsSetOnWidgetsKeepTheHinting) {
    const QFont before = QApplication::font();
    qunsetenv("ZARN_FONT_HINTING");
    platform::installFontHinting();
    ASSERT_EQ(QApplication::font().hintingPreference(), QFont::PreferFullHinting);
    QWidget window;
    auto* plain = new QLabel(QStringLiteral("Скорость ветра"), &window);
    auto* bold = new QLabel(QStringLiteral("м/с"), &window);
    platform::setBold(bold);
    auto* fixed = new QLabel(QStringLiteral("Г = 5 км"), &window);
    fixed->setFont(platform::fixedWidthFont());
    for (const QLabel* label : {plain, bold, fixed})
        EXPECT_EQ(label->font().hintingPreference(), QFont::PreferFullHinting) << label->text().toStdString();
    QApplication::setFont(before);
}
