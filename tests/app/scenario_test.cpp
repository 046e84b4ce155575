// Tests of the scenario files: saving, opening, the recent list, the title and the refused files.
#include "app/Application.h"
#include "app/Forecast.h"
#include "app/pr.h"
#include "app/rec.h"
#include "app/scenario.h"
#include "app/scenario_document.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "forecast/record.h"
#include "forecast/scenario_roads.h"
#include "roads/FacilityRoad.h"
#include "roads/SingleRoad.h"
#include "shared/graf.h"
#include "shared/Potery.h"
#include "single/Kol_har.h"
#include "single/Vrem_podh.h"
#include "single/Vrpod.h"
#include "single/Zarn.h"
#include "support/AppFixture.h"
#include "support/ReportBytes.h"
#include "text/Files.h"
#include "text/NumberText.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QJsonObject>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace {

constexpr int ammonia = 2;
constexpr int fluorine = 27;
constexpr int chlorine = 30;
const QString caption = QStringLiteral("Программа расчета авaрии на ХОО");

// Every named control of every window as an operator sees it, written without the scenario code, so that
// two programs can be compared line by line.
QStringList describe(const Application& app) {
    QStringList out;
    for (platform::Form* window : app.windows()) {
        out << window->objectName() +
                   (window->isVisible() ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
                continue;
            QString line = window->objectName() + u'.' + name + (w->isEnabled() ? " on" : " off") +
                           (w->isVisibleTo(window) ? " visible" : " hidden");
            if (auto* e = qobject_cast<QLineEdit*>(w))
                line += " text=" + e->text();
            if (auto* l = dynamic_cast<platform::ListBox*>(w))
                line += " selected=" + QString::number(l->itemIndex()) + " lines=" + l->lines().join(u'|');
            if (auto* c = dynamic_cast<platform::ComboBox*>(w))
                line += " text=" + c->text() + " position=" + QString::number(c->itemIndex());
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                line += (b->isChecked() ? " checked" : " unchecked");
            if (auto* i = dynamic_cast<platform::Image*>(w))
                line += " picture=" + i->fileName() + " width=" + QString::number(i->pixmap().width());
            else if (auto* l = qobject_cast<QLabel*>(w))
                line += " caption=" + l->text();
            if (auto* m = dynamic_cast<platform::Memo*>(w))
                line += " memo=" + m->toPlainText();
            out << line;
        }
    }
    return out;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The kept state of both roads, as text that two programs can be compared by.
QString roadsOf(const Application& app) {
    QJsonObject roads;
    roads[QStringLiteral("single")] = scenario::singleRoadToJson(app.singleRoad().state());
    roads[QStringLiteral("facility")] = scenario::facilityRoadToJson(app.facilityRoad().state());
    return QString::fromUtf8(QJsonDocument(roads).toJson());
}

} // namespace

class ScenarioTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->run(false);
    }
    TForm0& main() { return app->Form0(); }
    QString file(const char* name) const { return dataDir.filePath(QString::fromUtf8(name)); }

    // The single road as an operator walks it: chlorine, the equivalent quantities and the depth.
    void walkSingleRoad() {
        click(ui::button(main(), "Button1"));
        click(ui::button(app->Form1(), "Button2"));
        TForm2& form2 = app->Form2();
        ui::listBox(form2, "ListBox1")->choose(chlorine);
        type(ui::edit(form2, "Edit1"), QStringLiteral("10"));
        type(ui::edit(form2, "Edit2"), QStringLiteral("1"));
        type(ui::edit(form2, "Edit4"), QStringLiteral("20"));
        type(ui::edit(form2, "Edit6"), QStringLiteral("0.05"));
        type(ui::edit(form2, "Edit7"), QStringLiteral("1"));
        ui::comboBox(form2, "ComboBox1")->choose(1);
        ui::comboBox(form2, "ComboBox2")->type(QStringLiteral("ясно"));
        tick(ui::checkBox(form2, "CheckBox1"), true);
        click(ui::button(form2, "Button1"));
        click(ui::button(app->Form1(), "Button4"));
        ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    }

    bool saveAs(const QString& path) {
        dialogs.answerSave(path);
        ui::action(main(), "N9")->trigger();
        return app->document().fileName() == QFileInfo(path).absoluteFilePath();
    }

    // The single road through every step, with an input error corrected on the way: chlorine, the equivalent
    // quantities, the depth, both areas, the approach time, the duration, the losses and the area window.
    void walkWholeSingleRoad() {
        walkSingleRoad();
        TForm2& form2 = app->Form2();
        TForm1& hub = app->Form1();
        click(ui::button(hub, "Button2"));
        type(ui::edit(form2, "Edit2"), QStringLiteral("1 м/с"));
        click(ui::button(form2, "Button1"));
        ASSERT_EQ(dialogs.errors(),
                  QStringList{QStringLiteral("Неправильный ввод параметров, повторите ввод!")});
        dialogs.clear();
        type(ui::edit(form2, "Edit2"), QStringLiteral("1"));
        click(ui::button(form2, "Button1"));
        click(ui::button(form2, "Button2"));
        click(ui::button(hub, "Button4"));
        click(ui::button(hub, "Button6"));
        click(ui::button(hub, "Button5"));
        click(ui::button(app->Form31(), "Button1"));
        click(ui::button(hub, "Button7"));
        type(ui::edit(app->Forma(), "Edit2"), QStringLiteral("4"));
        click(ui::button(app->Forma(), "Button1"));
        click(ui::button(hub, "Button3"));
        click(ui::button(hub, "Button8"));
        ui::listBox(app->Fo(), "ListBox1")->choose(0);
        type(ui::edit(app->Fo(), "Edit1"), QStringLiteral("12.3"));
        click(ui::button(app->Fo(), "Button1"));
        click(ui::button(hub, "Button10"));
        TForm7& area = app->Form7();
        type(ui::edit(area, "Edit1"), QStringLiteral("1"));
        type(ui::edit(area, "Edit2"), QStringLiteral("2"));
        type(ui::edit(area, "Edit3"), QStringLiteral("3.5"));
        ui::listBox(area, "ListBox1")->choose(2);
        click(ui::button(area, "Button1"));
        ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
        ASSERT_EQ(ui::edit(hub, "Edit3")->text(), QStringLiteral("5"));
        ASSERT_EQ(ui::edit(hub, "Edit9")->text(), QStringLiteral("48"));
        ASSERT_EQ(ui::edit(hub, "Edit11")->text(), QStringLiteral("82.6999969482422"));
        ASSERT_EQ(ui::edit(area, "Edit4")->text(), QStringLiteral("3.30681538581848"));
    }

    // The facility road: 20 °C, 1 m/s, one hour of inversion; chlorine, ammonia (its amount typed with a
    // unit first, which is refused) and fluorine, then four hours, and both areas.
    // The facility walked and saved as a program that kept no roads would have saved it: "earlier.zarn".
    void writeEarlierFile() {
        walkFacility();
        ASSERT_TRUE(saveAs(file("roads.zarn")));
        QJsonObject document = QJsonDocument::fromJson(bytesOf(file("roads.zarn"))).object();
        document.remove(QStringLiteral("single"));
        document.remove(QStringLiteral("facility"));
        writeBytes(file("earlier.zarn"), QJsonDocument(document).toJson());
    }
    void walkFacility() {
        click(ui::button(main(), "Button2"));
        TForm01& hub = app->Form01();
        TFormi& weather = app->Formi();
        TFormi1& entry = app->Formi1();
        click(ui::button(hub, "Button1"));
        type(ui::edit(weather, "Edit1"), QStringLiteral("20"));
        type(ui::edit(weather, "Edit2"), QStringLiteral("1"));
        type(ui::edit(weather, "Edit3"), QStringLiteral("1"));
        ui::listBox(weather, "ListBox1")->choose(0);
        const struct {
            int substance;
            const char* amount;
        } entries[] = {{chlorine, "10"}, {ammonia, "50 т"}, {ammonia, "50"}, {fluorine, "0.5"}};
        for (const auto& e : entries) {
            click(ui::button(weather, "Button1"));
            ui::listBox(entry, "ListBox1")->choose(e.substance);
            type(ui::edit(entry, "Edit1"), QString::fromUtf8(e.amount));
            type(ui::edit(entry, "Edit2"), QStringLiteral("0.05"));
            click(ui::button(entry, "Button1"));
        }
        ASSERT_EQ(dialogs.errors(),
                  QStringList{QStringLiteral("Неправильный ввод параметров, повторите ввод!")});
        dialogs.clear();
        type(ui::edit(weather, "Edit3"), QStringLiteral("4"));
        click(ui::button(weather, "Button2"));
        click(ui::button(hub, "Button5"));
        click(ui::button(hub, "Button2"));
        ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
        ASSERT_EQ(app->facilityRoad().entries().size(), 3u);
    }

    // The report of `program`, saved through its main window under `name`.
    QByteArray reportOf(Application& program, RecordingDialogs& programDialogs, const char* name) {
        programDialogs.answerSave(file(name));
        ui::action(program.Form0(), "N6")->trigger();
        return fileBytes(file(name));
    }

    // Another program, as a colleague starts it, with the same folders.
    std::unique_ptr<Application> another(RecordingDialogs& otherDialogs) {
        auto other = std::make_unique<Application>(otherDialogs, testFolders());
        other->run(false);
        return other;
    }
};

