// Tests of the results window Formrez: the report's text area, and the report printed and saved as PDF.
#include "app/rez.h"
#include "forecast/document.h"
#include "support/AppFixture.h"
#include "support/Find.h"
#include "support/ForecastFixture.h"
#include "support/PdfTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

TEST_F(AppFixture, ResultsWindowIsOneReadOnlyWrappingTextArea) {
    TFormrez& rez = app->Formrez();
    EXPECT_EQ(rez.windowTitle(), QStringLiteral("Результаты вычислений"));
    EXPECT_FALSE(rez.isVisible());
    EXPECT_TRUE(ui::memo(rez, "Memo1")->toPlainText().isEmpty());
    EXPECT_TRUE(ui::memo(rez, "Memo1")->isEnabled());
    EXPECT_TRUE(ui::memo(rez, "Memo1")->isReadOnly());
    // Every letter one width, so the report's indented heading reads as in the file.
    const QFontMetrics metrics(ui::memo(rez, "Memo1")->font());
    EXPECT_EQ(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'W'));
    EXPECT_EQ(metrics.horizontalAdvance(u' '), metrics.horizontalAdvance(u'Ж'));
    EXPECT_EQ(ui::memo(rez, "Memo1")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(ui::memo(rez, "Memo1")->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(ui::memo(rez, "Memo1")->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    rez.Show();
    QCoreApplication::processEvents();
    // The memo fills the window above the row of buttons.
    const auto* print = rez.findChild<QPushButton*>(QStringLiteral("PrintButton"));
    const auto* pdf = rez.findChild<QPushButton*>(QStringLiteral("PdfButton"));
    ASSERT_TRUE(print && pdf);
    EXPECT_EQ(ui::memo(rez, "Memo1")->geometry(), QRect(0, 0, rez.width(), ui::memo(rez, "Memo1")->height()));
    EXPECT_GE(ui::memo(rez, "Memo1")->width(), 441);
    EXPECT_GE(ui::memo(rez, "Memo1")->height(), 281);
    for (const QPushButton* button : {print, pdf}) {
        EXPECT_TRUE(button->isVisible() && button->isEnabled());
        EXPECT_GE(button->geometry().top(), ui::memo(rez, "Memo1")->geometry().bottom());
        EXPECT_TRUE(rez.rect().contains(button->geometry()));
        EXPECT_GE(button->width(), button->sizeHint().width());
    }
    EXPECT_EQ(ui::caption(print), QStringLiteral("Печать…"));
    EXPECT_EQ(ui::caption(pdf), QStringLiteral("Сохранить в PDF…"));

    // A text taller than the window scrolls; typing changes nothing.
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("Строка %1").arg(i);
    ui::memo(rez, "Memo1")->setPlainText(lines.join(u'\n'));
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui::memo(rez, "Memo1")->verticalScrollBar()->isVisible());
    EXPECT_GT(ui::memo(rez, "Memo1")->verticalScrollBar()->maximum(), 0);
    QTest::keyClicks(ui::memo(rez, "Memo1"), QStringLiteral("abc"));
    EXPECT_EQ(ui::memo(rez, "Memo1")->lines(), lines);

    // Closing only hides it.
    rez.close();
    EXPECT_FALSE(rez.isVisible());
    EXPECT_FALSE(app->ended());
}

namespace {

// The results window of the chlorine example, its report built.
class ResultsDocument : public ForecastFixture {
protected:
    void SetUp() override {
        ForecastFixture::SetUp();
        chlorineThroughEveryStep();
        ui::action(app->Form0(), "N5")->trigger();
        ASSERT_TRUE(rez().isVisible());
        reportLines = ui::memo(rez(), "Memo1")->lines();
        ASSERT_FALSE(reportLines.isEmpty());
    }
    TFormrez& rez() { return app->Formrez(); }
    QPushButton* button(const char* name) { return rez().findChild<QPushButton*>(QLatin1String(name)); }

    void expectReport(const QString& path) {
        const QString text = pdfText(path);
        EXPECT_TRUE(text.contains(document::title));
        for (const QString& line : reportLines)
            EXPECT_TRUE(text.contains(line.simplified())) << line.toStdString();
    }

    QStringList reportLines;
    QTemporaryDir out;
};

} // namespace

// The name typed, the file written: ".pdf" joins a name without an extension; the next dialog starts with
// the name written last.
TEST_F(ResultsDocument, SavesThePdfUnderTheChosenName) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"прогноз", "прогноз.pdf"},
                 {"прогноз.", "прогноз.pdf"},
                 {"отчёт.PDF", "отчёт.PDF"},
                 {"v1.2", "v1.2"},
                 {"папка.x/прогноз", "папка.x/прогноз.pdf"}};
    QDir(out.path()).mkpath(QStringLiteral("папка.x"));
    QString previous;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        dialogs.answerSave(out.filePath(QString::fromUtf8(c.typed)));
        click(button("PdfButton"));
        EXPECT_EQ(dialogs.lastFilter, QStringLiteral("Документы PDF (*.pdf)"));
        EXPECT_EQ(dialogs.lastStartName, previous);
        ASSERT_EQ(dialogs.boxes().size(), 1u);
        EXPECT_EQ(dialogs.boxes()[0].kind, RecordedBox::SaveDialog);
        const QString written = out.filePath(QString::fromUtf8(c.written));
        ASSERT_TRUE(QFileInfo(written).isFile());
        expectReport(written);
        previous = written;
    }
}

TEST_F(ResultsDocument, CancelledSaveWritesNothing) {
    dialogs.answerSave(std::nullopt);
    click(button("PdfButton"));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].kind, RecordedBox::SaveDialog);
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

// A file that cannot be written is named with the reason; nothing is left behind and the window goes on.
TEST_F(ResultsDocument, UnwritablePdfSaysSoAndLeavesNothing) {
    const QString path = out.filePath(QStringLiteral("нет/прогноз.pdf"));
    dialogs.answerSave(path);
    click(button("PdfButton"));
    ASSERT_EQ(dialogs.escapedErrors().size(), 1);
    EXPECT_TRUE(
        dialogs.escapedErrors()[0].startsWith(QStringLiteral("Не удаётся записать файл «%1»: ").arg(path)))
        << dialogs.escapedErrors()[0].toStdString();
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    EXPECT_TRUE(rez().isVisible());
}

// The print dialog confirmed prints the document (here to a PDF file); cancelled, it prints nothing.
TEST_F(ResultsDocument, PrintsThroughThePrintDialog) {
    const QString printed = out.filePath(QStringLiteral("printed.pdf"));
    dialogs.answerPrint(std::nullopt);
    click(button("PrintButton"));
    dialogs.answerPrint(printed);
    click(button("PrintButton"));
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.boxes()[0].kind, RecordedBox::PrintDialog);
    EXPECT_EQ(dialogs.boxes()[1].kind, RecordedBox::PrintDialog);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("printed.pdf")});
    expectReport(printed);
    EXPECT_GE(pdfPages(printed), 1);
}
