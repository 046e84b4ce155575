// Dialogs: the one door to modal interaction (message boxes, the file dialogs and the print dialog).
#pragma once

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

namespace platform {

// Caption of every message box that the program's own handlers show.
inline const QString errorCaption = QStringLiteral("Произошла ошибка");

// The answers to the question before unsaved work would be lost.
enum class SaveChoice { Save, Discard, Cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The program's error message: no icon, caption "Произошла ошибка", OK. Returns when dismissed.
    virtual void showError(const QString& text) = 0;

    // An error that escaped a handler: the application's title as caption, error icon, OK.
    virtual void showEscapedError(const QString& text) = 0;

    // The same boxes with the field at fault named under the text (`detail`); the text stays as it is.
    // Without a box of their own, the detail follows the text on its own line.
    virtual void showFieldError(const QString& text, const QString& detail) {
        showError(text + u'\n' + detail);
    }
    virtual void showFieldFault(const QString& text, const QString& detail) {
        showEscapedError(text + u'\n' + detail);
    }

    // The save-file dialog: one filter, no extension added, no overwrite question, starts with `startName`.
    // Returns the chosen name, or nothing when the operator cancels.
    virtual std::optional<QString> askSaveFileName(const QString& filter, const QString& startName) = 0;

    // The open-file dialog: one filter, an existing file only, starts with `startName`. Returns the chosen
    // name, or nothing when the operator cancels.
    virtual std::optional<QString> askOpenFileName(const QString& filter, const QString& startName) = 0;

    // The save dialog of a document: one filter, asks before replacing a file, adds `suffix` to a name that
    // has none, starts with `startName`. Returns the chosen name, or nothing when the operator cancels.
    virtual std::optional<QString> askSaveDocumentName(const QString& filter, const QString& startName,
                                                       const QString& suffix) = 0;
    // The print dialog for `printer`. Returns true when the operator confirms; the printer then holds the
    // choices made in the dialog.
    virtual bool askPrint(QPrinter& printer) = 0;

    // The question before work not saved would be lost: the application's title as caption, question icon,
    // "Сохранить", "Не сохранять" and "Отмена" (also Escape and the close box).
    virtual SaveChoice askSaveChanges(const QString& text) = 0;
    // A question answered "Да" or "Нет": the application's title as caption, question icon; Escape and the
    // close box answer "Нет". Returns true for "Да".
    virtual bool askYesNo(const QString& text) = 0;
};

// The real dialogs over QMessageBox and QFileDialog, each over the window in use.
class QtDialogs : public Dialogs {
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
    SaveChoice askSaveChanges(const QString& text) override;
    bool askYesNo(const QString& text) override;
};

// The window a dialog opens over: the active window, or none when the program has none.
QWidget* dialogParent();

// Caption of the escaped-error box: the application's title.
QString applicationTitle();

// The text an escaped error shows: its own text, with a full stop added when it lacks closing punctuation.
QString escapedErrorText(const QString& what);

} // namespace platform