TEST_F(ScenarioTest, TitleNamesTheFileAndShowsTheModifiedMark) {
    EXPECT_EQ(main().windowTitle(), caption);
    ASSERT_TRUE(saveAs(file("хлор-склад.zarn")));
    EXPECT_EQ(dialogs.lastFilter, QStringLiteral("Сценарии (*.zarn)"));
    EXPECT_EQ(dialogs.lastSuffix, QStringLiteral("zarn"));
    EXPECT_EQ(main().windowTitle(), QStringLiteral("хлор-склад.zarn[*] — ") + caption);
    EXPECT_FALSE(main().isWindowModified());
    click(ui::button(main(), "Button1"));
    type(ui::edit(app->Form2(), "Edit1"), QStringLiteral("5"));
    EXPECT_TRUE(main().isWindowModified());
    ui::action(main(), "N8")->trigger();
    EXPECT_FALSE(main().isWindowModified());
    ui::action(main(), "N11")->trigger();
    EXPECT_EQ(main().windowTitle(), caption);
    EXPECT_EQ(ui::edit(app->Form2(), "Edit1")->text(), QString());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(ScenarioTest, ARoundTripBringsEveryControlBackAndSavesTheSameBytes) {
    walkSingleRoad();
    ASSERT_TRUE(saveAs(file("a.zarn")));
    const QStringList saved = describe(*app);

    RecordingDialogs otherDialogs;
    auto other = another(otherDialogs);
    const QStringList fresh = describe(*other);
    ASSERT_TRUE(other->openScenario(file("a.zarn")));
    EXPECT_EQ(describe(*other), saved);
    EXPECT_TRUE(otherDialogs.boxes().empty());
    EXPECT_FALSE(other->Form0().isWindowModified());

    // Saved again, the same bytes; "Новый сценарий" gives the start state back.
    otherDialogs.answerSave(file("b.zarn"));
    ui::action(other->Form0(), "N9")->trigger();
    EXPECT_EQ(bytesOf(file("b.zarn")), bytesOf(file("a.zarn")));
    ui::action(other->Form0(), "N11")->trigger();
    EXPECT_EQ(describe(*other), fresh);
}

// Opened in another program, the single road holds what it held: its class, its quantities and the losses
// window's provision, which a provision typed as no number keeps.
TEST_F(ScenarioTest, TheSingleRoadCalculatesOnAfterOpeningAsItWouldHaveBefore) {
    walkWholeSingleRoad();
    ASSERT_TRUE(saveAs(file("single.zarn")));

    RecordingDialogs otherDialogs;
    auto other = another(otherDialogs);
    const QString fresh = roadsOf(*other);
    ASSERT_TRUE(other->openScenario(file("single.zarn")));
    EXPECT_EQ(describe(*other), describe(*app));
    EXPECT_EQ(roadsOf(*other), roadsOf(*app));
    EXPECT_EQ(reportOf(*other, otherDialogs, "other.txt"), reportOf(*app, dialogs, "this.txt"));

    for (Application* program : {app.get(), other.get()}) {
        // A new time: the depth, the areas, the approach time and the duration anew.
        type(ui::edit(program->Form2(), "Edit7"), QStringLiteral("3"));
        click(ui::button(program->Form1(), "Button4"));
        click(ui::button(program->Form1(), "Button6"));
        click(ui::button(program->Form1(), "Button5"));
        click(ui::button(program->Form1(), "Button7"));
        type(ui::edit(program->Forma(), "Edit2"), QStringLiteral("2"));
        click(ui::button(program->Forma(), "Button1"));
        click(ui::button(program->Form1(), "Button3"));
        click(ui::button(program->Form1(), "Button8"));
        type(ui::edit(program->Fo(), "Edit1"), QStringLiteral("много"));
        click(ui::button(program->Fo(), "Button1"));
    }
    EXPECT_EQ(otherDialogs.texts(), dialogs.texts());
    EXPECT_EQ(ui::edit(other->Form1(), "Edit3")->text(), QStringLiteral("15"));
    EXPECT_EQ(ui::edit(other->Form1(), "Edit11")->text(), QStringLiteral("Error"));
    EXPECT_EQ(describe(*other), describe(*app));
    EXPECT_EQ(roadsOf(*other), roadsOf(*app));
    EXPECT_NE(roadsOf(*other), fresh);
    EXPECT_EQ(reportOf(*other, otherDialogs, "other2.txt"), reportOf(*app, dialogs, "this2.txt"));

    // "Новый сценарий" makes the roads anew as well.
    ui::action(other->Form0(), "N11")->trigger();
    EXPECT_EQ(roadsOf(*other), fresh);
}

// The calculation record reads what every step did, which the file keeps: opened, the record is the one
// before saving, down to the refusal of the ammonia typed with its unit.
TEST_F(ScenarioTest, TheRecordOfAnOpenedScenarioIsTheRecordBeforeSaving) {
    walkWholeSingleRoad();
    walkFacility();
    ASSERT_TRUE(saveAs(file("record.zarn")));
    const auto recordOf = [](const Application& program) {
        return record::toText(record::calculationRecord(program.singleRoad(), program.facilityRoad()));
    };
    const QString before = recordOf(*app);
    ASSERT_FALSE(before.contains(QStringLiteral("не рассчитывалось"))) << before.toStdString();
    ASSERT_TRUE(before.contains(QStringLiteral("Таблица потерь: обеспеченность 12.3 %")))
        << before.toStdString();

    RecordingDialogs otherDialogs;
    auto other = another(otherDialogs);
    ASSERT_TRUE(other->openScenario(file("record.zarn")));
    EXPECT_EQ(recordOf(*other), before);
    EXPECT_TRUE(otherDialogs.boxes().empty());
}

// The accident's particulars typed in the record window come back with the scenario, and so does which road
// the losses belong to; a file written before they were kept opens with them empty.
TEST_F(ScenarioTest, TheDocumentsParticularsAndTheLossesRoadComeBack) {
    app->Formrec().Show();
    type(ui::edit(app->Formrec(), "FacilityEdit"), QStringLiteral("Склад № 3"));
    type(ui::edit(app->Formrec(), "AccidentTimeEdit"), QStringLiteral("25.12.2026 14:30"));
    walkFacility();
    click(ui::button(app->Form01(), "Button3"));
    click(ui::button(app->Fo(), "Button1"));
    ASSERT_TRUE(app->facilityRoad().log().lossesHere);
    ASSERT_FALSE(app->singleRoad().log().lossesHere);
    ASSERT_TRUE(saveAs(file("particulars.zarn")));

    RecordingDialogs otherDialogs;
    auto other = another(otherDialogs);
    ASSERT_TRUE(other->openScenario(file("particulars.zarn")));
    EXPECT_EQ(ui::edit(other->Formrec(), "FacilityEdit")->text(), QStringLiteral("Склад № 3"));
    EXPECT_EQ(ui::edit(other->Formrec(), "AccidentTimeEdit")->text(), QStringLiteral("25.12.2026 14:30"));
    EXPECT_TRUE(other->facilityRoad().log().lossesHere);
    EXPECT_FALSE(other->singleRoad().log().lossesHere);

    // The same file without the new keys: an older program's.
    QFile written(file("particulars.zarn"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(written.readAll());
    written.close();
    for (const char* key : {"FacilityEdit", "AccidentTimeEdit", "lossesHere"})
        EXPECT_TRUE(text.contains(QLatin1String(key))) << key;
    text.replace(QStringLiteral("\"FacilityEdit\""), QStringLiteral("\"UnknownEdit1\""));
    text.replace(QStringLiteral("\"AccidentTimeEdit\""), QStringLiteral("\"UnknownEdit2\""));
    text.replace(QStringLiteral("\"lossesHere\""), QStringLiteral("\"unknownFlag\""));
    QFile older(file("older.zarn"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write(text.toUtf8());
    older.close();
    RecordingDialogs olderDialogs;
    auto third = another(olderDialogs);
    const bool opened = third->openScenario(file("older.zarn"));
    EXPECT_TRUE(opened) << ::testing::PrintToString(olderDialogs.texts());
    if (opened) {
        EXPECT_EQ(ui::edit(third->Formrec(), "FacilityEdit")->text(), QString());
        EXPECT_FALSE(third->facilityRoad().log().lossesHere);
    }
}

// The facility's running total, entries and weather come back, so the next entry adds to the same total.
TEST_F(ScenarioTest, TheFacilityRoadTakesTheNextEntryAfterOpeningAsItWouldHaveBefore) {
    walkFacility();
    ASSERT_TRUE(saveAs(file("facility.zarn")));

    RecordingDialogs otherDialogs;
    auto other = another(otherDialogs);
    ASSERT_TRUE(other->openScenario(file("facility.zarn")));
    EXPECT_EQ(describe(*other), describe(*app));
    EXPECT_EQ(roadsOf(*other), roadsOf(*app));
    EXPECT_EQ(other->facilityRoad().names(), QStringLiteral(" Хлор , Аммиак под давл., Фтор  "));

    for (Application* program : {app.get(), other.get()}) {
        click(ui::button(program->Formi(), "Button1"));
        ui::listBox(program->Formi1(), "ListBox1")->choose(chlorine);
        type(ui::edit(program->Formi1(), "Edit1"), QStringLiteral("5"));
        click(ui::button(program->Formi1(), "Button1"));
        type(ui::edit(program->Formi(), "Edit3"), QStringLiteral("2"));
        click(ui::button(program->Formi(), "Button2"));
        click(ui::button(program->Form01(), "Button5"));
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(otherDialogs.texts(), dialogs.texts());
    EXPECT_EQ(ui::edit(other->Form01(), "Edit1")->text(), ui::edit(app->Form01(), "Edit1")->text());
    EXPECT_EQ(describe(*other), describe(*app));
    EXPECT_EQ(roadsOf(*other), roadsOf(*app));
    EXPECT_EQ(reportOf(*other, otherDialogs, "other.txt"), reportOf(*app, dialogs, "this.txt"));

    // Saved again after the same steps, the same bytes.
    ASSERT_TRUE(saveAs(file("this.zarn")));
    otherDialogs.answerSave(file("other.zarn"));
    ui::action(other->Form0(), "N9")->trigger();
    EXPECT_EQ(bytesOf(file("other.zarn")), bytesOf(file("this.zarn")));
}

// A file of the earlier program, which kept no road, opens with both roads made anew.
TEST_F(ScenarioTest, AFileWithoutTheRoadsOpensThemAnew) {
    walkSingleRoad();
    walkFacility();
    ASSERT_TRUE(saveAs(file("roads.zarn")));
    QJsonObject document = QJsonDocument::fromJson(bytesOf(file("roads.zarn"))).object();
    ASSERT_TRUE(document.contains(QStringLiteral("single")));
    document.remove(QStringLiteral("single"));
    document.remove(QStringLiteral("facility"));
    writeBytes(file("earlier.zarn"), QJsonDocument(document).toJson());

    RecordingDialogs freshDialogs;
    const QString fresh = roadsOf(*another(freshDialogs));
    const QStringList windows = describe(*app);
    ASSERT_TRUE(app->openScenario(file("earlier.zarn")));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(describe(*app), windows);
    EXPECT_EQ(roadsOf(*app), fresh);
}

// The windows not yet opened are saved in their start state, byte for byte as a program with every window
// made saves them.
TEST_F(ScenarioTest, AFreshProgramSavesEveryWindowAsOneWithEveryWindowMade) {
    ASSERT_TRUE(saveAs(file("lazy.zarn")));
    RecordingDialogs eagerDialogs;
    auto eager = another(eagerDialogs);
    eager->windows();
    eagerDialogs.answerSave(file("eager.zarn"));
    ui::action(eager->Form0(), "N9")->trigger();
    EXPECT_EQ(bytesOf(file("lazy.zarn")), bytesOf(file("eager.zarn")));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A file that names one field opens it in a window not yet made; a window opened since the start and left
// out of the file returns to its start state.
TEST_F(ScenarioTest, OpeningMakesTheWindowsTheFileNamesAndResetsTheOthers) {
    writeBytes(file("one.zarn"), R"({"format": "zarn-scenario", "version": 1,
        "windows": {"Form2": {"controls": {"Edit1": {"text": "7"}}}}})");
    RecordingDialogs otherDialogs;
    auto other = another(otherDialogs);
    ASSERT_TRUE(other->openScenario(file("one.zarn")));
    EXPECT_EQ(ui::edit(other->Form2(), "Edit1")->text(), QStringLiteral("7"));
    EXPECT_EQ(ui::edit(other->Form2(), "Edit2")->text(), QString());
    EXPECT_FALSE(other->Form2().isVisible());

    click(ui::button(main(), "Button2"));
    click(ui::button(app->Form01(), "Button1"));
    type(ui::edit(app->Formi(), "Edit1"), QStringLiteral("20"));
    ASSERT_TRUE(app->openScenario(file("one.zarn")));
    EXPECT_EQ(ui::edit(app->Formi(), "Edit1")->text(), QString());
    EXPECT_FALSE(app->Formi().isVisible());
    EXPECT_EQ(ui::edit(app->Form2(), "Edit1")->text(), QStringLiteral("7"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(otherDialogs.texts().isEmpty());
}

// A window the file does not show is made when first opened and shows its part of the file then; until
// then the autosave keeps that part, and "Новый сценарий" drops it.
TEST_F(ScenarioTest, AWindowMadeAfterOpeningShowsTheFileAndTheAutosaveKeepsItUntilThen) {
    walkFacility();
    walkSingleRoad();
    // Saved with the main window alone on screen.
    for (platform::Form* window : app->windows())
        if (window != &main())
            window->close();
    ASSERT_TRUE(saveAs(file("both.zarn")));
    const QStringList saved = describe(*app);

    RecordingDialogs otherDialogs;
    auto other = another(otherDialogs);
    ASSERT_TRUE(other->openScenario(file("both.zarn")));
    // A change in a window of its own, while the roads' windows are not made yet.
    type(ui::edit(other->Formforecast(), "WindEdit"), QStringLiteral("3"));
    other->document().autosave();
    ASSERT_FALSE(other->document().autosaveFile().isEmpty());
    RecordingDialogs thirdDialogs;
    auto third = another(thirdDialogs);
    ASSERT_TRUE(third->openScenario(other->document().autosaveFile()));
    EXPECT_EQ(describe(*third), describe(*other));
    QStringList changed = describe(*other);
    QStringList expected = saved;
    for (QStringList* lines : {&changed, &expected})
        lines->erase(
            std::remove_if(lines->begin(), lines->end(),
                           [](const QString& line) { return line.startsWith("Formforecast.WindEdit"); }),
            lines->end());
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(roadsOf(*third), roadsOf(*app));
    EXPECT_TRUE(otherDialogs.texts().isEmpty()) << otherDialogs.texts().join(u'\n').toStdString();
    EXPECT_TRUE(thirdDialogs.texts().isEmpty()) << thirdDialogs.texts().join(u'\n').toStdString();

    RecordingDialogs newDialogs;
    auto fresh = another(newDialogs);
    ASSERT_TRUE(fresh->openScenario(file("both.zarn")));
    ui::action(fresh->Form0(), "N11")->trigger();
    EXPECT_EQ(ui::edit(fresh->Form2(), "Edit1")->text(), QString());
    EXPECT_EQ(ui::listBox(fresh->Formi(), "ListBox2")->count(), 0);
}

// What can be checked of a window not made yet is checked at opening, with the message a made window gives;
// what only the window knows (the length of its own lists) is checked when it is made, and a part that does
// not fit leaves that window as it starts, with one message.
TEST_F(ScenarioTest, AWindowNotMadeYetIsCheckedAsFarAsItCanBeAtOpening) {
    const struct {
        const char* name;
        const char* windows;
        const char* reason;
    } refused[] = {
        {"type.zarn", R"({"Form2": {"controls": {"Edit1": {"text": 10}}}})",
         "«Form2.Edit1», значение «text» должно быть строкой"},
        {"shown.zarn", R"({"Form7": {"shown": 1}})",
         "окно «Form7», значение «shown» должно быть true или false"},
        {"control.zarn", R"({"Form7": {"controls": {"Edit1": []}}})", "«Form7.Edit1» — не объект JSON"},
        {"fraction.zarn", R"({"Formi": {"controls": {"ListBox1": {"selected": 1.5}}}})",
         "«Formi.ListBox1», значение «selected» должно быть целым числом"},
        {"lines.zarn", R"({"Formi": {"controls": {"ListBox2": {"lines": ["Хлор"], "selected": 1}}}})",
         "«Formi.ListBox2»: позиция 1 за пределами списка (в нём строк: 1)"},
        {"picture.zarn", R"({"Form31": {"controls": {"Image1": {"picture": "../../etc/x.bmp"}}}})",
         "«Form31.Image1»: неизвестный рисунок «../../etc/x.bmp»"},
        {"entries.zarn", R"({"Formi": {}})",
         "«Formi.ListBox2» не совпадает с веществами объекта (строк в списке: 0, веществ: 1)"},
    };
    const QByteArray entry =
        R"("facility": {"entries": [{"name": "Хлор ", "amount": "1", "term": "0x1p+0"}]})";
    for (const auto& c : refused) {
        writeBytes(file(c.name), QByteArray(R"({"format": "zarn-scenario", "version": 1, )") + entry +
                                     R"(, "windows": )" + c.windows + "}");
        RecordingDialogs otherDialogs;
        auto other = another(otherDialogs);
        EXPECT_FALSE(other->openScenario(file(c.name))) << c.name;
        EXPECT_EQ(otherDialogs.errors(),
                  QStringList{QStringLiteral("Не удаётся открыть сценарий «%1»: %2.")
                                  .arg(QDir::toNativeSeparators(file(c.name)), QString::fromUtf8(c.reason))})
            << c.name;
        EXPECT_TRUE(other->facilityRoad().entries().empty()) << c.name;
    }

    writeBytes(file("combo.zarn"), R"({"format": "zarn-scenario", "version": 1,
        "windows": {"Form2": {"controls": {"ComboBox1": {"position": 12}, "Edit1": {"text": "7"}}},
                    "Form1": {"controls": {"Edit1": {"text": "5"}}}}})");
    RecordingDialogs otherDialogs;
    auto other = another(otherDialogs);
    ASSERT_TRUE(other->openScenario(file("combo.zarn")));
    EXPECT_TRUE(otherDialogs.texts().isEmpty());
    click(ui::button(other->Form0(), "Button1"));
    EXPECT_EQ(
        otherDialogs.errors(),
        QStringList{QStringLiteral("Окно «%1» показано без данных сценария: «Form2.ComboBox1»: позиция 12 "
                                   "за пределами списка (в нём строк: 5).")
                        .arg(other->Form2().windowTitle())});
    EXPECT_EQ(ui::edit(other->Form2(), "Edit1")->text(), QString());
    EXPECT_EQ(ui::edit(other->Form1(), "Edit1")->text(), QStringLiteral("5"));
    EXPECT_FALSE(other->Form0().isWindowModified());
}

TEST_F(ScenarioTest, RecentScenariosMostRecentFirstAndAGoneOneLeavesTheList) {
    for (const char* name : {"1.zarn", "2.zarn", "3.zarn"})
        ASSERT_TRUE(saveAs(file(name)));
    QMenu* recent = ui::menu(main(), "N10");
    ASSERT_EQ(recent->actions().size(), 3);
    EXPECT_TRUE(recent->actions()[0]->text().endsWith(QStringLiteral("3.zarn")));
    EXPECT_TRUE(recent->actions()[2]->text().endsWith(QStringLiteral("1.zarn")));

    // Kept in the settings: another program lists them too.
    RecordingDialogs otherDialogs;
    auto other = another(otherDialogs);
    EXPECT_EQ(other->document().recentFiles(), app->document().recentFiles());

    QFile::remove(file("2.zarn"));
    recent->actions()[1]->trigger();
    EXPECT_EQ(dialogs.errors(),
              QStringList{QStringLiteral("Сценария «%1» больше нет; он убран из списка недавних сценариев.")
                              .arg(QDir::toNativeSeparators(file("2.zarn")))});
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_TRUE(recent->actions()[1]->text().endsWith(QStringLiteral("1.zarn")));

    // At most eight.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(saveAs(dataDir.filePath(QStringLiteral("n%1.zarn").arg(i))));
    EXPECT_EQ(recent->actions().size(), 8);
}

TEST_F(ScenarioTest, BadFilesAreRefusedWithOneMessageAndNothingChanges) {
    walkSingleRoad();
    ASSERT_TRUE(saveAs(file("good.zarn")));
    const QByteArray good = bytesOf(file("good.zarn"));
    const auto edited = [&](const char* from, const char* to) {
        QByteArray bytes = good;
        EXPECT_TRUE(bytes.contains(from)) << from;
        return bytes.replace(from, to);
    };
    QDir().mkpath(file("folder.zarn"));
    writeBytes(file("huge.zarn"), QByteArray(16 * 1024 * 1024 + 1, ' '));
    const int version = scenario::formatVersion;
    const QByteArray newerFrom = "\"version\": " + QByteArray::number(version);
    const QByteArray newerTo = "\"version\": " + QByteArray::number(version + 1);
    const QByteArray newerReason =
        QStringLiteral("файл создан более новой версией программы (версия формата %1, "
                       "эта программа читает версии до %2)")
            .arg(version + 1)
            .arg(version)
            .toUtf8();

    const struct {
        const char* name;
        QByteArray bytes; // none: the path is prepared above or left missing
        const char* reason;
    } cases[] = {
        {"empty.zarn", QByteArray(""), "файл пуст"},
        {"text.zarn", QByteArray("Хлор, 10 т"), "это не файл сценария: ошибка в записи JSON (позиция 1)"},
        {"truncated.zarn", good.left(good.size() / 2), "файл оборван: данные кончаются раньше, чем сценарий"},
        {"array.zarn", QByteArray("[1, 2]"), "это не файл сценария (в нём нет объекта JSON)"},
        {"other.zarn", QByteArray(R"({"format": "other", "version": 1})"),
         "это не файл сценария (нет отметки формата «zarn-scenario»)"},
        {"newer.zarn", edited(newerFrom.constData(), newerTo.constData()), newerReason.constData()},
        {"type.zarn", QByteArray(R"({"format": "zarn-scenario", "version": 1,
             "windows": {"Form2": {"controls": {"Edit1": {"text": 10}}}}})"),
         "«Form2.Edit1», значение «text» должно быть строкой"},
        {"flag.zarn", QByteArray(R"({"format": "zarn-scenario", "version": 1,
             "windows": {"Form1": {"controls": {"Button4": {"enabled": "yes"}}}}})"),
         "«Form1.Button4», значение «enabled» должно быть true или false"},
        {"combo.zarn", QByteArray(R"({"format": "zarn-scenario", "version": 1,
             "windows": {"Form2": {"controls": {"ComboBox1": {"position": 12}}}}})"),
         "«Form2.ComboBox1»: позиция 12 за пределами списка (в нём строк: 5)"},
        {"list.zarn", QByteArray(R"({"format": "zarn-scenario", "version": 1,
             "windows": {"Form2": {"controls": {"ListBox1": {"selected": 37}}}}})"),
         "«Form2.ListBox1»: позиция 37 за пределами списка (в нём строк: 37)"},
        {"fraction.zarn", QByteArray(R"({"format": "zarn-scenario", "version": 1,
             "windows": {"Form2": {"controls": {"ListBox1": {"selected": 1.5}}}}})"),
         "«Form2.ListBox1», значение «selected» должно быть целым числом"},
        {"picture.zarn", QByteArray(R"({"format": "zarn-scenario", "version": 1,
             "windows": {"Form31": {"controls": {"Image1": {"picture": "../../etc/x.bmp"}}}}})"),
         "«Form31.Image1»: неизвестный рисунок «../../etc/x.bmp»"},
        {"section.zarn", QByteArray(R"({"format": "zarn-scenario", "version": 1, "facility": []})"),
         "«facility» — не объект JSON"},
        {"substance.zarn", QByteArray(R"({"format": "zarn-scenario", "version": 1,
             "facility": {"entries": [{"name": "Хлор ", "amount": "1", "term": "0x1p+0"},
                                      {"name": "Пиво", "amount": "1", "term": "0x1p+0"}]}})"),
         "«facility.entries[1]», значение «name»: неизвестное вещество «Пиво»"},
        {"class.zarn", QByteArray(R"({"format": "zarn-scenario", "version": 1,
             "single": {"equivalent": {"weather": {"class": "storm"}}}})"),
         "«single.equivalent.weather», значение «class»: неизвестное значение «storm» "
         "(возможны inversion, isothermy, convection)"},
        {"nonumber.zarn", QByteArray(R"({"format": "zarn-scenario", "version": 1,
             "single": {"equivalent": {"amount": "десять"}}})"),
         "«single.equivalent», значение «amount» должно быть числом"},
        {"range.zarn", QByteArray(R"({"format": "zarn-scenario", "version": 1,
             "single": {"depth": {"combined": 1e39}}})"),
         "«single.depth», значение «combined»: 1e+39 — за пределами чисел, с которыми считает программа"},
        {"index.zarn", QByteArray(R"({"format": "zarn-scenario", "version": 1,
             "single": {"approach": {"windIndex": 16}}})"),
         "«single.approach», значение «windIndex» должно быть целым числом от 0 до 15"},
        {"nodes.zarn", QByteArray(R"({"format": "zarn-scenario", "version": 1,
             "single": {"equivalent": {"otherRow": {"K7": [1, 1, 1, 1]}}}})"),
         "«single.equivalent.otherRow», значение «K7» должно быть списком из 5 чисел"},
        {"term.zarn", QByteArray(R"({"format": "zarn-scenario", "version": 1,
             "facility": {"lastTerm": {"term": "0xinf"}}})"),
         "«facility.lastTerm», значение «term» должно быть конечным шестнадцатеричным числом в строке "
         "(как «0x1.4p+3»)"},
        {"folder.zarn", QByteArray(), "это папка, а не файл"},
        {"huge.zarn", QByteArray(), "файл слишком велик (16777217 байт, сценарий занимает не больше 16 МБ)"},
        {"missing.zarn", QByteArray(), "файла нет"},
    };
    // Opened over a changed window, so that a partial opening would show.
    type(ui::edit(app->Form2(), "Edit1"), QStringLiteral("77"));
    const QStringList before = describe(*app);
    const QString roads = roadsOf(*app);
    const QString title = main().windowTitle();
    for (const auto& c : cases) {
        if (!c.bytes.isNull())
            writeBytes(file(c.name), c.bytes);
        dialogs.clear();
        dialogs.answerOpen(file(c.name));
        ui::action(main(), "N7")->trigger();
        EXPECT_EQ(dialogs.errors(),
                  QStringList{QStringLiteral("Не удаётся открыть сценарий «%1»: %2.")
                                  .arg(QDir::toNativeSeparators(file(c.name)), QString::fromUtf8(c.reason))})
            << c.name;
        EXPECT_EQ(describe(*app), before) << c.name;
        EXPECT_EQ(roadsOf(*app), roads) << c.name;
        EXPECT_EQ(main().windowTitle(), title) << c.name;
    }
}

