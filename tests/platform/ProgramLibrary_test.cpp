// Tests of the program's own libraries loaded when first used: the print library and the refusals.
#include "platform/Printing.h"
#include "platform/ProgramLibrary.h"

#include <QPageLayout>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

TEST(ProgramLibrary, ThePrinterComesFromThePrintLibrarySetForAnA4PageUpright) {
    platform::Printer printer(QStringLiteral("Прогноз"));
    ASSERT_TRUE(printer.valid());
    EXPECT_EQ(printer.printer().docName(), QStringLiteral("Прогноз"));
    EXPECT_EQ(printer.printer().pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(&printer.device(), static_cast<QPagedPaintDevice*>(&printer.printer()));
}

TEST(ProgramLibrary, ALibraryOrFunctionThatIsNotThereIsNone) {
    const struct {
        const char* library;
        const char* function;
    } missing[] = {{"zarn_none", "zarnNewPrinter"}, {"zarn_print", "zarnNoSuchFunction"}};
    for (const auto& m : missing)
        for (int time = 0; time < 2; ++time) // the second time from what the first found
            EXPECT_EQ(platform::programFunction(m.library, m.function), nullptr) << m.library << m.function;
    EXPECT_NE(platform::programFunction("zarn_print", "zarnAskPrint"), nullptr);
}

} // namespace
