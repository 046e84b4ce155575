// A random operator: thousands of seeded steps that type, choose, tick and click across every window, with
// the program's promises checked after each step.
#include "app/pr.h"
#include "app/rez.h"
#include "platform/Form.h"
#include "support/AppFixture.h"
#include "support/Expected.h"
#include "text/TextFile.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>

#include <random>
#include <set>

namespace {

// Every message the program's own handlers show in the error message box.
const std::set<QString>& programMessages() {
    static const std::set<QString> messages = {
        expected::negativeTime,
        expected::negativeTimeAfterRelease,
        expected::negativeTimeAfterAccident,
        expected::negativeCloudDepth,
        expected::negativeQuantity,
        expected::noSubstance,
        expected::wrongCloudiness,
        expected::wrongTimeOfDay,
        expected::badInput,
        expected::provisionAboveHundred,
        expected::negativeProvision,
        expected::negativeDistance,
        expected::negativeWind,
        expected::negativeLayer,
        expected::noClass,
        expected::noPlacement,
        expected::classNotDecided,
        expected::beyondTable,
        expected::negativeEquivalent,
        expected::mapLatitude,
        expected::mapLongitude,
        expected::mapDirection,
        expected::mapNoDepth,
        expected::mapZeroDepth,
        expected::mapNoActualArea,
        expected::missingOtherProperty[0],
        expected::missingOtherProperty[1],
        expected::missingOtherProperty[2],
        expected::missingOtherProperty[3],
        expected::missingOtherProperty[4],
        expected::missingOtherProperty[5],
        expected::missingOtherProperty[6],
    };
    return messages;
}

// What an operator may type: ordinary numbers with either separator, negatives, zero, huge and tiny
// values, letters, blanks and nothing.
QString randomText(std::mt19937& rng) {
    static const char* const fixed[] = {"",     " ",     "0",    "-0",   "1",     "-1",     "10",   "0.5",
                                        "0,5",  "2.5",   "3.7",  "-3.7", "100",   "100.5",  "1000", "1e30",
                                        "3e38", "1e-30", "abc",  "1..2", "1,2,3", "e",      "20",   "-40",
                                        "45",   "12.3",  "0.05", "4",    "0.01",  "999999", "-1e3", "1E-45"};
    std::uniform_int_distribution<int> kind(0, 3);
    if (kind(rng) > 0) {
        std::uniform_int_distribution<size_t> pick(0, std::size(fixed) - 1);
        return QString::fromLatin1(fixed[pick(rng)]);
    }
    std::uniform_real_distribution<double> value(-50, 1200);
    QString text = QString::number(value(rng), 'g', 6);
    if (kind(rng) == 0)
        text.replace(u'.', u',');
    return text;
}

template <class T> T* pick(std::mt19937& rng, const std::vector<T*>& items) {
    if (items.empty())
        return nullptr;
    std::uniform_int_distribution<size_t> index(0, items.size() - 1);
    return items[index(rng)];
}

class RandomOperator : public AppFixture {
protected:
    std::vector<platform::Form*> windows() const {
        std::vector<platform::Form*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<platform::Form*>(w))
                out.push_back(form);
        return out;
    }

    // The controls an operator can reach: shown within their window and enabled.
    template <class T> std::vector<T*> reachable() const {
        std::vector<T*> out;
        for (platform::Form* form : windows())
            for (T* control : form->findChildren<T*>())
                if (control->isEnabled() && control->isVisibleTo(form))
                    out.push_back(control);
        return out;
    }

