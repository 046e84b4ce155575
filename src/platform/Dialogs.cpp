// Dialogs: the one door to modal interaction (message boxes, the file dialogs and the print dialog).
#include "platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

QString applicationTitle() {
    return QGuiApplication::applicationDisplayName();
}

QString escapedErrorText(const QString& what) {
    QString text = what.trimmed();
    if (text.isEmpty())
        return text;
    const QChar last = text.back();
    if (last != u'.' && last != u'!' && last != u'?' && last != u'…')
        text += u'.';
    return text;
}

void QtDialogs::showError(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, errorCaption, text, QMessageBox::Ok);
    box.exec();
}

void QtDialogs::showEscapedError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok);
    box.exec();
}

std::optional<QString> QtDialogs::askSaveFileName(const QString& filter, const QString& startName) {
    QFileDialog dialog(nullptr, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(QString());
    if (!startName.isEmpty())
        dialog.selectFile(startName);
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
    dialog.setDefaultSuffix(suffix);
    if (!startName.isEmpty())
        dialog.selectFile(startName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

bool QtDialogs::askPrint(QPrinter& printer) {
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace platform
