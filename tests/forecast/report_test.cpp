// Tests of the results report: its lines, its file, and the commands that view and save it.
#include "app/Application.h"
#include "app/pr.h"
#include "app/rez.h"
#include "calc/catalogue.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "forecast/report.h"
#include "platform/Dialogs.h"
#include "single/Kol_har.h"
#include "single/Vrpod.h"
#include "single/Zarn.h"
#include "support/AppFixture.h"
#include "support/Golden.h"
#include "support/ReportBytes.h"
#include "text/Errors.h"
#include "text/Files.h"
#include "text/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>

#include <cerrno>
#include <functional>
#include <sys/stat.h>

class ReportTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->run(false);
    }

    QString reportFile() const { return app->folders().reportFile(); }
    QByteArray reportBytes() const { return fileBytes(reportFile()); }
    TFormrez& rez() const { return app->Formrez(); }

public:
    static void typeIn(QLineEdit* field, const QString& text) { type(field, text); }
    static void press(QAbstractButton* button) { click(button); }
    RecordingDialogs& recorded() { return dialogs; }
    Application& application() { return *app; }

    // The chlorine example walked on the single road: 10 t, wind 1 m/s, 20 °C, 5 cm, one hour, a clear
    // night; then the depth (5 km), both areas, the approach to an object at `distance` km and the
    // duration (1 h).
    static void walkSingleRoad(Application& a, const QString& distance = QStringLiteral("4")) {
        TForm2& q = a.Form2();
        ui::listBox(q, "ListBox1")->choose(30);
        type(ui::edit(q, "Edit1"), QStringLiteral("10"));
        type(ui::edit(q, "Edit2"), QStringLiteral("1"));
        type(ui::edit(q, "Edit4"), QStringLiteral("20"));
        type(ui::edit(q, "Edit6"), QStringLiteral("0.05"));
        type(ui::edit(q, "Edit7"), QStringLiteral("1"));
        ui::comboBox(q, "ComboBox1")->choose(1);
        ui::comboBox(q, "ComboBox2")->choose(1);
        click(ui::button(q, "Button1"));
        for (const char* step : {"Button4", "Button6", "Button5"})
            click(ui::button(a.Form1(), step));
        click(ui::button(a.Form1(), "Button7"));
        type(ui::edit(a.Forma(), "Edit2"), distance);
        click(ui::button(a.Forma(), "Button1"));
        click(ui::button(a.Form1(), "Button3"));
    }

    // The depth again with `hours` since the accident in the equivalent-quantity window.
    static void depthAfter(Application& a, const QString& hours) {
        type(ui::edit(a.Form2(), "Edit7"), hours);
        click(ui::button(a.Form1(), "Button4"));
    }

    // The facility road: 20 °C, wind 1 m/s, inversion; 10 t of chlorine and 50 t of pressurised ammonia
    // entered at one hour, fluorine 0.5 t at four hours; then both areas.
    static void walkFacilityRoad(Application& a) {
        click(ui::button(a.Form0(), "Button2"));
        click(ui::button(a.Form01(), "Button1"));
        TFormi& w = a.Formi();
        type(ui::edit(w, "Edit1"), QStringLiteral("20"));
        type(ui::edit(w, "Edit2"), QStringLiteral("1"));
        type(ui::edit(w, "Edit3"), QStringLiteral("1"));
        ui::listBox(w, "ListBox1")->choose(0);
        const struct {
            int position;
            const char* amount;
        } entries[] = {{30, "10"}, {2, "50"}};
        for (const auto& e : entries)
            enterSubstance(a, e.position, QString::fromLatin1(e.amount));
        type(ui::edit(w, "Edit3"), QStringLiteral("4"));
        click(ui::button(w, "Button2"));
        click(ui::button(a.Form01(), "Button1"));
        enterSubstance(a, 27, QStringLiteral("0.5"));
        click(ui::button(a.Form01(), "Button5"));
        click(ui::button(a.Form01(), "Button2"));
    }

    // One substance entered through the facility's entry window, a 5 cm layer.
    static void enterSubstance(Application& a, int position, const QString& amount) {
        click(ui::button(a.Formi(), "Button1"));
        ui::listBox(a.Formi1(), "ListBox1")->choose(position);
        type(ui::edit(a.Formi1(), "Edit1"), amount);
        type(ui::edit(a.Formi1(), "Edit2"), QStringLiteral("0.05"));
        click(ui::button(a.Formi1(), "Button1"));
    }

