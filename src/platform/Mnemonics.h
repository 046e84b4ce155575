// Mnemonics: every button and menu item reachable with Alt and a letter of its caption, no two alike in one
// window or menu where the captions allow it. The caption the operator reads stays as it is.
#pragma once

#include <QString>

class QMenu;
class QWidget;

namespace platform {

// The caption as shown: without the mnemonic marker, "&&" read as "&".
QString visibleCaption(const QString& text);

// The letter marked as the mnemonic of `text`, lower case; none (a null QChar) when it has none.
QChar mnemonicOf(const QString& text);

// Marks a mnemonic in the caption of each button of `window` (its own, not those of the windows it opens)
// and of each item of its menus that has none yet: the first letter of a word not yet taken in the window,
// else any letter of the caption not yet taken. The letters already marked, the menu bar's included, stay.
void assignMnemonics(QWidget* window);
// The same for the items of `menu` alone, and in turn for its submenus.
void assignMnemonics(QMenu* menu);

} // namespace platform
