// Form: the base of every window, with the program's window conventions.
#include "platform/Form.h"

#include "platform/Controls.h"

#include <QKeyEvent>

namespace platform {

Form::Form(Dialogs& dialogs, const char* name, const QString& caption, QSize size) : m_dialogs(dialogs) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(size);
}

void Form::Show() {
    show();
    raise();
    activateWindow();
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
