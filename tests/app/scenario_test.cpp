// Tests of the scenario files: saving, opening, what comes back, the recent list and the title.
#include "support/ScenarioFixture.h"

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
