// How the program's text is fitted to the pixels: full hinting on a screen of one device pixel per pixel.
#include "platform/FontHinting.h"

#include <QGuiApplication>

#include <cstdio>

namespace platform {

namespace {

const QLatin1String desktopsOwn("default");

} // namespace

std::optional<QFont::HintingPreference> programHinting(const QString& setting, qreal devicePixelRatio) {
    if (setting == desktopsOwn || !qFuzzyCompare(devicePixelRatio, 1.0))
        return std::nullopt;
    return QFont::PreferFullHinting;
}

void installFontHinting() {
    const QString setting = qEnvironmentVariable("ZARN_FONT_HINTING").trimmed();
    if (!setting.isEmpty() && setting != desktopsOwn)
        std::fprintf(stderr, "zarn: значение ZARN_FONT_HINTING «%s» пропущено: понимается только default\n",
                     setting.toLocal8Bit().constData());
    if (const auto hinting = programHinting(setting, qGuiApp->devicePixelRatio())) {
        QFont font = QGuiApplication::font();
        font.setHintingPreference(*hinting);
        // QGuiApplication's, not QApplication's: the latter drops the fonts a desktop gives classes of
        // widgets apart (a menu font, a small font), which keep their own hinting.
        QGuiApplication::setFont(font);
    }
}

} // namespace platform
