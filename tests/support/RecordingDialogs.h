// A Dialogs for tests: records every box in order and answers the save and the print dialog from a script.
#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

struct RecordedBox {
    enum Kind { Error, EscapedError, SaveDialog, PrintDialog };
    Kind kind;
    QString caption;
    QString text;
};

class RecordingDialogs : public platform::Dialogs {
public:
    void showError(const QString& text) override;
    void showEscapedError(const QString& text) override;
    std::optional<QString> askSaveFileName(const QString& filter, const QString& startName) override;
    bool askPrint(QPrinter& printer) override;

    // The answer of the next save dialog: a file name, or nothing for Cancel. Unscripted dialogs cancel.
    void answerSave(std::optional<QString> fileName) { m_saveAnswers.push_back(std::move(fileName)); }
    // The answer of the next print dialog: confirmed with the printer turned into a PDF file of that name,
    // or nothing for Cancel. Unscripted dialogs cancel.
    void answerPrint(std::optional<QString> pdfFileName) { m_printAnswers.push_back(std::move(pdfFileName)); }

    const std::vector<RecordedBox>& boxes() const { return m_boxes; }
    // The texts of the message boxes so far, in order.
    QStringList texts() const;
    // The texts of the program's error messages ("Произошла ошибка"), in order.
    QStringList errors() const;
    // The texts of the escaped-error boxes, in order.
    QStringList escapedErrors() const;
    void clear() { m_boxes.clear(); }

    // The filter and start name of the last save dialog.
    QString lastFilter;
    QString lastStartName;

private:
    std::vector<RecordedBox> m_boxes;
    std::deque<std::optional<QString>> m_saveAnswers;
    std::deque<std::optional<QString>> m_printAnswers;
};
