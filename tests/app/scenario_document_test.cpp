// Tests of the work kept: the modified mark, the question before unsaved work is dropped, and the autosave
// that brings a forecast back after a crash.
#include "app/scenario_document.h"

#include "app/Application.h"
#include "app/pr.h"
#include "single/Kol_har.h"
#include "single/Zarn.h"
#include "support/AppFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace {

const QString caption = QStringLiteral("Программа расчета авaрии на ХОО");
const QString saveQuestion = QStringLiteral("Сохранить изменения в сценарии?");
const QString recoveryQuestion =
    QStringLiteral("Восстановить прогноз, не сохранённый при аварийном завершении?");

class WorkKeptTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->run(false);
    }
    TForm0& main() { return app->Form0(); }
    TForm2& form2() { return app->Form2(); }
    QString file(const char* name) const { return dataDir.filePath(QString::fromUtf8(name)); }

    // Chlorine, 10 t at night, the equivalent quantities computed.
    void computeForecast() {
        click(ui::button(main(), "Button1"));
        ui::listBox(form2(), "ListBox1")->choose(30);
        type(ui::edit(form2(), "Edit1"), QStringLiteral("10"));
        type(ui::edit(form2(), "Edit2"), QStringLiteral("1"));
        type(ui::edit(form2(), "Edit4"), QStringLiteral("20"));
        type(ui::edit(form2(), "Edit6"), QStringLiteral("0.05"));
        type(ui::edit(form2(), "Edit7"), QStringLiteral("1"));
        ui::comboBox(form2(), "ComboBox1")->choose(1);
        ui::comboBox(form2(), "ComboBox2")->choose(1);
        click(ui::button(form2(), "Button1"));
        ASSERT_EQ(ui::edit(form2(), "Edit3")->text(), QStringLiteral("1.80000007152557"));
    }

    // The autosaves in the data folder, of every program.
    QStringList autosaves() const {
        return QDir(testFolders().reportFolder)
            .entryList({QStringLiteral("autosave-*.zarn")}, QDir::Files, QDir::Name);
    }
};

TEST_F(WorkKeptTest, TheModifiedMarkShowsFromTheFirstChangeAlsoBeforeAFirstSave) {
    EXPECT_EQ(main().windowTitle(), caption);
    // Opening and closing windows changes nothing.
    click(ui::button(main(), "Button1"));
    click(ui::button(app->Form1(), "Button2"));
    form2().close();
    EXPECT_FALSE(main().isWindowModified());
    type(ui::edit(form2(), "Edit1"), QStringLiteral("1"));
    EXPECT_TRUE(main().isWindowModified());
    EXPECT_EQ(main().windowTitle(), caption + QStringLiteral("[*]"));
}

