// The field at fault: the focus and the red frame on the first field a refusal names.
#include "shared/FieldAtFault.h"

#include "calc/numeric.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "platform/WindowLayout.h"
#include "roads/FieldNames.h"
#include "text/Errors.h"
#include "text/NumberText.h"

#include <QComboBox>
#include <QLineEdit>

#include <optional>

namespace {

// Goes through the fields in the order given and tests only line edits; other widgets, such as
// combo boxes, are skipped. Null means that every line edit reads as a number.
QWidget* firstNotNumber(const std::vector<QWidget*>& fields) {
    for (QWidget* field : fields) {
        if (const auto* edit = qobject_cast<const QLineEdit*>(field)) {
            if (!text::readNumber(edit->text()))
                return field;
        }
    }
    return nullptr;
}

// BadInput does not say which field is wrong, so the texts are read again to find it. For other
// messages the first matching pair wins, and null means no field is tied to the message.
QWidget* namedBy(const FaultFields& fields, calc::Message message) {
    if (message == calc::Message::BadInput)
        return firstNotNumber(fields.readingOrder);
    for (const auto& [named, field] : fields.named) {
        if (named == message)
            return field;
    }
    return nullptr;
}

// The line under a message that names its field.
QString detailOf(const QWidget* field, const QString& what) {
    return field_names::detail(fieldName(field), what);
}

} // namespace

QString fieldName(const QWidget* field) {
    return field != nullptr ? field->accessibleName() : QString();
}

// Runs `step` with a wrapper around `show` that also records each refusal, then moves the focus
// once, after the step and its messages are done.
void runShowingFault(platform::Dialogs& dialogs, const FaultFields& fields, const Refuse& show,
                     const std::function<void(const Refuse& refuse)>& step) {
    std::vector<calc::Message> shown;
    bool notNumber = false;
    const Refuse recording = [&](const QString& message) {
        // A text that matches no known message is still shown, but it cannot select a field later.
        const std::optional<calc::Message> known = messageOfText(message);
        if (known)
            shown.push_back(*known);
        QWidget* unreadable =
            known == calc::Message::BadInput ? firstNotNumber(fields.readingOrder) : nullptr;
        if (unreadable != nullptr)
            dialogs.showFieldError(message, detailOf(unreadable, field_names::expectedNumber()));
        else
            show(message);
    };
    QWidget* cause = nullptr;
    platform::runGuarded(dialogs, [&] {
        try {
            step(recording);
        } catch (const text::ConversionError&) {
            // The flag outlives the rethrow, so the field can be looked up after the guard has
            // dealt with the error.
            notNumber = true;
            throw;
        } catch (const calc::CalcFault& fault) {
            // An unset `faultCause` must not be called. Without a cause the fault goes on to the
            // guard; with one it is shown here together with the field's name.
            cause = fields.faultCause ? fields.faultCause() : nullptr;
            if (cause == nullptr)
                throw;
            dialogs.showFieldFault(platform::escapedErrorText(QString::fromUtf8(fault.what())),
                                   detailOf(cause, field_names::impossibleValue()));
        }
    });
    // The cause of a calculation fault takes precedence over fields named by refusals shown
    // earlier in the same step.
    if (cause != nullptr) {
        focusAtFault(cause);
        return;
    }
    QWidget* field = nullptr;
    // The first refusal that has a field wins, not simply the first refusal: if the first message
    // has none and the second does, the second's field is taken.
    for (const calc::Message message : shown) {
        if ((field = namedBy(fields, message)))
            break;
    }
    // A conversion error records no message of its own, so the texts are searched, but only when
    // no refusal has already given a field.
    if (!field && notNumber)
        field = firstNotNumber(fields.readingOrder);
    if (field)
        focusAtFault(field);
}

void focusAtFault(QWidget* field) {
    // A window that the step closed, or that was not open, stays as it is: the field takes the focus when
    // the operator opens it again.
    QWidget* window = field->window();
    if (window->isVisible())
        window->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    // Selecting the text lets typing replace the wrong value at once. A combo box that is not
    // editable has no line edit and only gets the focus and the frame.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    platform::frameAtFault(field);
}
