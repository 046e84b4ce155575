// A Dialogs for tests: records every box in order and answers the file and the print dialogs from a script.
#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

struct RecordedBox {
    enum Kind { Error, EscapedError, SaveDialog, OpenDialog, SaveDocumentDialog, PrintDialog, Question };
    Kind kind;
    QString caption;
    QString text;
    QString detail; // the line under the text that names the field at fault
};

class RecordingDialogs : public platform::Dialogs {
public:
    void showError(const QString& text) override;
    void showEscapedError(const QString& text) override;
    void showFieldError(const QString& text, const QString& detail) override;
    void showFieldFault(const QString& text, const QString& detail) override;
    std::optional<QString> askSaveFileName(const QString& filter, const QString& startName) override;
    std::optional<QString> askOpenFileName(const QString& filter, const QString& startName) override;
    std::optional<QString> askSaveDocumentName(const QString& filter, const QString& startName,
                                               const QString& suffix) override;
    bool askPrint(QPrinter& printer) override;
    platform::SaveChoice askSaveChanges(const QString& text) override;
    bool askYesNo(const QString& text) override;

    // The answer of the next save dialog (of either kind): a file name, or nothing for Cancel. Unscripted
    // dialogs cancel.
    void answerSave(std::optional<QString> fileName) { m_saveAnswers.push_back(std::move(fileName)); }
    // The answer of the next open dialog: a file name, or nothing for Cancel.
    void answerOpen(std::optional<QString> fileName) { m_openAnswers.push_back(std::move(fileName)); }
    // The answer of the next print dialog: confirmed with the printer turned into a PDF file of that name,
    // or nothing for Cancel. Unscripted dialogs cancel.
    void answerPrint(std::optional<QString> pdfFileName) { m_printAnswers.push_back(std::move(pdfFileName)); }

    // The answer of the next question whether to save changes; unscripted ones answer "Не сохранять".
    void answerSaveChanges(platform::SaveChoice choice) { m_saveChoices.push_back(choice); }
    // The answer of the next question of "Да" or "Нет"; unscripted ones answer "Да".
    void answerYesNo(bool yes) { m_yesNo.push_back(yes); }

    const std::vector<RecordedBox>& boxes() const { return m_boxes; }
    // The details of the boxes so far, in order: empty for a box without one.
    QStringList details() const;
    // The texts of the questions so far, in order.
    QStringList questions() const;
    // The texts of the message boxes so far (errors and questions), in order.
    QStringList texts() const;
    // The texts of the program's error messages ("Произошла ошибка"), in order.
    QStringList errors() const;
    // The texts of the escaped-error boxes, in order.
    QStringList escapedErrors() const;
    void clear() { m_boxes.clear(); }

    // The filter, start name (and suffix of a document's save dialog) of the last file dialog.
    QString lastFilter;
    QString lastStartName;
    QString lastSuffix;

private:
    std::vector<RecordedBox> m_boxes;
    std::deque<std::optional<QString>> m_saveAnswers;
    std::deque<std::optional<QString>> m_openAnswers;
    std::deque<std::optional<QString>> m_printAnswers;
    std::deque<platform::SaveChoice> m_saveChoices;
    std::deque<bool> m_yesNo;
};