protected:
    // Chlorine, 10 t, and a full set of single-substance results.
    void fillSingleRoad() { walkSingleRoad(*app); }

    // The text the escaped-error box shows when the report file cannot be written.
    QString reportWriteError() const {
        try {
            text::writeLines(reportFile(), {});
        } catch (const text::FileError& e) {
            return platform::escapedErrorText(QString::fromUtf8(e.what()));
        }
        return QStringLiteral("<the report file could be written>");
    }
};

// --- the report file, byte for byte ---------------------------------------------------------------------

struct FileCase {
    const char* name;
    std::function<void(ReportTest&)> fill;
    const char* golden; // the expected report under tests/data/reports
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportFileTest : public ReportTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ReportFileTest, FileAndWindowHoldTheReportLines) {
    GetParam().fill(*this);
    ui::action(app->Form0(), "N5")->trigger();

    const QString golden = QString::fromLatin1(GetParam().golden);
    EXPECT_EQ(reportBytes(), goldenBytes(golden));
    EXPECT_EQ(ui::memo(rez(), "Memo1")->lines(), goldenLines(golden));
    EXPECT_TRUE(rez().isVisible());
    EXPECT_TRUE(dialogs.boxes().empty());
}

const FileCase fileCases[] = {
    {"NeitherRoad",
     [](ReportTest& t) {
         // Results without an amount on either road write nothing.
         Application& a = t.application();
         ReportTest::walkSingleRoad(a);
         ReportTest::typeIn(ui::edit(a.Form2(), "Edit1"), QString());
         ReportTest::walkFacilityRoad(a);
         ReportTest::typeIn(ui::edit(a.Formi1(), "Edit1"), QString());
     },
     "neither-road.txt"},
    {"SingleSubstanceExample",
     [](ReportTest& t) {
         Application& a = t.application();
         ReportTest::walkSingleRoad(a);
         // The other road's results stand, but no amount stands for it.
         ReportTest::walkFacilityRoad(a);
         ReportTest::typeIn(ui::edit(a.Formi1(), "Edit1"), QString());
     },
     "chlorine.txt"},
    {"AmountWithoutCalculation",
     [](ReportTest& t) {
         Application& a = t.application();
         ui::listBox(a.Form2(), "ListBox1")->choose(30);
         ReportTest::typeIn(ui::edit(a.Form2(), "Edit1"), QStringLiteral("10"));
     },
     "amount-only.txt"},
    {"WordsStandInTheFields",
     [](ReportTest& t) {
         // An object beyond the zone is not reached; a negative wind refuses the duration.
         Application& a = t.application();
         ReportTest::walkSingleRoad(a, QStringLiteral("7.5"));
         ReportTest::typeIn(ui::edit(a.Form2(), "Edit2"), QStringLiteral("-1"));
         ReportTest::press(ui::button(a.Form1(), "Button3"));
         ui::listBox(a.Form2(), "ListBox1")->choose(27);
         ReportTest::typeIn(ui::edit(a.Form2(), "Edit1"), QStringLiteral("0.5"));
         t.recorded().clear();
     },
     "words-in-fields.txt"},
    {"SeveralSubstancesOnly",
     [](ReportTest& t) {
         // Results of the single road stand, but its amount is empty.
         Application& a = t.application();
         ReportTest::walkSingleRoad(a);
         ReportTest::typeIn(ui::edit(a.Form2(), "Edit1"), QString());
         ReportTest::walkFacilityRoad(a);
     },
     "facility.txt"},
    {"BothRoads",
     [](ReportTest& t) {
         Application& a = t.application();
         ReportTest::walkSingleRoad(a);
         ui::listBox(a.Form2(), "ListBox1")->choose(1);
         ReportTest::typeIn(ui::edit(a.Form2(), "Edit1"), QStringLiteral("12.5"));
         ReportTest::walkFacilityRoad(a);
     },
     "acrolein-and-facility.txt"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReportFileTest, ::testing::ValuesIn(fileCases),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

// The two headings and the line ends as bytes: "Рассчёт" with a double "с" and "ё" (0xB8), "Расчёт" with one.
TEST_F(ReportTest, HeadingsAndLineEndsAsBytes) {
    type(ui::edit(app->Form2(), "Edit1"), QStringLiteral("1"));
    type(ui::edit(app->Formi1(), "Edit1"), QStringLiteral("1"));
    ui::action(app->Form0(), "N5")->trigger();
    const QByteArray bytes = reportBytes();
    EXPECT_TRUE(bytes.startsWith(QByteArray(16, ' ') + "\xD0\xE0\xF1\xF1\xF7\xB8\xF2 "))
        << bytes.toHex().data();
    EXPECT_TRUE(bytes.contains("\r\n\r\n\r\n" + QByteArray(16, ' ') + "\xD0\xE0\xF1\xF7\xB8\xF2 "))
        << bytes.toHex().data();
    EXPECT_TRUE(bytes.endsWith(" \xEA\xEC*\xEA\xEC\r\n")) << bytes.toHex().data();
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
}

// The name printed is that of the current selection, never one remembered from an earlier build.
TEST_F(ReportTest, SubstanceNameFollowsTheCurrentSelection) {
    type(ui::edit(app->Form2(), "Edit1"), QStringLiteral("12.5"));
    const struct {
        int position; // -1: nothing selected yet
        QString line;
    } steps[] = {
        {-1, QStringLiteral("разлившееся вещество -   12.5 тонн")},
        {12, QStringLiteral("разлившееся вещество - Метиламин   12.5 тонн")},
        {36, QStringLiteral("разлившееся вещество - Другое вещество  12.5 тонн")},
        {0, QStringLiteral("разлившееся вещество -   12.5 тонн")},
        {30, QStringLiteral("разлившееся вещество - Хлор   12.5 тонн")},
        {27, QStringLiteral("разлившееся вещество - Фтор    12.5 тонн")},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.position);
        if (step.position >= 0)
            ui::listBox(app->Form2(), "ListBox1")->choose(step.position);
        ui::action(app->Form0(), "N5")->trigger();
        const QStringList lines = ui::memo(rez(), "Memo1")->lines();
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[1], step.line);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

// --- building again ---------------------------------------------------------------------------------------

TEST_F(ReportTest, EachBuildRewritesTheFileAndTheOpenWindow) {
    fillSingleRoad();
    ui::action(app->Form0(), "N5")->trigger();
    const QByteArray first = reportBytes();
    ui::action(app->Form0(), "N5")->trigger();
    EXPECT_EQ(reportBytes(), first);

    // The operator's edits in the window go nowhere; the next build replaces them.
    ui::memo(rez(), "Memo1")->setPlainText(QStringLiteral("правка оператора"));
    depthAfter(*app, QStringLiteral("1.1"));
    ui::action(app->Form0(), "N5")->trigger();
    EXPECT_TRUE(rez().isVisible());
    EXPECT_EQ(ui::memo(rez(), "Memo1")->lines().value(2), QStringLiteral("глубина заражения = 5.5 км"));

    // Saving, even when cancelled, builds the report anew too.
    depthAfter(*app, QStringLiteral("1.2"));
    ui::action(app->Form0(), "N6")->trigger();
    EXPECT_EQ(ui::memo(rez(), "Memo1")->lines().value(2), QStringLiteral("глубина заражения = 6 км"));
    EXPECT_EQ(text::readLines(reportFile()), ui::memo(rez(), "Memo1")->lines());
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].kind, RecordedBox::SaveDialog);

    // The results window may be emptied by a build with no amounts.
    type(ui::edit(app->Form2(), "Edit1"), QString());
    ui::action(app->Form0(), "N5")->trigger();
    EXPECT_EQ(reportBytes(), QByteArray());
    EXPECT_TRUE(ui::memo(rez(), "Memo1")->toPlainText().isEmpty());
}

