// Form: the base of every window, with the program's window conventions.
//
// A window is a top-level QWidget created once at start, hidden. Show makes it visible and brings it to
// the front and resets nothing; Close and the title-bar close box hide it (the main window overrides this
// to end the program). No window is modal. Handlers are connected through the handler guard, so an
// exception that escapes one is shown in the escaped-error box and the program goes on.
//
// A window opens the first time where it was when last hidden, else beside the window that opened it, never
// over the opener's buttons. It keeps the size its layout gives it and cannot be maximised, unless it is
// told that its fields stretch.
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
class WindowPlaces;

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
    // Where the window's place is kept, reached the first time it is needed; a window without one is
    // placed by the desktop. Never placed before, a window with an owner opens beside its opener, one
    // without at the top left of its screen.
    void setPlaces(std::function<WindowPlaces&()> places) { m_places = std::move(places); }
    // The window this one belongs to: its transient parent once shown, and the opener when none is active.
    void setOwnerWindow(QWidget* owner) { m_owner = owner; }

    // A kept document has just brought back the window's controls, without a signal: a window that shows
    // what its controls give catches up here.
    virtual void controlsRestored() {}

protected:
    // The main window keeps Escape from closing it, since closing it ends the program.
    void setClosesOnEscape(bool closes) { m_closesOnEscape = closes; }
    // A window whose fields grow with it (a text, a list) may be resized and maximised.
    void setStretches(bool stretches) { m_stretches = stretches; }
    // Where a window whose fields may need more room than a small screen or a large font leaves lays them
    // out: the body scrolls where the window is smaller than they need, so that the window never needs
    // more than the screen holds.
    QWidget* scrollingBody();
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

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
    // Before the first show: the size the layout gives, fixed unless the window stretches, and the place.
    void settle();
    void place();
    // The inside of the largest window the screen it opens on holds.
    QSize roomOnScreen() const;
    // How wide the window must be for the desktop to write its caption whole in the title bar.
    int captionWidth() const;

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
    std::function<WindowPlaces&()> m_places;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_body;
    bool m_closesOnEscape = true;
    bool m_stretches = false;
    bool m_settled = false;
};

} // namespace platform
