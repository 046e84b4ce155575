// Form: the base of every window, with the program's window conventions.
#include "platform/Form.h"

#include "platform/Controls.h"
#include "platform/WindowLayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QWindow>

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
    ensurePolished();
    if (layout() != nullptr)
        layout()->activate();
    if (!m_stretches) {
        // Maximised, a window of fixed fields would be a sheet of grey.
        setMaximumSize(size());
        setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::Window |
                       Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    }
    if (m_owner != nullptr && m_owner->windowHandle() != nullptr) {
        create();
        windowHandle()->setTransientParent(m_owner->windowHandle());
    }
    if (m_places)
        place();
}

void Form::place() {
    if (const std::optional<QPoint> last = m_places().place(objectName())) {
        // A place on a screen that is gone is forgotten.
        if (QGuiApplication::screenAt(*last + QPoint(16, 16)) != nullptr) {
            move(*last);
            return;
        }
    }
    QWidget* opener = QApplication::activeWindow();
    if (opener == nullptr || opener == this || !opener->isVisible())
        opener = m_owner;
    if (opener == nullptr || !opener->isVisible())
        return;
    // Not yet shown, the window has no frame: it is taken to have the opener's.
    const QSize frame = size() + (opener->frameGeometry().size() - opener->size());
    move(placeBeside(opener->frameGeometry(), frame, opener->screen()->availableGeometry()));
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
