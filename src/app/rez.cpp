// Results window Formrez: shows the results report in a read-only text area that fills the window, and
// prints it or saves it as a PDF document.
#include "app/rez.h"

#include "app/forecast_dialogs.h"
#include "platform/Dialogs.h"
#include "platform/WindowLayout.h"
#include "shared/CopyResults.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <utility>

TFormrez::TFormrez(platform::Dialogs& dialogs, std::function<document::Document()> makeDocument,
                   std::function<document::Document()> makeSummary, std::function<void()> showRecord,
                   std::function<bool()> goOnWithStale)
    : Form(dialogs, "Formrez", QStringLiteral("Результаты вычислений"), QSize(449, 314)),
      m_makeDocument(std::move(makeDocument)), m_goOnWithStale(std::move(goOnWithStale)) {
    setStretches(true);
    // The memo wraps long lines at its width and scrolls down a report taller than the window; its
    // fixed-width font keeps the report's indented heading and columns as they are in the file.
    Memo1 = make<platform::Memo>("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setFont(platform::fixedWidthFont());
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setMinimumSize(441, 281);
    PrintButton = make<platform::Button>("PrintButton", QStringLiteral("Печать…"));
    PdfButton = make<platform::Button>("PdfButton", QStringLiteral("Сохранить в PDF…"));
    OdtButton = make<platform::Button>("OdtButton", QStringLiteral("Сохранить в ODT…"));
    SummaryButton = forecast::addSummaryButton(*this, std::move(makeSummary));
    // The report's result lines are already "name = value unit"; the headings and the substances are not
    // results.
    CopyButton = addCopyResults(*this, [this] {
        QStringList results;
        for (const QString& line : Memo1->lines())
            if (line.contains(QStringLiteral(" = ")))
                results << line;
        return results;
    });
    RecordButton = make<platform::Button>("RecordButton", QStringLiteral("Ход расчёта"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Memo1, 1);
    // Two rows of buttons keep the window as narrow as the report: what to look at and copy, then the
    // documents.
    auto* buttons = new QGridLayout;
    buttons->setContentsMargins(6, 6, 6, 6);
    buttons->setSpacing(6);
    buttons->setColumnStretch(0, 1);
    buttons->addWidget(CopyButton, 0, 1);
    buttons->addWidget(RecordButton, 0, 2);
    buttons->addWidget(SummaryButton, 0, 3);
    buttons->addWidget(PrintButton, 1, 1);
    buttons->addWidget(PdfButton, 1, 2);
    buttons->addWidget(OdtButton, 1, 3);
    layout->addLayout(buttons);

    on(PrintButton, &QPushButton::clicked, &TFormrez::PrintButtonClick);
    on(PdfButton, &QPushButton::clicked, &TFormrez::PdfButtonClick);
    on(OdtButton, &QPushButton::clicked, &TFormrez::OdtButtonClick);
    on(RecordButton, &QPushButton::clicked, [showRecord = std::move(showRecord)] { showRecord(); });
}

void TFormrez::PrintButtonClick() {
    if (m_goOnWithStale())
        forecast::printForecast(dialogs(), m_makeDocument);
}

void TFormrez::PdfButtonClick() {
    if (m_goOnWithStale())
        forecast::saveForecastPdf(dialogs(), m_makeDocument, m_pdfName);
}

void TFormrez::OdtButtonClick() {
    if (m_goOnWithStale())
        forecast::saveForecastOdt(dialogs(), m_makeDocument, m_odtName);
}

void TFormrez::showReport(const QStringList& lines) {
    Memo1->setLines(lines);
}