    void step(std::mt19937& rng) {
        std::uniform_int_distribution<int> action(0, 99);
        const int a = action(rng);
        if (a < 40) {
            if (auto* edit = pick(rng, reachable<QLineEdit>())) {
                if (qobject_cast<QComboBox*>(edit->parentWidget()) == nullptr)
                    edit->setText(randomText(rng));
            }
        } else if (a < 50) {
            if (auto* list = pick(rng, reachable<platform::ListBox>()); list && list->count() > 0)
                list->choose(std::uniform_int_distribution<int>(0, list->count() - 1)(rng));
        } else if (a < 56) {
            if (auto* box = pick(rng, reachable<platform::ComboBox>()); box && box->count() > 0) {
                if (action(rng) < 80)
                    box->choose(std::uniform_int_distribution<int>(0, box->count() - 1)(rng));
                else
                    box->type(randomText(rng));
            }
        } else if (a < 58) {
            if (auto* check = pick(rng, reachable<QCheckBox>()))
                check->toggle();
        } else if (a < 95) {
            std::vector<QAbstractButton*> buttons;
            for (QAbstractButton* b : reachable<QAbstractButton>())
                if (b != ui::button(app->Form0(), "Button3") && qobject_cast<QCheckBox*>(b) == nullptr)
                    buttons.push_back(b);
            if (auto* button = pick(rng, buttons))
                button->click();
        } else if (a < 97) {
            ui::action(app->Form0(), "N5")->trigger();
        } else if (a < 98) {
            if (action(rng) < 50)
                dialogs.answerSave(dataDir.filePath(QStringLiteral("copy.txt")));
            ui::action(app->Form0(), "N6")->trigger();
        } else {
            ui::action(app->Form0(), "N2")->trigger();
        }
    }

    // Every promise that must hold after any step.
    void check(size_t boxesBefore, int stepNumber) {
        static const QRegularExpression badWord(QStringLiteral("inf|nan"),
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression exponent(QStringLiteral("E(-?\\d+)$"));
        auto checkText = [&](const QString& text, const QObject* where) {
            if (text.contains(badWord))
                ADD_FAILURE() << "step " << stepNumber << ": " << where->objectName().toStdString()
                              << " shows " << text.toStdString();
            const auto match = exponent.match(text);
            if (match.hasMatch()) {
                const int e = match.captured(1).toInt();
                if (e > 38 || e < -45)
                    ADD_FAILURE() << "step " << stepNumber << ": exponent beyond float in "
                                  << text.toStdString();
            }
        };
        for (platform::Form* form : windows()) {
            for (QLineEdit* edit : form->findChildren<QLineEdit*>())
                if (!edit->isEnabled()) // result fields; typed inputs may hold anything the operator typed
                    checkText(edit->text(), edit);
            for (QLabel* label : form->findChildren<QLabel*>())
                checkText(label->text(), label);
            for (platform::ListBox* list : form->findChildren<platform::ListBox*>())
                for (const QString& line : list->lines())
                    checkText(line, list);
        }
        const auto& boxes = dialogs.boxes();
        for (size_t i = boxesBefore; i < boxes.size(); ++i) {
            if (boxes[i].kind == RecordedBox::Error) {
                EXPECT_TRUE(programMessages().count(boxes[i].text))
                    << "step " << stepNumber << ": «" << boxes[i].text.toStdString() << "»";
            } else if (boxes[i].kind == RecordedBox::EscapedError) {
                EXPECT_FALSE(boxes[i].text.trimmed().isEmpty()) << "step " << stepNumber;
            }
        }
    }

    void checkReportBuilds(int stepNumber) {
        const size_t before = dialogs.boxes().size();
        ui::action(app->Form0(), "N5")->trigger();
        EXPECT_EQ(dialogs.boxes().size(), before) << "report build failed at step " << stepNumber << ": "
                                                  << dialogs.boxes().back().text.toStdString();
        if (QFile::exists(app->folders().reportFile())) {
            EXPECT_EQ(ui::memo(app->Formrez(), "Memo1")->lines(),
                      text::readLines(app->folders().reportFile()));
        }
    }

    void walk(unsigned seed, int steps) {
        std::mt19937 rng(seed);
        app->run(false);
        for (int i = 0; i < steps && !HasFailure(); ++i) {
            const size_t before = dialogs.boxes().size();
            step(rng);
            check(before, i);
            if (i % 25 == 0)
                checkReportBuilds(i);
            if (dialogs.boxes().size() > 2000)
                dialogs.clear();
            if (i % 100 == 0)
                QApplication::processEvents();
        }
        EXPECT_FALSE(app->ended());
    }
};

int stepsPerSeed() {
    const int steps = qEnvironmentVariableIntValue("ZARN_RANDOM_STEPS");
    return steps > 0 ? steps : 3000;
}

} // namespace

class RandomOperatorSeeds : public RandomOperator, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomOperatorSeeds, NoStepBreaksAPromise) {
    walk(GetParam(), stepsPerSeed());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomOperatorSeeds, ::testing::Values(1u, 2u, 3u, 20261222u));
