// A Dialogs for tests: records every box in order and answers the save and the print dialog from a script.
#include "support/RecordingDialogs.h"

#include <QPrinter>

void RecordingDialogs::showError(const QString& text) {
    m_boxes.push_back({RecordedBox::Error, platform::errorCaption, text});
}

void RecordingDialogs::showEscapedError(const QString& text) {
    m_boxes.push_back({RecordedBox::EscapedError, platform::applicationTitle(), text});
}

std::optional<QString> RecordingDialogs::askSaveFileName(const QString& filter, const QString& startName) {
    lastFilter = filter;
    lastStartName = startName;
    m_boxes.push_back({RecordedBox::SaveDialog, QString(), startName});
    if (m_saveAnswers.empty())
        return std::nullopt;
    const bool confirmed = m_saveAnswers.front().has_value();
    const QString name = m_saveAnswers.front().value_or(QString());
    m_saveAnswers.pop_front();
    if (!confirmed)
        return std::nullopt;
    return name;
}

bool RecordingDialogs::askPrint(QPrinter& printer) {
    m_boxes.push_back({RecordedBox::PrintDialog, QString(), QString()});
    if (m_printAnswers.empty())
        return false;
    const std::optional<QString> answer = m_printAnswers.front();
    m_printAnswers.pop_front();
    if (!answer)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*answer);
    return true;
}

QStringList RecordingDialogs::texts() const {
    QStringList out;
    for (const auto& box : m_boxes)
        if (box.kind != RecordedBox::SaveDialog && box.kind != RecordedBox::PrintDialog)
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