TEST_F(ReportTest, MissingReportFolderIsCreated) {
    ASSERT_FALSE(QFileInfo::exists(app->folders().reportFolder));
    type(ui::edit(app->Form2(), "Edit1"), QStringLiteral("10"));
    ui::action(app->Form0(), "N5")->trigger();
    EXPECT_TRUE(QFileInfo(reportFile()).isFile());
    EXPECT_EQ(ui::memo(rez(), "Memo1")->lines().size(), 9);
    EXPECT_TRUE(dialogs.boxes().empty());
}

// --- saving a copy
// ------------------------------------------------------------------------------------------

TEST_F(ReportTest, SavedCopyEqualsTheReport) {
    fillSingleRoad();
    walkFacilityRoad(*app);
    const QString copy = dataDir.filePath(QStringLiteral("копия.txt"));
    dialogs.answerSave(copy);
    ui::action(app->Form0(), "N6")->trigger();

    EXPECT_EQ(dialogs.lastFilter, QStringLiteral("Текстовые файлы (*.txt)"));
    EXPECT_EQ(dialogs.lastStartName, QString());
    EXPECT_EQ(ui::memo(rez(), "Memo1")->lines().size(), 14);
    EXPECT_EQ(fileBytes(copy), reportBytes());
    EXPECT_FALSE(rez().isVisible());

    // A name typed without an extension gets none; an existing file is overwritten without a question,
    // and the operator's edits in the window are not what is saved.
    const QString second = dataDir.filePath(QStringLiteral("второй"));
    QFile existing(second);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("older content that is longer than nothing at all");
    existing.close();
    ui::memo(rez(), "Memo1")->setPlainText(QStringLiteral("правка оператора"));
    dialogs.answerSave(second);
    ui::action(app->Form0(), "N6")->trigger();
    EXPECT_EQ(dialogs.lastStartName, copy);
    EXPECT_EQ(fileBytes(second), reportBytes());
    EXPECT_FALSE(QFileInfo::exists(second + QStringLiteral(".txt")));

    // Cancelling keeps the last chosen name for the next dialog.
    ui::action(app->Form0(), "N6")->trigger();
    ui::action(app->Form0(), "N6")->trigger();
    EXPECT_EQ(dialogs.lastStartName, second);
    EXPECT_EQ(dialogs.texts(), QStringList());
}

