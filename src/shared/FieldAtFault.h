// The field at fault: after a step's refusals, the first field they name takes the focus, its text selected
// and framed in red until its text changes.
#pragma once

#include "calc/messages.h"
#include "roads/Refusals.h"

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace platform {
class Dialogs;
}

// The fields a step reads, as the window that runs it knows them.
struct FaultFields {
    // In the step's reading order: a text that is not a number (BadInput, or a conversion error of the step)
    // names the first of them whose text is not one.
    std::vector<QWidget*> readingOrder;
    // The field each message names.
    std::vector<std::pair<calc::Message, QWidget*>> named;
    // The field whose value alone makes the step's arithmetic fail (a layer of 0), when there is one.
    std::function<QWidget*()> faultCause = {};
};

// A field's name as its message says it: its accessible name, set by its window.
QString fieldName(const QWidget* field);

// Runs `step` with a Refuse that shows every message through `show` and remembers it; an exception that
// escapes the step is shown in the escaped-error box, as the handler guard shows it. A text that is not a
// number is told with the field's name and the number's form expected ("Ожидается число, например 0,05"),
// an arithmetic fault with the field that caused it. After the boxes the first field that a message names
// (the one that caused the fault, or the first that is not a number) takes the focus and the red frame.
void runShowingFault(platform::Dialogs& dialogs, const FaultFields& fields, const Refuse& show,
                     const std::function<void(const Refuse& refuse)>& step);

// Gives `field` the focus in its window (raised when it is open; a hidden window gives it the focus when it
// is opened again), selects its text and frames it in red until the text changes.
void focusAtFault(QWidget* field);