// Each way of dropping the forecast asks first, once something was typed, chosen or computed; the answer
// decides: "Отмена" keeps everything as it was, "Не сохранять" goes on, "Сохранить" saves and goes on.
TEST_F(WorkKeptTest, DroppingAChangedForecastAsksToSaveIt) {
    enum Way { CloseBox, Exit, CloseButton, NewScenario, OpenScenario };
    struct Case {
        const char* what;
        Way way;
        platform::SaveChoice answer;
    };
    const Case cases[] = {
        {"close box, cancel", CloseBox, platform::SaveChoice::Cancel},
        {"close box, discard", CloseBox, platform::SaveChoice::Discard},
        {"Выход, cancel", Exit, platform::SaveChoice::Cancel},
        {"Выход, save", Exit, platform::SaveChoice::Save},
        {"Закрыть, cancel", CloseButton, platform::SaveChoice::Cancel},
        {"new, cancel", NewScenario, platform::SaveChoice::Cancel},
        {"new, discard", NewScenario, platform::SaveChoice::Discard},
        {"new, save", NewScenario, platform::SaveChoice::Save},
        {"open, cancel", OpenScenario, platform::SaveChoice::Cancel},
        {"open, discard", OpenScenario, platform::SaveChoice::Discard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.reset();
        dialogs.clear();
        app = std::make_unique<Application>(dialogs, testFolders());
        app->run(false);
        QFile::remove(file("saved.zarn"));
        computeForecast();
        dialogs.answerSaveChanges(c.answer);
        dialogs.answerSave(file("saved.zarn"));
        dialogs.answerOpen(std::nullopt);
        switch (c.way) {
        case CloseBox:
            main().close();
            break;
        case Exit:
            ui::action(main(), "N4")->trigger();
            break;
        case CloseButton:
            click(ui::button(main(), "Button3"));
            break;
        case NewScenario:
            ui::action(main(), "N11")->trigger();
            break;
        case OpenScenario:
            ui::action(main(), "N7")->trigger();
            break;
        }
        EXPECT_EQ(dialogs.questions(), QStringList{saveQuestion});
        const bool cancelled = c.answer == platform::SaveChoice::Cancel;
        const bool saved = c.answer == platform::SaveChoice::Save;
        EXPECT_EQ(QFileInfo::exists(file("saved.zarn")), saved);
        const bool ends = c.way == CloseBox || c.way == Exit || c.way == CloseButton;
        EXPECT_EQ(app->ended(), ends && !cancelled);
        const bool dropped = c.way == NewScenario && !cancelled;
        EXPECT_EQ(ui::edit(form2(), "Edit3")->text(),
                  dropped ? QString() : QStringLiteral("1.80000007152557"));
        // The open dialog comes only after the question is settled.
        const bool openAsked =
            std::any_of(dialogs.boxes().begin(), dialogs.boxes().end(),
                        [](const RecordedBox& b) { return b.kind == RecordedBox::OpenDialog; });
        EXPECT_EQ(openAsked, c.way == OpenScenario && !cancelled);
    }
}

TEST_F(WorkKeptTest, NothingIsAskedWhenNothingChangedSinceTheLastSave) {
    computeForecast();
    dialogs.answerSave(file("kept.zarn"));
    ui::action(main(), "N9")->trigger();
    ASSERT_FALSE(main().isWindowModified());
    dialogs.clear();
    click(ui::button(app->Form1(), "Button2"));
    form2().close();
    main().close();
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_TRUE(app->ended());
}

// "Сохранить" of a forecast with no file asks for one; cancelling that dialog keeps the program running.
TEST_F(WorkKeptTest, ASaveCancelledInItsDialogKeepsTheProgramRunning) {
    computeForecast();
    dialogs.answerSaveChanges(platform::SaveChoice::Save);
    dialogs.answerSave(std::nullopt);
    main().close();
    EXPECT_FALSE(app->ended());
    EXPECT_TRUE(main().isWindowModified());
}

// The autosave is written at each calculation into the data folder, one per program, and is gone once the
// forecast is saved and when the program ends.
TEST_F(WorkKeptTest, TheAutosaveFollowsTheForecastUntilItIsSaved) {
    EXPECT_EQ(autosaves(), QStringList());
    computeForecast();
    QCoreApplication::processEvents();
    ASSERT_EQ(autosaves().size(), 1);
    const QString autosave = app->document().autosaveFile();
    EXPECT_TRUE(QFileInfo::exists(autosave));
    EXPECT_TRUE(QFileInfo::exists(autosave + QStringLiteral(".lock")));

    // Another program with the same folder does not take it: its owner runs.
    RecordingDialogs otherDialogs;
    {
        Application other(otherDialogs, testFolders());
        other.run(false);
        EXPECT_EQ(otherDialogs.questions(), QStringList());
    }
    EXPECT_TRUE(QFileInfo::exists(autosave));

    dialogs.answerSave(file("kept.zarn"));
    ui::action(main(), "N9")->trigger();
    EXPECT_FALSE(QFileInfo::exists(autosave));
    type(ui::edit(form2(), "Edit1"), QStringLiteral("12"));
    app->document().autosave();
    EXPECT_TRUE(QFileInfo::exists(app->document().autosaveFile()));
    app.reset();
    EXPECT_EQ(autosaves(), QStringList());
}

// A program killed while a forecast is open leaves its autosave; the next start offers it back, and the
// forecast returns as it was, not saved.
TEST_F(WorkKeptTest, AForecastComesBackAfterTheProgramWasKilled) {
    const QString folder = testFolders().reportFolder;
    QDir().mkpath(folder);
    QProcess running;
    running.start(QStringLiteral(ZARN_FORECAST_INSTANCE), {folder});
    ASSERT_TRUE(running.waitForStarted());
    ASSERT_TRUE(running.waitForReadyRead(30000)) << running.readAllStandardError().toStdString();
    ASSERT_EQ(running.readAllStandardOutput(), QByteArray("ready\n"));

    // While it runs, its forecast is its own.
    {
        RecordingDialogs otherDialogs;
        Application other(otherDialogs, testFolders());
        other.run(false);
        EXPECT_EQ(otherDialogs.questions(), QStringList());
    }

    running.kill(); // SIGKILL: no handler of the program runs
    ASSERT_TRUE(running.waitForFinished());
    ASSERT_EQ(autosaves().size(), 1);

    app.reset();
    dialogs.clear();
    app = std::make_unique<Application>(dialogs, testFolders());
    app->run(false);
    EXPECT_EQ(dialogs.texts(), QStringList{recoveryQuestion});
    EXPECT_EQ(ui::edit(app->Form2(), "Edit1")->text(), QStringLiteral("10"));
    EXPECT_EQ(ui::edit(app->Form2(), "Edit3")->text(), QStringLiteral("1.80000007152557"));
    EXPECT_EQ(ui::edit(app->Form1(), "Edit1")->text(), QStringLiteral("1.80000007152557"));
    EXPECT_TRUE(app->Form0().isWindowModified());
    EXPECT_EQ(app->document().fileName(), QString());
    // The forecast is now this program's; the dead program's autosave is gone.
    const QStringList left = autosaves();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(QDir(folder).filePath(left.first()), app->document().autosaveFile());

    // Offered once: the next start asks nothing while this program runs.
    RecordingDialogs otherDialogs;
    Application other(otherDialogs, testFolders());
    other.run(false);
    EXPECT_EQ(otherDialogs.questions(), QStringList());
}

// Declined, the forecast is not offered again.
TEST_F(WorkKeptTest, ADeclinedRecoveryIsNotOfferedAgain) {
    const QString folder = testFolders().reportFolder;
    QDir().mkpath(folder);
    QProcess running;
    running.start(QStringLiteral(ZARN_FORECAST_INSTANCE), {folder});
    ASSERT_TRUE(running.waitForReadyRead(30000)) << running.readAllStandardError().toStdString();
    running.kill();
    ASSERT_TRUE(running.waitForFinished());

    app.reset();
    dialogs.clear();
    dialogs.answerYesNo(false);
    app = std::make_unique<Application>(dialogs, testFolders());
    app->run(false);
    EXPECT_EQ(dialogs.questions(), QStringList{recoveryQuestion});
    EXPECT_EQ(ui::edit(app->Form2(), "Edit1")->text(), QString());
    EXPECT_FALSE(app->Form0().isWindowModified());
    EXPECT_EQ(autosaves(), QStringList());
}

// An autosave that cannot be read back is told, not taken, and not offered again.
TEST_F(WorkKeptTest, ABrokenAutosaveIsToldAndRemoved) {
    const QString folder = testFolders().reportFolder;
    QDir().mkpath(folder);
    const QString broken = QDir(folder).filePath(QStringLiteral("autosave-broken.zarn"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"format\": \"zarn-scenario\", \"version\": 2, \"windows\": [");
    file.close();

    app.reset();
    dialogs.clear();
    app = std::make_unique<Application>(dialogs, testFolders());
    app->run(false);
    EXPECT_EQ(
        dialogs.texts(),
        (QStringList{recoveryQuestion,
                     QStringLiteral("Не удаётся восстановить прогноз: файл оборван: данные кончаются раньше, "
                                    "чем сценарий.")}));
    EXPECT_FALSE(app->Form0().isWindowModified());
    EXPECT_FALSE(QFileInfo::exists(broken));
    EXPECT_FALSE(QFileInfo::exists(broken + QStringLiteral(".lock")));
}

} // namespace