// A line wider than the window wraps there, but the copy keeps it whole.
TEST_F(ReportTest, SavedCopyKeepsWrappedLinesWhole) {
    // Eleven substances of the catalogue, one tonne each, at 20 °C, wind 1 m/s, one hour, inversion.
    click(ui::button(app->Form0(), "Button2"));
    click(ui::button(app->Form01(), "Button1"));
    type(ui::edit(app->Formi(), "Edit1"), QStringLiteral("20"));
    type(ui::edit(app->Formi(), "Edit2"), QStringLiteral("1"));
    type(ui::edit(app->Formi(), "Edit3"), QStringLiteral("1"));
    ui::listBox(app->Formi(), "ListBox1")->choose(0);
    for (int position = 1; position <= 11; ++position)
        enterSubstance(*app, position, QStringLiteral("1"));
    const QString names = app->facilityRoad().names();
    ASSERT_EQ(app->facilityRoad().entries().size(), 11u);
    ui::action(app->Form0(), "N5")->trigger();
    QCoreApplication::processEvents();
    const QTextBlock namesBlock = ui::memo(rez(), "Memo1")->document()->findBlockByNumber(1);
    ASSERT_EQ(namesBlock.text(), QStringLiteral("разлившиеся вещества  ") + names);
    EXPECT_GT(namesBlock.layout()->lineCount(), 1);

    const QString copy = dataDir.filePath(QStringLiteral("copy.txt"));
    dialogs.answerSave(copy);
    ui::action(app->Form0(), "N6")->trigger();
    EXPECT_EQ(text::readLines(copy).value(1), QStringLiteral("разлившиеся вещества  ") + names);
    EXPECT_EQ(fileBytes(copy), reportBytes());
}

TEST_F(ReportTest, SaveFileThatCannotBeCreatedIsAnEscapedError) {
    fillSingleRoad();
    const QString copy = dataDir.filePath(QStringLiteral("нет такой папки/copy.txt"));
    dialogs.answerSave(copy);
    ui::action(app->Form0(), "N6")->trigger();

    const QStringList errors = dialogs.escapedErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(copy)) << errors[0].toStdString();
    EXPECT_TRUE(dialogs.errors().isEmpty());
    EXPECT_EQ(fileBytes(reportFile()), windows1251Lines(ui::memo(rez(), "Memo1")->lines()));
    EXPECT_EQ(ui::memo(rez(), "Memo1")->lines().value(1),
              QStringLiteral("разлившееся вещество - Хлор   10 тонн"));
}

// --- a report file that cannot be written ---------------------------------------------------------------

