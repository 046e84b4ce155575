// The program's print library (zarn_print): the printer and Qt's print dialog, through Qt Print Support.
#include "platform/Printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

QPrinter* zarnNewPrinter(const QString& docName, QPagedPaintDevice** device) {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setDocName(docName);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    *device = printer;
    return printer;
}

void zarnDeletePrinter(QPrinter* printer) {
    delete printer;
}

bool zarnAskPrint(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
