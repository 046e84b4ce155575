// Controls of a window found by their objectName and type, as the tests and the benchmarks reach them.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QWidget>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace ui {

// The caption the operator reads on a button or a menu item: its text without the mnemonic marker.
inline QString caption(const QAbstractButton* button) {
    return platform::visibleCaption(button->text());
}
inline QString caption(const QAction* action) {
    return platform::visibleCaption(action->text());
}

// The readable name of T for the failure message.
template <class T> std::string typeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? std::string(readable.get()) : std::string(typeid(T).name());
}

// Whether `object` belongs to `window` itself, not to one of the windows it is the parent of.
inline bool ownControl(const QWidget& window, const QObject* object) {
    for (const QObject* up = object->parent(); up != nullptr && up != &window; up = up->parent())
        if (dynamic_cast<const platform::Form*>(up) != nullptr)
            return false;
    return dynamic_cast<const platform::Form*>(object) == nullptr;
}

// The one child of `window` named `name` that is a T. A missing, doubled or differently typed control
// throws, so the test fails with the window, the name and both types in its message instead of going on
// with a null pointer. The type is checked with dynamic_cast: the program's controls carry no meta-object
// of their own, so qobject_cast would take any QLineEdit for a platform::Edit.
template <class T> T* find(const QWidget& window, const char* name) {
    const QString wanted = QString::fromLatin1(name);
    QList<QObject*> found = window.findChildren<QObject*>(wanted);
    found.removeIf([&window](const QObject* object) { return !ownControl(window, object); });
    const std::string where = window.objectName().toStdString() + "." + name;
    if (found.isEmpty())
        throw std::logic_error(where + ": no such control");
    if (found.size() > 1)
        throw std::logic_error(where + ": " + std::to_string(found.size()) + " controls of that name");
    T* control = dynamic_cast<T*>(found.front());
    if (control == nullptr)
        throw std::logic_error(where + ": a " + found.front()->metaObject()->className() + ", not the " +
                               typeName<T>() + " expected");
    return control;
}

inline platform::Edit* edit(const QWidget& w, const char* name) {
    return find<platform::Edit>(w, name);
}
inline platform::Label* label(const QWidget& w, const char* name) {
    return find<platform::Label>(w, name);
}
inline platform::Button* button(const QWidget& w, const char* name) {
    return find<platform::Button>(w, name);
}
inline platform::CheckBox* checkBox(const QWidget& w, const char* name) {
    return find<platform::CheckBox>(w, name);
}
inline platform::ListBox* listBox(const QWidget& w, const char* name) {
    return find<platform::ListBox>(w, name);
}
inline platform::ComboBox* comboBox(const QWidget& w, const char* name) {
    return find<platform::ComboBox>(w, name);
}
inline platform::Panel* panel(const QWidget& w, const char* name) {
    return find<platform::Panel>(w, name);
}
inline platform::Image* image(const QWidget& w, const char* name) {
    return find<platform::Image>(w, name);
}
inline platform::Memo* memo(const QWidget& w, const char* name) {
    return find<platform::Memo>(w, name);
}
inline QMenu* menu(const QWidget& w, const char* name) {
    return find<QMenu>(w, name);
}
inline QAction* action(const QWidget& w, const char* name) {
    return find<QAction>(w, name);
}

} // namespace ui
