// Dialogs: the one door to modal interaction (message boxes, the file dialogs and the print dialog).
#include "platform/Dialogs.h"

#include "platform/Printing.h"
#include "text/Errors.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

// Asks the operator through modal Qt boxes and turns the outcome into plain values. Each method
// here that shows a message box or file dialog builds it on the stack, sets it up, blocks in
// exec() and reads the answer before the dialog is destroyed; the print dialog is handed on to
// askPrintDialog. No state is kept between calls, and a cancelled file dialog comes back as an
// empty optional.
QString applicationTitle() {
    return QGuiApplication::applicationDisplayName();
}

QWidget* dialogParent() {
    return QApplication::activeWindow();
}

QString escapedErrorText(const QString& what) {
    return text::sentence(what);
}

void QtDialogs::showError(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, errorCaption, text, QMessageBox::Ok, dialogParent());
    box.exec();
}

void QtDialogs::showEscapedError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, dialogParent());
    box.exec();
}

void QtDialogs::showFieldError(const QString& text, const QString& detail) {
    QMessageBox box(QMessageBox::NoIcon, errorCaption, text, QMessageBox::Ok, dialogParent());
    // The detail goes in the box's separate informative text, where the base class joins it to the
    // text with a line break.
    box.setInformativeText(detail);
    box.exec();
}

void QtDialogs::showFieldFault(const QString& text, const QString& detail) {
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, dialogParent());
    box.setInformativeText(detail);
    box.exec();
}

std::optional<QString> QtDialogs::askSaveFileName(const QString& filter, const QString& startName) {
    QFileDialog dialog(dialogParent(), QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // With the question switched off, the name returned may be that of an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(QString());
    if (!startName.isEmpty())
        dialog.selectFile(startName);
    // A cancelled dialog ends the test first; the check for an empty list guards first() below,
    // which needs an element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtDialogs::askOpenFileName(const QString& filter, const QString& startName) {
    QFileDialog dialog(nullptr, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!startName.isEmpty())
        dialog.selectFile(startName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtDialogs::askSaveDocumentName(const QString& filter, const QString& startName,
                                                      const QString& suffix) {
    QFileDialog dialog(nullptr, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // With the suffix "txt", the typed name "plan" comes back as "plan.txt", while "plan.dat"
    // stays as it is. The overwrite question is left at Qt's default, which asks.
    dialog.setDefaultSuffix(suffix);
    if (!startName.isEmpty())
        dialog.selectFile(startName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

bool QtDialogs::askPrint(QPrinter& printer) {
    return askPrintDialog(printer, dialogParent());
}

SaveChoice QtDialogs::askSaveChanges(const QString& text) {
    QMessageBox box(QMessageBox::Question, applicationTitle(), text, QMessageBox::NoButton, dialogParent());
    // The box owns the buttons it adds, so these pointers are good only while it lives.
    QPushButton* save = box.addButton(QStringLiteral("&Сохранить"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("&Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("&Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    // The buttons are not standard ones, so the answer is found by comparing the clicked button,
    // not from the result of exec(). Whatever is neither save nor discard counts as cancel, which
    // loses nothing.
    if (box.clickedButton() == save)
        return SaveChoice::Save;
    if (box.clickedButton() == discard)
        return SaveChoice::Discard;
    return SaveChoice::Cancel;
}

bool QtDialogs::askYesNo(const QString& text) {
    QMessageBox box(QMessageBox::Question, applicationTitle(), text, QMessageBox::Yes | QMessageBox::No,
                    dialogParent());
    // Only the captions change: the buttons remain the standard Yes and No, so exec() still
    // returns their values and can be compared with Yes.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Нет"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace platform
