// Tests of the scenario files refused: bad files and pictures, failed saves, files too large, texts and
// lists that a file may not hold.
#include "support/ScenarioFixture.h"

// Each case is opened through the menu action, as a user would do it, over one window with unsaved
// changes. A refusal must give exactly one message and leave the windows, the calculated roads and
// the title as they were, so checking comes before anything is applied.
TEST_F(ScenarioTest, BadFilesAreRefusedWithOneMessageAndNothingChanges) {
    walkSingleRoad();
    ASSERT_TRUE(saveAs(file("good.zarn")));
    const QByteArray good = bytesOf(file("good.zarn"));
    // Works on a copy, so each edit starts from the good file. The expectation on the searched
    // text matters: replacing a text that is not there changes nothing, and the case would then
    // open a valid scenario instead of a bad one.
    const auto edited = [&](const char* from, const char* to) {
        QByteArray bytes = good;
        EXPECT_TRUE(bytes.contains(from)) << from;
        return bytes.replace(from, to);
    };
    QDir().mkpath(file("folder.zarn"));
    // 16 * 1024 * 1024 + 1 = 16777217 bytes, one more than the limit; the same number stands in
    // the expected message. The content is only spaces, which is no JSON either, so the message
    // about the size also shows that the size is judged first.
    writeBytes(file("huge.zarn"), QByteArray(16 * 1024 * 1024 + 1, ' '));
    const int version = scenario::formatVersion;
    // The version is taken from the program's constant, so the case stays one version ahead when
    // the format changes: with 2 as the current version, the file would claim 3. The search text
    // has to match the spacing the saved file uses after the colon.
    const QByteArray newerFrom = "\"version\": " + QByteArray::number(version);
    const QByteArray newerTo = "\"version\": " + QByteArray::number(version + 1);
    // Kept in a variable of its own because the table holds only a pointer into these bytes, and
    // they must live until the loop over the cases has ended.
    const QByteArray newerReason =
        QStringLiteral("файл создан более новой версией программы (версия формата %1, "
                       "эта программа читает версии до %2)")
            .arg(version + 1)
            .arg(version)
            .toUtf8();

    // Most of the files written out here are complete but for a single wrong value, so the message
    // can be expected to name that value and its place. They claim version 1, which is still read;
    // a higher number than the program's would be refused for the version before the value was
    // looked at.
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
    // Taken after the typing above, so the 77 is part of what has to survive each refusal.
    const QStringList before = describe(*app);
    const QString roads = roadsOf(*app);
    const QString title = main().windowTitle();
    for (const auto& c : cases) {
        // Null and empty differ here: QByteArray("") is empty but not null, so empty.zarn is
        // written with no bytes, while QByteArray() is null and skips the writing. With isEmpty()
        // in its place, empty.zarn would never be made and would be reported as missing.
        if (!c.bytes.isNull())
            writeBytes(file(c.name), c.bytes);
        // Drops the message of the case before, so the comparison with a list of one text proves
        // that this opening gave one error and no second.
        dialogs.clear();
        // The answer is set before the action is triggered, since the action asks for the path
        // while it runs.
        dialogs.answerOpen(file(c.name));
        ui::action(main(), "N7")->trigger();
        // Both texts go into one call of arg(), which fills the places in a single pass; with two
        // calls, a percent sign and digit inside the path could be taken for a place to fill.
        EXPECT_EQ(dialogs.errors(),
                  QStringList{QStringLiteral("Не удаётся открыть сценарий «%1»: %2.")
                                  .arg(QDir::toNativeSeparators(file(c.name)), QString::fromUtf8(c.reason))})
            << c.name;
        // The snapshot is not renewed between cases, so a change let through by one file fails
        // that case and those after it; the first name reported is the one to look at.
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
    // The rest depends on this picture: if the walk led to another sector, spoiling 180.bmp would
    // not touch the scenario and the refusal below would not come.
    ASSERT_TRUE(bytesOf(file("sector.zarn")).contains("\"picture\": \"180.bmp\""));
    const QString picture = testFolders().sectorPicture(180);
    writeBytes(picture, "not a bitmap");

    RecordingDialogs otherDialogs;
    std::unique_ptr<Application> other = another(otherDialogs);
    // Asking for the sector window makes it before the opening, so the picture is checked against
    // a window that exists, and the snapshot below includes its start state.
    other->Form31();
    const QStringList fresh = describe(*other);
    EXPECT_FALSE(other->openScenario(file("sector.zarn")));
    EXPECT_EQ(otherDialogs.errors(),
              QStringList{QStringLiteral("Не удаётся открыть сценарий «%1»: не удаётся открыть рисунок «%2».")
                              .arg(QDir::toNativeSeparators(file("sector.zarn")), picture)});
    EXPECT_EQ(describe(*other), fresh);

    // Draws the pictures again over the spoiled one; the scenario file itself is unchanged, so
    // only the picture decided the refusal above.
    drawTestPictures(testFolders().sectorFolder);
    otherDialogs.clear();
    ASSERT_TRUE(other->openScenario(file("sector.zarn")));
    EXPECT_EQ(ui::image(other->Form31(), "Image1")->pixmap().width(), 180);
    // With the picture gone from the disk, a window that read it again on the click would show a
    // message or lose the image. The width of 180 further down can then only come from the picture
    // decoded at opening.
    ASSERT_TRUE(QFile::remove(picture));
    click(ui::button(other->Form1(), "Button5"));
    EXPECT_TRUE(otherDialogs.texts().isEmpty()) << otherDialogs.texts().join(u'\n').toStdString();
    EXPECT_TRUE(other->Form31().isVisible());
    EXPECT_EQ(ui::image(other->Form31(), "Image1")->pixmap().width(), 180);
}

TEST_F(ScenarioTest, AFailedSaveSaysWhyAndLeavesTheOlderFileIntact) {
    ASSERT_TRUE(saveAs(file("kept.zarn")));
    // Read before the walk changes the windows, so the scenario in memory differs from the file
    // from here on, and a save that went through by mistake would show in the bytes.
    const QByteArray older = bytesOf(file("kept.zarn"));
    walkSingleRoad();
    QDir().mkpath(file("folder.zarn"));
    // Opening a FIFO for writing can wait until something reads from it, so the kind of file has
    // to be found out before that; otherwise this case would hang rather than fail. encodeName
    // gives the path in the bytes the system call takes.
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
    // A failed save under another name must not move the scenario to that name. The saves below
    // ask for no path and rely on it: they go to kept.zarn.
    EXPECT_EQ(main().windowTitle(), QStringLiteral("kept.zarn[*] — ") + caption);
    EXPECT_TRUE(main().isWindowModified());

    // A full disk, as the file-size limit of the process makes it: the older file stays as it was.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit is lowered, to 1024 bytes. The hard limit is kept, because a process
    // without privileges cannot raise it again and the old limit could not be restored.
    const rlimit small{1024, limit.rlim_max};
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, which the
    // program can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    dialogs.clear();
    ui::action(main(), "N8")->trigger();
    // Restored before the first check, as the limit holds for every file the process writes, test
    // output included. The limit goes back before the signal handler, so no write meets the low
    // limit with the default action in force.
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
    // The hook is not part of the fixture and would go on failing later saves, so it is emptied as
    // soon as the save has run. While set, its ENOSPC is treated as the system's error and gives
    // the reason expected below.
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
    // The fields keep their text between clicks, so nothing is typed again. To pass 16 MB
    // (16777216 bytes) with 50000 entries, the file needs about 336 bytes for each; if the format
    // becomes much shorter, this count has to grow.
    for (int i = 0; i < 50000; ++i)
        click(ui::button(app->Formi1(), "Button1"));
    // A click that was refused would have shown a message and added no entry, and the file might
    // then stay under the limit; the test stops here rather than fail later for an unclear reason.
    ASSERT_TRUE(dialogs.texts().isEmpty());
    ui::action(main(), "N8")->trigger();
    ASSERT_EQ(dialogs.errors().size(), 1);
    // Only the beginning and the end of the message are compared, because the byte count between
    // them changes with whatever the format writes for an entry.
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
// Texts from a file are shown as they are: markup in a caption is text, never laid out or read as pictures.
TEST_F(ScenarioTest, ACaptionFromAFileIsPlainText) {
    walkSingleRoad();
    ASSERT_TRUE(saveAs(file("plain.zarn")));
    QJsonObject document = QJsonDocument::fromJson(bytesOf(file("plain.zarn"))).object();
    const QString markup = QStringLiteral("<table><tr><td><b>Инверсия</b></td></tr></table><img src=\"%1\">")
                               .arg(file("missing.png"));
    // QJsonObject is a value, so each of these is a copy of its level. The changed caption reaches
    // the document only because every level is put back, from the label outwards; with one step
    // left out, the file would hold the old caption.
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
    // Laid out as rich text, the label would be about as wide as the one word in the table. Being
    // at least as wide as the whole markup on one line shows that the tags themselves take up
    // room.
    EXPECT_GE(shown->sizeHint().width(), shown->fontMetrics().horizontalAdvance(markup));
}

// A file is refused when its texts are longer than any a window holds, or when the lists of the facility's
// substances disagree with the facility's entries; what a facility of thousands of entries saves opens.
TEST_F(ScenarioTest, TextsAndListsOfAFileAreCheckedAndLargeFacilitiesOpenAgain) {
    walkFacility();
    ASSERT_TRUE(saveAs(file("facility.zarn")));
    const QJsonObject document = QJsonDocument::fromJson(bytesOf(file("facility.zarn"))).object();
    // Returns the saved scenario with one value of one control replaced. The captured document is
    // never changed, so each call starts from the same valid file and the cases do not add up. A
    // missing window or control reads as an empty object and is thus created.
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
    // The expected messages count three substances, and other[0] below needs a line to replace, so
    // the test stops if the walk enters another number.
    ASSERT_EQ(names.size(), 3);
    QJsonArray more = names;
    more.append(QStringLiteral("Фосген"));
    more.append(QStringLiteral("Хлор"));
    // The same number of lines as the facility has entries, with one name changed: this file is
    // refused only if the names are compared and not just the counts.
    QJsonArray other = names;
    other[0] = QStringLiteral("Фосген");
    // The list cases give 3 + 2 = 5 lines, 3 lines with a wrong name, and 1 line, each against 3
    // substances. The caption of 32768 characters is one over the limit of 32767, and the last
    // case shows that lines of a list are held to it as well.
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
    // The limit counts characters, not bytes: 32767 letters «ж» take 65534 bytes in UTF-8 and
    // still open. The opened file also brings back the entry window's fields, which the clicks
    // below use without typing.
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
    // Compared with the program that saved the file, not with a fixed number, so the check says
    // that no entry was lost on the way.
    EXPECT_EQ(large->facilityRoad().entries().size(), app->facilityRoad().entries().size());
}
