// A Dialogs for tests: records every box in order and answers the file and the print dialogs from a script.
#include "support/RecordingDialogs.h"

#include <QPrinter>

// Each call appends one box to m_boxes before any answer is looked up, so cancelled and unscripted
// dialogs are on record too. The asking methods then take one answer from the front of their own
// queue, or fall back to a fixed reply when it is empty, so a test queues its answers before it
// triggers the dialog. The list methods filter m_boxes by kind and keep its order. Clearing the
// boxes leaves unused answers queued, and they go to later dialogs.
void RecordingDialogs::showError(const QString& text) {
    m_boxes.push_back({RecordedBox::Error, platform::errorCaption, text, QString()});
}

void RecordingDialogs::showEscapedError(const QString& text) {
    m_boxes.push_back({RecordedBox::EscapedError, platform::applicationTitle(), text, QString()});
}

// Recorded under the same kind as showError, so errors() returns its text as well; only the detail
// tells the two apart.
void RecordingDialogs::showFieldError(const QString& text, const QString& detail) {
    m_boxes.push_back({RecordedBox::Error, platform::errorCaption, text, detail});
}

void RecordingDialogs::showFieldFault(const QString& text, const QString& detail) {
    m_boxes.push_back({RecordedBox::EscapedError, platform::applicationTitle(), text, detail});
}

// Both error kinds give one entry each, even an empty one, so the positions match errors() only
// when no escaped error was shown.
QStringList RecordingDialogs::details() const {
    QStringList out;
    for (const auto& box : m_boxes)
        if (box.kind == RecordedBox::Error || box.kind == RecordedBox::EscapedError)
            out << box.detail;
    return out;
}

namespace {
// A scripted Cancel is removed from the queue like a file name, so it uses up exactly one dialog.
std::optional<QString> nextAnswer(std::deque<std::optional<QString>>& answers) {
    if (answers.empty())
        return std::nullopt;
    // Copied apart from the optional: g++ warns of an uninitialised copy of an optional QString.
    const bool confirmed = answers.front().has_value();
    // Cancel becomes an empty name here, so only the flag read before the pop tells it from a
    // scripted empty name.
    const QString name = answers.front().value_or(QString());
    answers.pop_front();
    if (!confirmed)
        return std::nullopt;
    return name;
}
} // namespace

std::optional<QString> RecordingDialogs::askSaveFileName(const QString& filter, const QString& startName) {
    lastFilter = filter;
    lastStartName = startName;
    m_boxes.push_back({RecordedBox::SaveDialog, QString(), startName, QString()});
    return nextAnswer(m_saveAnswers);
}

// lastSuffix is not touched, so it may still hold the value of an earlier document dialog.
std::optional<QString> RecordingDialogs::askOpenFileName(const QString& filter, const QString& startName) {
    lastFilter = filter;
    lastStartName = startName;
    m_boxes.push_back({RecordedBox::OpenDialog, QString(), startName, QString()});
    return nextAnswer(m_openAnswers);
}

std::optional<QString> RecordingDialogs::askSaveDocumentName(const QString& filter, const QString& startName,
                                                             const QString& suffix) {
    lastFilter = filter;
    lastStartName = startName;
    lastSuffix = suffix;
    m_boxes.push_back({RecordedBox::SaveDocumentDialog, QString(), startName, QString()});
    // The queue is shared with askSaveFileName, so answers must be scripted in the order the two
    // kinds of dialog open.
    return nextAnswer(m_saveAnswers);
}

bool RecordingDialogs::askPrint(QPrinter& printer) {
    m_boxes.push_back({RecordedBox::PrintDialog, QString(), QString(), QString()});
    if (m_printAnswers.empty())
        return false;
    const std::optional<QString> answer = m_printAnswers.front();
    m_printAnswers.pop_front();
    if (!answer)
        return false;
    // Reached only on a confirmed answer; a cancelled dialog leaves the caller's printer as it
    // was.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*answer);
    return true;
}

platform::SaveChoice RecordingDialogs::askSaveChanges(const QString& text) {
    m_boxes.push_back({RecordedBox::Question, platform::applicationTitle(), text, QString()});
    if (m_saveChoices.empty())
        return platform::SaveChoice::Discard;
    const platform::SaveChoice choice = m_saveChoices.front();
    m_saveChoices.pop_front();
    return choice;
}

bool RecordingDialogs::askYesNo(const QString& text) {
    m_boxes.push_back({RecordedBox::Question, platform::applicationTitle(), text, QString()});
    if (m_yesNo.empty())
        return true;
    const bool yes = m_yesNo.front();
    m_yesNo.pop_front();
    return yes;
}

// An error "A" followed by a question "B" gives A, B here, while errors() gives A and questions()
// gives B.
QStringList RecordingDialogs::texts() const {
    QStringList out;
    for (const auto& box : m_boxes)
        if (box.kind == RecordedBox::Error || box.kind == RecordedBox::EscapedError ||
            box.kind == RecordedBox::Question)
            out << box.text;
    return out;
}

QStringList RecordingDialogs::questions() const {
    QStringList out;
    for (const auto& box : m_boxes)
        if (box.kind == RecordedBox::Question)
            out << box.text;
    return out;
}

QStringList RecordingDialogs::errors() const {
    QStringList out;
    for (const auto& box : m_boxes)
        if (box.kind == RecordedBox::Error)
            out << box.text;
    return out;
}

QStringList RecordingDialogs::escapedErrors() const {
    QStringList out;
    for (const auto& box : m_boxes)
        if (box.kind == RecordedBox::EscapedError)
            out << box.text;
    return out;
}
