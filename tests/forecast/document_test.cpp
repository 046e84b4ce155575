// Tests of the document: its text, fonts and pages as the PDF tools read them, tables across pages, drawings
// and the whole-or-nothing PDF file.
#include "forecast/document.h"

#include "support/PdfTools.h"
#include "support/Printers.h"
#include "text/Errors.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

const QStringList chlorineReport = {
    QStringLiteral("                Рассчёт параметров для аварии с одним АХОВ"),
    QStringLiteral("разлившееся вещество - Хлор  10 тонн"),
    QStringLiteral("глубина заражения = 12.3456 км"),
    QStringLiteral("площадь зоны фактического заражения = 9.87654 км*км"),
    QStringLiteral("площадь зоны возможного заражения = 119.453 км*км"),
    QStringLiteral("время подхода зараженного воздуха к объекту = 0 ч"),
    QStringLiteral("продолжительность заражения = 1 ч"),
    QString(),
    QString(),
};

document::Document chlorineDocument() {
    return {
        QDateTime(QDate(2024, 5, 17), QTime(14, 30)), {document::Paragraph{chlorineReport}}, QString(), {}};
}

QString save(const QTemporaryDir& dir, const document::Document& doc, const QString& name) {
    const QString path = dir.filePath(name);
    document::savePdf(doc, path);
    return path;
}

TEST(Document, PdfOfAChlorineReportHoldsItsTextInAnEmbeddedFont) {
    QTemporaryDir dir;
    const QString path = save(dir, chlorineDocument(), QStringLiteral("хлор.pdf"));
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(document::title)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("17.05.2024 14:30")));
    for (const QString& line : chlorineReport)
        EXPECT_TRUE(text.contains(line.simplified())) << line.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("стр. 1 из 1")));
    EXPECT_EQ(pdfPages(path), 1);

    // Every font is DejaVu, embedded, with a Unicode map for extraction.
    const QStringList fonts = pdfFonts(path).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    const QRegularExpression flags(QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s"));
    for (const QString& font : fonts) {
        SCOPED_TRACE(font.toStdString());
        EXPECT_TRUE(font.startsWith(QStringLiteral("DejaVuSans")));
        const QRegularExpressionMatch m = flags.match(font);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1), QStringLiteral("yes"));
        EXPECT_EQ(m.captured(3), QStringLiteral("yes"));
    }
}

// 300 rows of two lines each span several pages; no row is split, each page of the table opens with its
// header and every page says which it is.
TEST(Document, LongTableSpansPagesWithoutSplittingARow) {
    document::Table table;
    table.header = {QStringLiteral("Номер"), QStringLiteral("Содержание")};
    table.weights = {1, 3};
    for (int i = 0; i < 300; ++i) {
        const QString id = QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'));
        table.rows.push_back({id, id + QStringLiteral("a начало\n") + id + QStringLiteral("b конец")});
    }
    document::Document doc = chlorineDocument();
    doc.blocks.push_back(table);
    doc.blocks.push_back(document::Paragraph{{QStringLiteral("После таблицы")}});

    QTemporaryDir dir;
    const QString path = save(dir, doc, QStringLiteral("long.pdf"));
    const int pages = pdfPages(path);
    ASSERT_GT(pages, 2);

    std::vector<int> firstPart(300, 0), secondPart(300, 0);
    const QRegularExpression part(QStringLiteral("\\bR(\\d{3})([ab])\\b"));
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const QString text = pdfText(path, page, page);
        EXPECT_TRUE(text.contains(QStringLiteral("стр. %1 из %2").arg(page).arg(pages)));
        bool rowsHere = false;
        for (const QRegularExpressionMatch& m : part.globalMatch(text)) {
            auto& seen = m.captured(2) == u'a' ? firstPart : secondPart;
            EXPECT_EQ(seen[m.captured(1).toInt()], 0) << "twice: " << m.captured(0).toStdString();
            seen[m.captured(1).toInt()] = page;
            rowsHere = true;
        }
        if (rowsHere) {
            EXPECT_TRUE(text.contains(QStringLiteral("Номер Содержание")));
        }
    }
    for (int i = 0; i < 300; ++i) {
        EXPECT_GT(firstPart[i], 0) << i;
        EXPECT_EQ(firstPart[i], secondPart[i]) << "row " << i << " split";
        if (i > 0) {
            EXPECT_GE(firstPart[i], firstPart[i - 1]);
        }
    }
    EXPECT_TRUE(pdfText(path, pages, pages).contains(QStringLiteral("После таблицы")));
}

