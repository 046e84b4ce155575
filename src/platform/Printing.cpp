// Printing through the program's print library, loaded when first used.
#include "platform/Printing.h"

#include "platform/ProgramLibrary.h"

namespace platform {

namespace {

// Functions of the library are looked up by name, their types taken with decltype from the
// header's declarations, which creates no link dependency. Printer obtains its QPrinter and device
// through them and hands the printer back on destruction.
template <class Function> Function* printFunction(const char* name) {
    return reinterpret_cast<Function*>(programFunction("zarn_print", name));
}

} // namespace

Printer::Printer(const QString& docName) {
    // When the lookup gives null, both pointers stay null and valid() is false.
    if (auto* make = printFunction<decltype(zarnNewPrinter)>("zarnNewPrinter"))
        m_printer = make(docName, &m_device);
}

Printer::~Printer() {
    if (m_printer != nullptr)
        printFunction<decltype(zarnDeletePrinter)>("zarnDeletePrinter")(m_printer);
}

bool askPrintDialog(QPrinter& printer, QWidget* parent) {
    auto* ask = printFunction<decltype(zarnAskPrint)>("zarnAskPrint");
    return ask != nullptr && ask(printer, parent);
}

} // namespace platform
