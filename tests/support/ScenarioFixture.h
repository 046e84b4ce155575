// Fixture of the scenario file tests: a program walked through both roads, saved and opened again, and
// every control of every window described so that two programs can be compared line by line.
#pragma once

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

inline constexpr int ammonia = 2;
inline constexpr int fluorine = 27;
inline constexpr int chlorine = 30;
inline const QString caption = QStringLiteral("Программа расчета авaрии на ХОО");

// Every named control of every window as an operator sees it, written without the scenario code, so that
// two programs can be compared line by line.
inline QStringList describe(const Application& app) {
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

inline QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The kept state of both roads, as text that two programs can be compared by.
inline QString roadsOf(const Application& app) {
    QJsonObject roads;
    roads[QStringLiteral("single")] = scenario::singleRoadToJson(app.singleRoad().state());
    roads[QStringLiteral("facility")] = scenario::facilityRoadToJson(app.facilityRoad().state());
    return QString::fromUtf8(QJsonDocument(roads).toJson());
}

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