// A scenario's sector picture is decoded when the file is checked, and that picture is the one the sector
// window shows afterwards; one that is no picture refuses the file.
TEST_F(ScenarioTest, ASectorPictureIsCheckedOnceAndAnUnreadableOneRefusesTheFile) {
    walkWholeSingleRoad();
    ASSERT_TRUE(saveAs(file("sector.zarn")));
    ASSERT_TRUE(bytesOf(file("sector.zarn")).contains("\"picture\": \"180.bmp\""));
    const QString picture = testFolders().sectorPicture(180);
    writeBytes(picture, "not a bitmap");

    RecordingDialogs otherDialogs;
    std::unique_ptr<Application> other = another(otherDialogs);
    other->Form31();
    const QStringList fresh = describe(*other);
    EXPECT_FALSE(other->openScenario(file("sector.zarn")));
    EXPECT_EQ(otherDialogs.errors(),
              QStringList{QStringLiteral("Не удаётся открыть сценарий «%1»: не удаётся открыть рисунок «%2».")
                              .arg(QDir::toNativeSeparators(file("sector.zarn")), picture)});
    EXPECT_EQ(describe(*other), fresh);

    drawTestPictures(testFolders().sectorFolder);
    otherDialogs.clear();
    ASSERT_TRUE(other->openScenario(file("sector.zarn")));
    EXPECT_EQ(ui::image(other->Form31(), "Image1")->pixmap().width(), 180);
    ASSERT_TRUE(QFile::remove(picture));
    click(ui::button(other->Form1(), "Button5"));
    EXPECT_TRUE(otherDialogs.texts().isEmpty()) << otherDialogs.texts().join(u'\n').toStdString();
    EXPECT_TRUE(other->Form31().isVisible());
    EXPECT_EQ(ui::image(other->Form31(), "Image1")->pixmap().width(), 180);
}

