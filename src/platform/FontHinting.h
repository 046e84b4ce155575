// How the program's text is fitted to the pixels: full hinting on a screen of one device pixel per pixel.
#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace platform {

// The hinting the application font asks for, or none to leave Qt's own choice (the desktop's hint
// style; no hinting on a scaled screen). `setting` is ZARN_FONT_HINTING: "default" keeps the desktop's
// choice, any other value is taken as not set. `devicePixelRatio` is the highest of the screens'. On an
// unscaled screen text is hinted fully: glyphs and their advances snap to whole pixels, so a dense form
// reads crisply at 96 dpi and each glyph is rasterised once, not at several fractional positions. On a
// scaled screen Qt draws outlines unhinted; hinting them at the unscaled size would distort them.
std::optional<QFont::HintingPreference> programHinting(const QString& setting, qreal devicePixelRatio);

// Gives the application font the hinting of programHinting for the environment's ZARN_FONT_HINTING and
// the screens of the running application; a value other than "default" is said on standard error. Once,
// right after the application is made, before the first window. Pages and pictures the program paints
// give their fonts a hinting of their own.
void installFontHinting();

} // namespace platform
