// Copying results: a window's results as "name = value unit" lines on the clipboard.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace platform {
class Button;
class Form;
} // namespace platform

// One value of a result with its unit ("3.26063394546509", "км").
struct ResultPart {
    QString value;
    QString unit;
};

// "name = value unit", the parts one after another ("время подхода … = 1 ч. 5 мин."); empty when every value
// is empty. A mark ("Error", "Не", "дойдёт") stands without its unit; an empty part is left out.
QString resultLine(const QString& name, std::initializer_list<ResultPart> parts);

// "Копировать результаты" in `window`: its button CopyButton (returned, for the window to lay out), the
// shortcut Ctrl+Shift+C and the window's context menu put the non-empty `lines()` on the clipboard, one per
// line.
platform::Button* addCopyResults(platform::Form& window, std::function<QStringList()> lines);
