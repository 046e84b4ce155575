// Form: the base of every window, with the program's window conventions.
//
// A window is a top-level QWidget created once at start, hidden. Show makes it visible and brings it to
// the front and resets nothing; Close and the title-bar close box hide it (the main window overrides this
// to end the program). No window is modal. Handlers are connected through the handler guard, so an
// exception that escapes one is shown in the escaped-error box and the program goes on.
//
// Keys, as in a dialog: Enter (also on the keypad) clicks the focused push button, elsewhere the window's
// default button, and a disabled button does nothing; Escape closes the window unless it is told not to;
// F1 runs the window's help.
#pragma once

#include "platform/Guard.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

class Button;
class Dialogs;

class Form : public QWidget {
public:
    // `name` is the instance name (objectName); `size` the initial window size, which the layout may enlarge
    // so that every text stays visible.
    Form(Dialogs& dialogs, const char* name, const QString& caption, QSize size);

    // Makes the window visible and brings it to the front; showing a visible window only raises it.
    void Show();

    Dialogs& dialogs() const { return m_dialogs; }

    // The button that Enter clicks; shown as the default one.
    void setDefaultButton(Button* button);
    Button* defaultButton() const;
    // What F1 does in this window (through the handler guard); nothing until set.
    void setHelp(std::function<void()> showHelp) { m_help = std::move(showHelp); }

protected:
    // The main window keeps Escape from closing it, since closing it ends the program.
    void setClosesOnEscape(bool closes) { m_closesOnEscape = closes; }
    void keyPressEvent(QKeyEvent* event) override;

    // Creates a control named `name` (its objectName) as a child of this window.
    template <class Control, class... Args> Control* make(const char* name, Args&&... args) {
        // Created with its parent: reparenting a finished widget costs a round of change events.
        Control* control;
        if constexpr (std::is_constructible_v<Control, Args&&..., QWidget*>)
            control = new Control(std::forward<Args>(args)..., this);
        else
            control = new Control({}, this);
        control->setObjectName(QString::fromLatin1(name));
        return control;
    }

    // Connects `signal` of `sender` to a handler of this window (a member function or a callable) through
    // the handler guard.
    template <class Sender, class Signal, class Handler>
    void on(Sender* sender, Signal signal, Handler handler) {
        QObject::connect(sender, signal, this,
                         [this, handler] { runGuarded(m_dialogs, [&] { call(handler); }); });
    }

private:
    template <class Handler> void call(Handler handler) {
        if constexpr (std::is_member_function_pointer_v<Handler>)
            (static_cast<typename MemberClass<Handler>::type*>(this)->*handler)();
        else
            handler();
    }

    template <class T> struct MemberClass;
    template <class C> struct MemberClass<void (C::*)()> { using type = C; };

    Dialogs& m_dialogs;
    QPointer<Button> m_defaultButton;
    std::function<void()> m_help;
    bool m_closesOnEscape = true;
};

} // namespace platform