// A drawing is painted once into a rectangle on the page of its given height, its caption below it.
TEST(Document, DrawingIsPaintedIntoItsRectangleWithItsCaption) {
    int calls = 0;
    QRectF given;
    document::Document doc = chlorineDocument();
    doc.blocks.push_back(document::Drawing{QStringLiteral("Зона заражения в масштабе"), 60,
                                           [&](QPainter& painter, const QRectF& rect) {
                                               ++calls;
                                               given = rect;
                                               painter.drawEllipse(rect);
                                           }});
    QTemporaryDir dir;
    const QString path = save(dir, doc, QStringLiteral("drawing.pdf"));
    EXPECT_EQ(calls, 1);
    // 60 mm at the PDF's 600 dpi.
    EXPECT_NEAR(given.height(), 60 * 600 / 25.4, 1);
    EXPECT_GT(given.top(), 0);
    EXPECT_GT(given.width(), 0);
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("Зона заражения в масштабе")));
}

// A file that cannot be written leaves nothing behind and names itself and the reason; an existing file
// is replaced whole.
TEST(Document, PdfFileIsWrittenWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath(QStringLiteral("нет/отчёт.pdf"));
    const QString folder = dir.filePath(QStringLiteral("папка.pdf"));
    QDir().mkpath(folder);
    for (const QString& path : {missingFolder, folder}) {
        SCOPED_TRACE(path.toStdString());
        try {
            document::savePdf(chlorineDocument(), path);
            ADD_FAILURE() << "no error";
        } catch (const text::FileError& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.startsWith(QStringLiteral("Не удаётся записать файл «%1»: ").arg(path)))
                << text.toStdString();
            EXPECT_GT(text.size(), QStringLiteral("Не удаётся записать файл «%1»: ").arg(path).size());
        }
    }
    EXPECT_FALSE(QFile::exists(missingFolder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);

    const QString existing = dir.filePath(QStringLiteral("old.pdf"));
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(1 << 20, 'x'));
    old.close();
    document::savePdf(chlorineDocument(), existing);
    QFile fresh(existing);
    ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
    const QByteArray bytes = fresh.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_FALSE(bytes.contains("xxxxxxxx"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.pdf")});

    // A full disk, as the file-size limit of the process makes it: the reason in Russian, the older file
    // as it was.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{4096, limit.rlim_max};
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message;
    try {
        document::savePdf(chlorineDocument(), existing);
    } catch (const text::FileError& e) {
        message = e.text();
    }
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(message, QStringLiteral("Не удаётся записать файл «%1»: файл слишком велик").arg(existing));
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.pdf")});
}

} // namespace

// A page break starts what follows on a page of its own, never leaving an empty page; the OpenDocument
// text of the same blocks holds the paragraphs, the table's cells and the page break.
TEST(Document, PageBreakAndTheOpenDocumentText) {
    document::Document doc = chlorineDocument();
    doc.blocks.push_back(document::PageBreak{});
    doc.blocks.push_back(document::PageBreak{});
    doc.blocks.push_back(document::Table{{QStringLiteral("Величина"), QStringLiteral("Значение")},
                                         {{QStringLiteral("Глубина"), QStringLiteral("5 км")}},
                                         {}});
    QTemporaryDir dir;
    const QString pdf = save(dir, doc, QStringLiteral("break.pdf"));
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_TRUE(pdfText(pdf, 2, 2).contains(QStringLiteral("Величина Значение Глубина 5 км")));

    const QString odt = dir.filePath(QStringLiteral("break.odt"));
    document::saveOdt(doc, odt);
    const QString content =
        toolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("content.xml")});
    for (const QString& expected :
         {document::title, QStringLiteral("17.05.2024 14:30"), QStringLiteral("разлившееся вещество - Хлор"),
          QStringLiteral("<table:table "), QStringLiteral("Глубина"), QStringLiteral("5 км"),
          QStringLiteral("fo:break-before=\"page\"")})
        EXPECT_TRUE(content.contains(expected)) << expected.toStdString();
    EXPECT_EQ(toolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("mimetype")}),
              QStringLiteral("application/vnd.oasis.opendocument.text"));
}