// Root ignores permission bits, so the failures are made by what stands in the file's or the folder's place.
struct BrokenPlace {
    const char* name;
    bool viaSave;       // N6 in place of N5
    bool folderIsAFile; // a regular file where the folder should be; otherwise a folder where the file should
                        // be
};

void PrintTo(const BrokenPlace& c, std::ostream* os) {
    *os << c.name;
}

class UnwritableReportTest : public ReportTest, public ::testing::WithParamInterface<BrokenPlace> {};

TEST_P(UnwritableReportTest, CommandEndsWithTheFileErrorAndNoOlderReport) {
    const QString folder = app->folders().reportFolder;
    fillSingleRoad();
    QString older;
    if (GetParam().folderIsAFile) {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.write("not a folder");
    } else {
        // An older report has been built and shown; then the report file's place is taken by a folder.
        ui::action(app->Form0(), "N5")->trigger();
        older = ui::memo(rez(), "Memo1")->toPlainText();
        ASSERT_FALSE(older.isEmpty());
        rez().close();
        ASSERT_TRUE(QFile::remove(reportFile()));
        ASSERT_TRUE(QDir().mkpath(reportFile()));
    }
    depthAfter(*app, QStringLiteral("2"));
    dialogs.answerSave(dataDir.filePath(QStringLiteral("copy.txt")));

    (GetParam().viaSave ? ui::action(app->Form0(), "N6") : ui::action(app->Form0(), "N5"))->trigger();

    EXPECT_EQ(dialogs.escapedErrors(), QStringList{reportWriteError()});
    EXPECT_TRUE(dialogs.escapedErrors().value(0).contains(reportFile()));
    ASSERT_EQ(dialogs.boxes().size(), 1u) << "no save dialog";
    EXPECT_FALSE(rez().isVisible());
    EXPECT_EQ(ui::memo(rez(), "Memo1")->toPlainText(), older);
    EXPECT_FALSE(QFileInfo::exists(dataDir.filePath(QStringLiteral("copy.txt"))));
}

INSTANTIATE_TEST_SUITE_P(Places, UnwritableReportTest,
                         ::testing::Values(BrokenPlace{"FolderInPlaceOfTheFile_View", false, false},
                                           BrokenPlace{"FolderInPlaceOfTheFile_Save", true, false},
                                           BrokenPlace{"FileInPlaceOfTheFolder_View", false, true},
                                           BrokenPlace{"FileInPlaceOfTheFolder_Save", true, true}),
                         [](const ::testing::TestParamInfo<BrokenPlace>& info) { return info.param.name; });

// --- hostile field texts --------------------------------------------------------------------------------

// Control characters count as blanks around a number, so such a text is accepted and reaches the report;
// there each becomes a blank and the report keeps its nine lines.
TEST_F(ReportTest, ControlCharactersInAFieldBecomeBlanksInReportAndCopy) {
    const struct {
        const char* name;
        QString amount;
        QString printed;
    } cases[] = {
        {"LineFeed", QStringLiteral("\n5"), QStringLiteral(" 5")},
        {"CarriageReturn", QStringLiteral("5\r6"), QStringLiteral("5 6")},
        {"NoBreakSpace", QStringLiteral("5\u00A0000"), QStringLiteral("5 000")},
        {"Nul", QString::fromUtf16(u"5\0", 2), QStringLiteral("5 ")},
    };
    fillSingleRoad();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        type(ui::edit(app->Form2(), "Edit1"), c.amount);
        const QString copy = dataDir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".txt"));
        dialogs.answerSave(copy);
        ui::action(app->Form0(), "N6")->trigger();

        const QByteArray report = reportBytes();
        EXPECT_EQ(report.count("\r\n"), 9);
        EXPECT_EQ(report.count('\n'), 9);
        EXPECT_EQ(report.count('\r'), 9);
        EXPECT_FALSE(report.contains('\0'));
        EXPECT_EQ(fileBytes(copy), report);
        const QStringList shown = ui::memo(rez(), "Memo1")->lines();
        ASSERT_EQ(shown.size(), 9);
        EXPECT_EQ(shown[1],
                  QStringLiteral("разлившееся вещество - Хлор   ") + c.printed + QStringLiteral(" тонн"));
        EXPECT_EQ(windows1251Lines(shown), report);
    }
    EXPECT_TRUE(dialogs.escapedErrors().isEmpty());
}