TEST_F(ScenarioTest, AFailedSaveSaysWhyAndLeavesTheOlderFileIntact) {
    ASSERT_TRUE(saveAs(file("kept.zarn")));
    const QByteArray older = bytesOf(file("kept.zarn"));
    walkSingleRoad();
    QDir().mkpath(file("folder.zarn"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("fifo.zarn")).constData(), 0600), 0);
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {file("none/x.zarn"), QStringLiteral("папки «%1» нет").arg(QDir::toNativeSeparators(file("none")))},
        {file("folder.zarn"), QStringLiteral("на месте файла стоит папка")},
        {file("fifo.zarn"), QStringLiteral("это канал (FIFO), а не обычный файл")},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        EXPECT_FALSE(saveAs(c.path));
        EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("Не удаётся сохранить сценарий «%1»: %2.")
                                                    .arg(QDir::toNativeSeparators(c.path), c.reason)});
    }
    EXPECT_EQ(main().windowTitle(), QStringLiteral("kept.zarn[*] — ") + caption);
    EXPECT_TRUE(main().isWindowModified());

    // A full disk, as the file-size limit of the process makes it: the older file stays as it was.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{1024, limit.rlim_max};
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    dialogs.clear();
    ui::action(main(), "N8")->trigger();
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(dialogs.errors(),
              QStringList{QStringLiteral("Не удаётся сохранить сценарий «%1»: файл слишком велик.")
                              .arg(QDir::toNativeSeparators(file("kept.zarn")))});
    EXPECT_EQ(bytesOf(file("kept.zarn")), older);
    EXPECT_TRUE(main().isWindowModified());

    // A disk that refuses the data as it is made whole: the system's reason, and the older file stays.
    text::setBeforeReplaceHook([] { return ENOSPC; });
    dialogs.clear();
    ui::action(main(), "N8")->trigger();
    text::setBeforeReplaceHook({});
    EXPECT_EQ(dialogs.errors(),
              QStringList{QStringLiteral("Не удаётся сохранить сценарий «%1»: нет места на диске.")
                              .arg(QDir::toNativeSeparators(file("kept.zarn")))});
    EXPECT_EQ(bytesOf(file("kept.zarn")), older);
    EXPECT_TRUE(main().isWindowModified());
}

