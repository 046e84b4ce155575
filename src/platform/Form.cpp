// Form: the base of every window, with the program's window conventions.
#include "platform/Form.h"

#include "platform/Controls.h"
#include "platform/Mnemonics.h"
#include "platform/WindowLayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace platform {

Form::Form(Dialogs& dialogs, const char* name, const QString& caption, QSize size) : m_dialogs(dialogs) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(size);
}

void Form::Show() {
    if (!m_settled) {
        m_settled = true;
        settle();
    }
    show();
    raise();
    activateWindow();
}

void Form::settle() {
    assignMnemonics(this);
    ensurePolished();
    if (layout() != nullptr)
        layout()->activate();
    // Never larger than the screen it opens on, where a large font or a scaled desktop leaves less room
    // than the window was made for: what its fields cannot show then scrolls. A scrolling body is shown
    // whole where the screen has room for it.
    QSize wanted = size();
    if (m_body != nullptr)
        wanted = wanted.expandedTo(m_body->minimumSizeHint());
    resize(wanted.boundedTo(roomOnScreen()).expandedTo(minimumSize()));
    if (!m_stretches) {
        // The desktop writes the caption, the program's name after it, in the title bar beside the icon
        // and three buttons; a fixed window opened from another is made wide enough for it to be read
        // whole. The main window keeps its width, which leaves the most room beside it.
        if (m_owner != nullptr)
            resize(std::max(width(), captionWidth()), height());
        // Maximised, a window of fixed fields would be a sheet of grey.
        setMaximumSize(size());
        setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::Window |
                       Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    }
    // Placed before it is created: a window not yet created takes its place as that of its frame, one
    // created as that of its inside, and the desktop would then push its title bar off the screen.
    if (m_places)
        place();
    if (m_owner != nullptr && m_owner->windowHandle() != nullptr) {
        create();
        windowHandle()->setTransientParent(m_owner->windowHandle());
    }
}

QWidget* Form::scrollingBody() {
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("BodyArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    m_body = new QWidget;
    area->setWidget(m_body);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return m_body;
}

QSize Form::roomOnScreen() const {
    // Not yet shown, the window has no frame: it is taken to have its owner's, or a title bar of two lines
    // of its font and thin borders.
    QSize frame(12, 2 * fontMetrics().height() + 12);
    if (m_owner != nullptr && m_owner->isVisible())
        frame = m_owner->frameGeometry().size() - m_owner->size();
    const QScreen* on = m_owner != nullptr ? m_owner->screen() : screen();
    return on->availableGeometry().size() - frame;
}

int Form::captionWidth() const {
    QString caption = windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && !caption.contains(program))
        caption += QStringLiteral(" — ") + program;
    QFont font = this->font();
    font.setBold(true);
    // The title bar's icon, its three buttons and its margins.
    const int decorations = 8 * QFontMetrics(font).height();
    return QFontMetrics(font).horizontalAdvance(caption) + decorations;
}

void Form::place() {
    if (const std::optional<QPoint> last = m_places().place(objectName())) {
        // A place on a screen that is gone is forgotten.
        if (QGuiApplication::screenAt(*last + QPoint(16, 16)) != nullptr) {
            move(*last);
            return;
        }
    }
    // A window of its own (the main window) opens at the top left of the screen, where the windows it
    // opens have the most room beside it; on a small screen, centred, every one of them would cover it.
    if (m_owner == nullptr) {
        move(screen()->availableGeometry().topLeft());
        return;
    }
    QWidget* opener = QApplication::activeWindow();
    if (opener == nullptr || opener == this || !opener->isVisible())
        opener = m_owner;
    if (!opener->isVisible())
        return;
    // Not yet shown, the window has no frame: it is taken to have the opener's.
    const QSize frame = size() + (opener->frameGeometry().size() - opener->size());
    QList<QRect> others;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window != opener && window->isVisible() &&
            dynamic_cast<const Form*>(window) != nullptr)
            others << window->frameGeometry();
    // The opener's buttons stay in sight where the screen has no room beside it.
    QList<QRect> buttons;
    for (const QPushButton* button : opener->findChildren<QPushButton*>())
        if (button->isVisible() && button->window() == opener)
            buttons << QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    move(placeBeside(opener->frameGeometry(), frame, opener->screen()->availableGeometry(), others, buttons));
}

void Form::hideEvent(QHideEvent* event) {
    // A spontaneous hide is the window being minimised, not closed.
    if (m_places && m_settled && !event->spontaneous())
        m_places().remember(objectName(), pos());
    QWidget::hideEvent(event);
}

bool Form::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // A fixed window still grows when a longer text needs more room.
    if (event->type() == QEvent::LayoutRequest && m_settled && !m_stretches &&
        (minimumWidth() > maximumWidth() || minimumHeight() > maximumHeight())) {
        setMaximumSize(maximumSize().expandedTo(minimumSize()));
        resize(size().expandedTo(minimumSize()));
    }
    return handled;
}

void Form::setDefaultButton(Button* button) {
    if (m_defaultButton != nullptr)
        m_defaultButton->setDefault(false);
    m_defaultButton = button;
    if (button != nullptr)
        button->setDefault(true);
}

Button* Form::defaultButton() const {
    return m_defaultButton.data();
}

// Reached only by keys that the focused control leaves alone: a field, a list or a button passes Enter,
// Escape and F1 on, an open drop-down list keeps them.
void Form::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The operator who moved to a button with Tab means that button.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        QPushButton* target = focused != nullptr ? focused : m_defaultButton.data();
        if (target != nullptr && target->isEnabled() && target->isVisibleTo(this))
            target->click();
        event->accept();
        return;
    }
    case Qt::Key_Escape:
        if (!m_closesOnEscape)
            break;
        close();
        event->accept();
        return;
    case Qt::Key_F1:
        if (!m_help)
            break;
        runGuarded(m_dialogs, m_help);
        event->accept();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

} // namespace platform
