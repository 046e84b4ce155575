// Printing through Qt Print Support, which is a library of the program's own (zarn_print) that it loads
// when it first prints: linked, Qt Print Support would be loaded and bound at every start.
#pragma once

#include <QString>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace platform {

// A printer of high resolution for an A4 page upright, named `docName` in the print queue.
class Printer {
public:
    explicit Printer(const QString& docName);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // False when printing cannot be loaded; then there is no printer to reach.
    bool valid() const { return m_printer != nullptr; }
    QPrinter& printer() { return *m_printer; }
    QPagedPaintDevice& device() { return *m_device; }

private:
    QPrinter* m_printer = nullptr;
    QPagedPaintDevice* m_device = nullptr;
};

// Qt's print dialog for `printer` over `parent`; true when the operator confirms. False when printing
// cannot be loaded.
bool askPrintDialog(QPrinter& printer, QWidget* parent);

} // namespace platform

// What the program finds in zarn_print.
extern "C" {
Q_DECL_EXPORT QPrinter* zarnNewPrinter(const QString& docName, QPagedPaintDevice** device);
Q_DECL_EXPORT void zarnDeletePrinter(QPrinter* printer);
Q_DECL_EXPORT bool zarnAskPrint(QPrinter& printer, QWidget* parent);
}