// A facility of thousands of entries would make a file larger than one that can be opened: it is not
// written, and the older file stays.
TEST_F(ScenarioTest, AScenarioTooLargeToOpenAgainIsNotSaved) {
    ASSERT_TRUE(saveAs(file("kept.zarn")));
    const QByteArray older = bytesOf(file("kept.zarn"));
    type(ui::edit(app->Formi(), "Edit1"), QStringLiteral("20"));
    type(ui::edit(app->Formi(), "Edit2"), QStringLiteral("1"));
    type(ui::edit(app->Formi(), "Edit3"), QStringLiteral("1"));
    ui::listBox(app->Formi(), "ListBox1")->choose(0);
    ui::listBox(app->Formi1(), "ListBox1")->choose(chlorine);
    type(ui::edit(app->Formi1(), "Edit1"), QStringLiteral("0.01"));
    type(ui::edit(app->Formi1(), "Edit2"), QStringLiteral("0.05"));
    for (int i = 0; i < 50000; ++i)
        click(ui::button(app->Formi1(), "Button1"));
    ASSERT_TRUE(dialogs.texts().isEmpty());
    ui::action(main(), "N8")->trigger();
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors()[0].startsWith(
        QStringLiteral("Не удаётся сохранить сценарий «%1»: сценарий слишком велик (")
            .arg(QDir::toNativeSeparators(file("kept.zarn")))))
        << dialogs.errors()[0].toStdString();
    EXPECT_TRUE(dialogs.errors()[0].endsWith(QStringLiteral(" байт, сценарий занимает не больше 16 МБ).")));
    EXPECT_EQ(bytesOf(file("kept.zarn")), older);
    EXPECT_TRUE(main().isWindowModified());
}

