// Tests of the scenario files: saving, opening, the recent list, the title and the refused files.
#include "app/Application.h"
#include "app/scenario_document.h"
#include "app/pr.h"
#include "single/Kol_har.h"
#include "single/Zarn.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>

#include <sys/resource.h>

#include <csignal>

namespace {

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
    writeBytes(file("huge.zarn"), QByteArray(1024 * 1024 + 1, ' '));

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
        {"newer.zarn", edited("\"version\": 1", "\"version\": 2"),
         "файл создан более новой версией программы (версия формата 2, эта программа читает версии до 1)"},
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
        {"folder.zarn", QByteArray(), "это папка, а не файл"},
        {"huge.zarn", QByteArray(), "файл слишком велик (1048577 байт, сценарий занимает не больше 1 МБ)"},
        {"missing.zarn", QByteArray(), "файла нет"},
    };
    // Opened over a changed window, so that a partial opening would show.
    type(ui::edit(app->Form2(), "Edit1"), QStringLiteral("77"));
    const QStringList before = describe(*app);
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
        EXPECT_EQ(main().windowTitle(), title) << c.name;
    }
}

TEST_F(ScenarioTest, AFailedSaveSaysWhyAndLeavesTheOlderFileIntact) {
    ASSERT_TRUE(saveAs(file("kept.zarn")));
    const QByteArray older = bytesOf(file("kept.zarn"));
    walkSingleRoad();
    QDir().mkpath(file("folder.zarn"));
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {file("none/x.zarn"), QStringLiteral("папки «%1» нет").arg(QDir::toNativeSeparators(file("none")))},
        {file("folder.zarn"), QStringLiteral("на месте файла стоит папка")},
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
              QStringList{QStringLiteral("Не удаётся сохранить сценарий «%1»: ошибка записи "
                                         "(возможно, диск заполнен).")
                              .arg(QDir::toNativeSeparators(file("kept.zarn")))});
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
