// Results window Formrez: shows the results report in a read-only text area that fills the window, and
// prints it or saves it as a PDF document.
#pragma once

#include "forecast/document.h"
#include "platform/Controls.h"
#include "platform/Form.h"

#include <QString>

#include <functional>

class TFormrez : public platform::Form {
public:
    // `makeDocument` gives the forecast's document as of now, `makeSummary` its summary page; `showRecord`
    // opens the record window; `goOnWithStale` is asked before the document is printed or saved and stops
    // it when false.
    TFormrez(platform::Dialogs& dialogs, std::function<document::Document()> makeDocument,
             std::function<document::Document()> makeSummary, std::function<void()> showRecord,
             std::function<bool()> goOnWithStale);

    // Shows the report as written to the report file; the operator reads and copies it, and the next report
    // build replaces it.
    void showReport(const QStringList& lines);

private:
    std::function<document::Document()> m_makeDocument;
    std::function<bool()> m_goOnWithStale;
    platform::Memo* Memo1;

private:
    // The print dialog, then the document on the chosen printer.
    void PrintButtonClick();
    // The save dialog, then the document as a PDF file; ".pdf" is added to a name without an extension.
    void PdfButtonClick();
    // The same as an OpenDocument text, ".odt" added.
    void OdtButtonClick();

    platform::Button* PrintButton;
    platform::Button* PdfButton;
    platform::Button* OdtButton;
    platform::Button* SummaryButton;
    platform::Button* CopyButton;
    platform::Button* RecordButton;
    // The names chosen last time, where the next save dialogs start.
    QString m_pdfName;
    QString m_odtName;
};
