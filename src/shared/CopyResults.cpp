// Copying results: a window's results as "name = value unit" lines on the clipboard.
#include "shared/CopyResults.h"

#include "calc/messages.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Guard.h"
#include "roads/Refusals.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace {

// The comparison is exact, so only a value that consists entirely of one of the three mark texts
// counts.
bool isMark(const QString& value) {
    using namespace calc::marks;
    for (const std::string_view mark : {error, notReached, reached})
        if (value == calcText(mark))
            return true;
    return false;
}

} // namespace

QString resultLine(const QString& name, std::initializer_list<ResultPart> parts) {
    QStringList shown;
    for (const ResultPart& part : parts) {
        if (part.value.isEmpty())
            continue;
        // With parts {"", "ч."} and {"5", "мин."} the first is skipped, unit included, and the
        // line ends in "= 5 мин.".
        shown << (isMark(part.value) || part.unit.isEmpty() ? part.value : part.value + u' ' + part.unit);
    }
    // A name without values would read as a result, so the line is dropped whole; the copy action
    // below filters out such empty strings.
    if (shown.isEmpty())
        return QString();
    return name + QStringLiteral(" = ") + shown.join(u' ');
}

platform::Button* addCopyResults(platform::Form& window, std::function<QStringList()> lines) {
    const QString caption = QStringLiteral("Копировать результаты");
    auto* button = new platform::Button(caption, &window);
    button->setObjectName(QStringLiteral("CopyButton"));
    button->setToolTip(caption + QStringLiteral(" (Ctrl+Shift+C)"));
    auto* action = new QAction(caption, &window);
    action->setObjectName(QStringLiteral("CopyAction"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    action->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the window makes the shortcut work there and, with ActionsContextMenu,
    // also puts it in the context menu.
    window.addAction(action);
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
    // `lines` runs at each copy, so the clipboard gets the results of that moment. It finishes
    // before the clipboard is touched: if it throws, the old content stays.
    const auto copy = [&window, lines = std::move(lines)] {
        platform::runGuarded(window.dialogs(), [&] {
            QStringList shown = lines();
            shown.removeAll(QString());
            QGuiApplication::clipboard()->setText(shown.join(u'\n'));
        });
    };
    QObject::connect(action, &QAction::triggered, &window, copy);
    QObject::connect(button, &QPushButton::clicked, &window, copy);
    return button;
}