// What "zarn FILE.zarn" does before the main window shows: the scenario opens, or its message is shown
// and the program starts empty.
TEST_F(ScenarioTest, StartingWithAFile) {
    walkSingleRoad();
    ASSERT_TRUE(saveAs(file("start.zarn")));
    writeBytes(file("bad.zarn"), "{");
    const QStringList saved = describe(*app);

    RecordingDialogs goodDialogs;
    Application good(goodDialogs, testFolders());
    EXPECT_TRUE(good.openScenario(file("start.zarn")));
    good.run(false);
    EXPECT_EQ(good.Form0().windowTitle(), QStringLiteral("start.zarn[*] — ") + caption);
    EXPECT_EQ(describe(good), saved);

    RecordingDialogs badDialogs;
    Application bad(badDialogs, testFolders());
    const QStringList fresh = describe(bad);
    EXPECT_FALSE(bad.openScenario(file("bad.zarn")));
    bad.run(false);
    EXPECT_EQ(badDialogs.errors().size(), 1);
    EXPECT_EQ(bad.Form0().windowTitle(), caption);
    EXPECT_EQ(describe(bad).mid(1), fresh.mid(1)); // all but the main window, which is shown now
}

namespace {

// Texts from a file are shown as they are: markup in a caption is text, never laid out or read as pictures.
TEST_F(ScenarioTest, ACaptionFromAFileIsPlainText) {
    walkSingleRoad();
    ASSERT_TRUE(saveAs(file("plain.zarn")));
    QJsonObject document = QJsonDocument::fromJson(bytesOf(file("plain.zarn"))).object();
    const QString markup = QStringLiteral("<table><tr><td><b>Инверсия</b></td></tr></table><img src=\"%1\">")
                               .arg(file("missing.png"));
    QJsonObject windows = document.value(QStringLiteral("windows")).toObject();
    QJsonObject form2 = windows.value(QStringLiteral("Form2")).toObject();
    QJsonObject controls = form2.value(QStringLiteral("controls")).toObject();
    QJsonObject label = controls.value(QStringLiteral("Label17")).toObject();
    label[QStringLiteral("caption")] = markup;
    controls[QStringLiteral("Label17")] = label;
    form2[QStringLiteral("controls")] = controls;
    windows[QStringLiteral("Form2")] = form2;
    document[QStringLiteral("windows")] = windows;
    writeBytes(file("markup.zarn"), QJsonDocument(document).toJson());

    ASSERT_TRUE(app->openScenario(file("markup.zarn")));
    QLabel* shown = app->Form2().findChild<QLabel*>(QStringLiteral("Label17"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->textFormat(), Qt::PlainText);
    EXPECT_EQ(shown->text(), markup);
    EXPECT_GE(shown->sizeHint().width(), shown->fontMetrics().horizontalAdvance(markup));
}

// A file is refused when its texts are longer than any a window holds, or when the lists of the facility's
// substances disagree with the facility's entries; what a facility of thousands of entries saves opens.
TEST_F(ScenarioTest, TextsAndListsOfAFileAreCheckedAndLargeFacilitiesOpenAgain) {
    walkFacility();
    ASSERT_TRUE(saveAs(file("facility.zarn")));
    const QJsonObject document = QJsonDocument::fromJson(bytesOf(file("facility.zarn"))).object();
    const auto withControl = [&](const char* window, const char* control, const char* key,
                                 const QJsonValue& value) {
        QJsonObject changed = document;
        QJsonObject windows = changed.value(QStringLiteral("windows")).toObject();
        QJsonObject form = windows.value(QString::fromUtf8(window)).toObject();
        QJsonObject controls = form.value(QStringLiteral("controls")).toObject();
        QJsonObject values = controls.value(QString::fromUtf8(control)).toObject();
        values[QString::fromUtf8(key)] = value;
        controls[QString::fromUtf8(control)] = values;
        form[QStringLiteral("controls")] = controls;
        windows[QString::fromUtf8(window)] = form;
        changed[QStringLiteral("windows")] = windows;
        return QJsonDocument(changed).toJson();
    };
    const QJsonArray names = document.value(QStringLiteral("windows"))
                                 .toObject()
                                 .value(QStringLiteral("Formi"))
                                 .toObject()
                                 .value(QStringLiteral("controls"))
                                 .toObject()
                                 .value(QStringLiteral("ListBox2"))
                                 .toObject()
                                 .value(QStringLiteral("lines"))
                                 .toArray();
    ASSERT_EQ(names.size(), 3);
    QJsonArray more = names;
    more.append(QStringLiteral("Фосген"));
    more.append(QStringLiteral("Хлор"));
    QJsonArray other = names;
    other[0] = QStringLiteral("Фосген");
    const struct {
        const char* name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"more.zarn", withControl("Formi", "ListBox2", "lines", more),
         QStringLiteral(
             "«Formi.ListBox2» не совпадает с веществами объекта (строк в списке: 5, веществ: 3)")},
        {"other.zarn", withControl("Formi", "ListBox2", "lines", other),
         QStringLiteral(
             "«Formi.ListBox2» не совпадает с веществами объекта (строк в списке: 3, веществ: 3)")},
        {"fewer.zarn", withControl("Formi", "ListBox3", "lines", QJsonArray{QStringLiteral("10")}),
         QStringLiteral(
             "«Formi.ListBox3» не совпадает с веществами объекта (строк в списке: 1, веществ: 3)")},
        {"long.zarn", withControl("Form2", "Label17", "caption", QString(32768, u'ж')),
         QStringLiteral("«Form2.Label17», значение «caption»: текст длиннее 32767 знаков")},
        {"longline.zarn", withControl("Formi", "ListBox3", "lines", QJsonArray{QString(40000, u'1')}),
         QStringLiteral("«Formi.ListBox3», значение «lines»: текст длиннее 32767 знаков")},
    };
    const QStringList before = describe(*app);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file(c.name), c.bytes);
        dialogs.clear();
        EXPECT_FALSE(app->openScenario(file(c.name)));
        EXPECT_EQ(dialogs.errors(), QStringList{QStringLiteral("Не удаётся открыть сценарий «%1»: %2.")
                                                    .arg(QDir::toNativeSeparators(file(c.name)), c.reason)});
        EXPECT_EQ(describe(*app), before);
    }
    // A caption of the longest length opens.
    writeBytes(file("longest.zarn"), withControl("Form2", "Label17", "caption", QString(32767, u'ж')));
    EXPECT_TRUE(app->openScenario(file("longest.zarn")));

    // Twelve thousand entries more: saved, and opened in another program.
    for (int i = 0; i < 12000; ++i)
        click(ui::button(app->Formi1(), "Button1"));
    dialogs.clear();
    ASSERT_TRUE(saveAs(file("large.zarn")));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    RecordingDialogs otherDialogs;
    auto large = another(otherDialogs);
    EXPECT_TRUE(large->openScenario(file("large.zarn")));
    EXPECT_TRUE(otherDialogs.texts().isEmpty()) << otherDialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(large->facilityRoad().entries().size(), app->facilityRoad().entries().size());
}