// --- faults while writing
// -----------------------------------------------------------------------------------

// A full disk at the moment of the write: the command ends with the error naming the reason, and the
// older report stays in the file and in the window, byte for byte.
TEST_F(ReportTest, FullDiskKeepsTheOlderReport) {
    fillSingleRoad();
    ui::action(app->Form0(), "N5")->trigger();
    const QByteArray older = reportBytes();
    const QStringList olderLines = ui::memo(rez(), "Memo1")->lines();
    rez().close();

    text::setBeforeReplaceHook([] { return ENOSPC; });
    type(ui::edit(app->Form2(), "Edit1"), QStringLiteral("9.99"));
    ui::action(app->Form0(), "N5")->trigger();
    ui::action(app->Form0(), "N6")->trigger();
    text::setBeforeReplaceHook({});

    const QString error =
        QStringLiteral("Не удаётся записать файл «%1»: нет места на диске.").arg(reportFile());
    EXPECT_EQ(dialogs.texts(), QStringList({error, error}));
    EXPECT_EQ(reportBytes(), older);
    EXPECT_EQ(ui::memo(rez(), "Memo1")->lines(), olderLines);
    EXPECT_FALSE(rez().isVisible());
    EXPECT_EQ(QDir(app->folders().reportFolder).entryList(QDir::Files), QStringList{"otchet.txt"});
}

// A FIFO chosen in the save dialog, or standing where the report goes, is refused at once.
TEST_F(ReportTest, FifoIsRefusedAsReportAndAsCopy) {
    fillSingleRoad();
    const QString fifo = dataDir.filePath(QStringLiteral("канал"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    dialogs.answerSave(fifo);
    ui::action(app->Form0(), "N6")->trigger();
    EXPECT_EQ(
        dialogs.escapedErrors(),
        QStringList{
            QStringLiteral("Не удаётся записать файл «%1»: это канал (FIFO), а не обычный файл.").arg(fifo)});
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());

    dialogs.clear();
    ASSERT_TRUE(QFile::remove(reportFile()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(reportFile()).constData(), 0600), 0);
    ui::action(app->Form0(), "N5")->trigger();
    EXPECT_EQ(
        dialogs.escapedErrors(),
        QStringList{QStringLiteral("Не удаётся записать файл «%1»: это канал (FIFO), а не обычный файл.")
                        .arg(reportFile())});
}

// With no usable home folder there is no data folder: the report is refused, nothing is written anywhere.
TEST_F(ReportTest, NoHomeFolderRefusesTheReport) {
    ProgramFolders folders = app->folders();
    folders.setUserDataFolder(QProcessEnvironment());
    app.reset();
    app = std::make_unique<Application>(dialogs, folders);
    app->run(false);
    type(ui::edit(app->Form2(), "Edit1"), QStringLiteral("10"));
    dialogs.answerSave(dataDir.filePath(QStringLiteral("copy.txt")));

    ui::action(app->Form0(), "N5")->trigger();
    ui::action(app->Form0(), "N6")->trigger();

    const QString error = QStringLiteral(
        "Не удаётся записать файл «otchet.txt»: не задана домашняя папка пользователя (HOME).");
    EXPECT_EQ(dialogs.texts(), QStringList({error, error}));
    EXPECT_FALSE(app->Formrez().isVisible());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("otchet.txt")));
    EXPECT_FALSE(QFileInfo::exists(dataDir.filePath(QStringLiteral("copy.txt"))));
}

// --- two instances
// ------------------------------------------------------------------------------------------

// Two instances with one data folder, each building and saving 300 reports at the same time: every
// results window and every copy holds its own report, and the report file is always a whole one.
TEST(ReportInstances, TwoInstancesWithOneDataFolderKeepTheirOwnReports) {
    QTemporaryDir folder;
    QProcess first;
    QProcess second;
    for (QProcess* instance : {&first, &second}) {
        instance->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        instance->start(QStringLiteral(ZARN_REPORT_INSTANCE),
                        {folder.path(), instance == &first ? QStringLiteral("1") : QStringLiteral("2"),
                         QStringLiteral("300")});
    }
    for (QProcess* instance : {&first, &second}) {
        ASSERT_TRUE(instance->waitForFinished(120000));
        EXPECT_EQ(instance->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(instance->exitCode(), 0);
    }
}
