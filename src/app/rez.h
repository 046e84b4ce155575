// Results window Formrez: shows the results report in a read-only text area that fills the window, and
// prints it or saves it as a PDF document.
#pragma once

#include "app/document.h"
#include "platform/Controls.h"
#include "platform/Form.h"

#include <QString>

class Application;

class TFormrez : public platform::Form {
public:
    explicit TFormrez(Application& app);

    // Shows the report as written to the report file; the operator reads and copies it, and the next report
    // build replaces it.
    void showReport(const QStringList& lines);

private:
    platform::Memo* Memo1;

private:
    // The print dialog, then the document on the chosen printer.
    void PrintButtonClick();
    // The save dialog, then the document as a PDF file; ".pdf" is added to a name without an extension.
    void PdfButtonClick();

    // The title, the time now and the memo's lines as they stand, edits included.
    document::Document forecastDocument() const;

    platform::Button* PrintButton;
    platform::Button* PdfButton;
    platform::Button* CopyButton;
    platform::Button* RecordButton;
    // The name chosen last time, where the next save dialog starts.
    QString m_pdfName;
};