// A file of an earlier program, which keeps no road, shows its lists beside the road made anew; saved again
// it opens again.
TEST_F(ScenarioTest, AFileWithoutTheRoadsSavedAgainOpensAgain) {
    ASSERT_NO_FATAL_FAILURE(writeEarlierFile());
    ASSERT_TRUE(app->openScenario(file("earlier.zarn")));
    ASSERT_TRUE(saveAs(file("again.zarn")));
    dialogs.clear();
    EXPECT_TRUE(app->openScenario(file("again.zarn")));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

// Such a file, or one this program saved of it (a road of no entries), given an entry: the lists show what
// the road holds, and saved again it opens again.
TEST_F(ScenarioTest, AFileWithoutEntriesGivenAnEntrySavedAgainOpensAgain) {
    ASSERT_NO_FATAL_FAILURE(writeEarlierFile());
    ASSERT_TRUE(app->openScenario(file("earlier.zarn")));
    ASSERT_TRUE(saveAs(file("noentries.zarn")));
    ASSERT_EQ(ui::listBox(app->Formi(), "ListBox2")->count(), 3);

    for (const char* name : {"earlier.zarn", "noentries.zarn"}) {
        SCOPED_TRACE(name);
        dialogs.clear();
        ASSERT_TRUE(app->openScenario(file(name)));
        ASSERT_TRUE(app->facilityRoad().entries().empty());
        ui::listBox(app->Formi1(), "ListBox1")->choose(chlorine);
        type(ui::edit(app->Formi1(), "Edit1"), QStringLiteral("7"));
        type(ui::edit(app->Formi1(), "Edit2"), QStringLiteral("0.05"));
        click(ui::button(app->Formi1(), "Button1"));
        ASSERT_EQ(app->facilityRoad().entries().size(), 1u);
        EXPECT_EQ(ui::listBox(app->Formi(), "ListBox2")->lines(),
                  QStringList{app->facilityRoad().entries()[0].name});
        EXPECT_EQ(ui::listBox(app->Formi(), "ListBox3")->lines(), QStringList{QStringLiteral("7")});
        ASSERT_TRUE(saveAs(file("entered.zarn")));
        RecordingDialogs otherDialogs;
        auto other = another(otherDialogs);
        EXPECT_TRUE(other->openScenario(file("entered.zarn")));
        EXPECT_TRUE(otherDialogs.texts().isEmpty()) << otherDialogs.texts().join(u'\n').toStdString();
        EXPECT_EQ(other->facilityRoad().entries().size(), 1u);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    }
}

} // namespace
// A scenario made where the separator is one character opens where it is the other with its numbers in
// that machine's separator, reads as not stale, and computes the same digits; a text that is no number
// stays as typed.
TEST_F(ScenarioTest, AScenarioReadsTheSameWithEitherDecimalSeparator) {
    for (const auto& [made, opened] : {std::pair{u',', u'.'}, std::pair{u'.', u','}}) {
        const QString sep = QString(QChar(made));
        SCOPED_TRACE(sep.toStdString());
        text::setDecimalSeparator(made);
        app.reset();
        app = std::make_unique<Application>(dialogs, testFolders());
        app->run(false);
        click(ui::button(main(), "Button1"));
        TForm2& form2 = app->Form2();
        ui::listBox(form2, "ListBox1")->choose(chlorine);
        type(ui::edit(form2, "Edit1"), QStringLiteral("10"));
        type(ui::edit(form2, "Edit2"), QStringLiteral("1"));
        type(ui::edit(form2, "Edit4"), QStringLiteral("20"));
        type(ui::edit(form2, "Edit6"), QStringLiteral("0") + sep + QStringLiteral("05"));
        type(ui::edit(form2, "Edit7"), QStringLiteral("1"));
        ui::comboBox(form2, "ComboBox1")->choose(1);
        ui::comboBox(form2, "ComboBox2")->choose(1);
        click(ui::button(form2, "Button1"));
        click(ui::button(app->Form1(), "Button4"));
        // A text that is a number on neither machine.
        type(ui::edit(app->Forma(), "Edit2"), QStringLiteral("1 км"));
        ASSERT_EQ(ui::edit(app->Form1(), "Edit1")->text(), QStringLiteral("1") + sep + "80000007152557");
        ASSERT_TRUE(saveAs(file("sep.zarn")));
        const QByteArray bytes = bytesOf(file("sep.zarn"));
        EXPECT_TRUE(bytes.contains("\"number\": \"0.05\"")) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains("\"1.80000007152557\""));
        EXPECT_FALSE(bytes.contains("1,80000007152557"));
        EXPECT_TRUE(bytes.contains("\"text\": \"1 км\""));

        text::setDecimalSeparator(opened);
        const QString other = QString(QChar(opened));
        RecordingDialogs otherDialogs;
        auto there = another(otherDialogs);
        ASSERT_TRUE(there->openScenario(file("sep.zarn"))) << otherDialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(ui::edit(there->Form2(), "Edit6")->text(), QStringLiteral("0") + other + "05");
        EXPECT_EQ(ui::edit(there->Form1(), "Edit1")->text(), QStringLiteral("1") + other + "80000007152557");
        EXPECT_EQ(ui::edit(there->Forma(), "Edit2")->text(), QStringLiteral("1 км"));
        EXPECT_EQ(there->singleRoad().results().qe1.text(), QStringLiteral("1") + other + "80000007152557");
        for (auto step : {SingleRoad::Step::Equivalent, SingleRoad::Step::Depth})
            EXPECT_FALSE(there->singleRoad().isStale(step));
        // Computed again there: the same digits.
        const QString depth = ui::edit(there->Form1(), "Edit12")->text();
        click(ui::button(there->Form2(), "Button1"));
        click(ui::button(there->Form1(), "Button4"));
        EXPECT_EQ(otherDialogs.texts(), QStringList());
        EXPECT_EQ(ui::edit(there->Form1(), "Edit1")->text(), QStringLiteral("1") + other + "80000007152557");
        EXPECT_EQ(ui::edit(there->Form1(), "Edit12")->text(), depth);
        EXPECT_EQ(depth, QStringLiteral("6") + other + "52200031280518");
        there.reset();
    }
    text::setDecimalSeparator(u'.');
}

// A file of the first version kept every text as typed, and reads as it did.
TEST_F(ScenarioTest, AFileOfTheFirstVersionKeepsItsTextsAsTyped) {
    writeBytes(file("old.zarn"), QByteArray(R"({"format": "zarn-scenario", "version": 1,
        "windows": {"Form2": {"controls": {"Edit6": {"text": "0.05"}, "Edit1": {"text": "1,5"}}}}})"));
    text::setDecimalSeparator(u',');
    ASSERT_TRUE(app->openScenario(file("old.zarn")));
    EXPECT_EQ(ui::edit(app->Form2(), "Edit6")->text(), QStringLiteral("0.05"));
    EXPECT_EQ(ui::edit(app->Form2(), "Edit1")->text(), QStringLiteral("1,5"));
    text::setDecimalSeparator(u'.');
}
