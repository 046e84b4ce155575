// Application: the window registry of the program.
//
// The program is two roads and fifteen windows. Each road (SingleRoad, FacilityRoad) owns its state: the
// working values of its steps, the class and the totals it decided, and its results. The windows are created
// once at start, hidden, and destroyed when the program ends; each knows its road and the windows it opens,
// never the registry. A handler reads its texts, runs the road's step and shows its refusals; the road tells
// the windows that show its results. The report reads the roads. The program ends when the main window Form0
// closes. F1 in any window opens the guide Formhelp.
//
// Application is an object, not a global: tests create a fresh one per case with a recording Dialogs and
// folders of their own. It does not own the QApplication, of which a process has one.
#pragma once

#include "app/ProgramFolders.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Dialogs;
class Form;
} // namespace platform

class ScenarioDocument;

class TForm0;
class TForm1;
class TForm2;
class TForm7;
class TForma;
class TFo;
class TFormi;
class TFormi1;
class TFormAb;
class TForm31;
class TForm01;
class TForm21;
class TFormrez;
class TFormhelp;
class TFormrec;

class SingleRoad;
class FacilityRoad;

class Application {
public:
    // Creates the fifteen windows, each hidden.
    Application(platform::Dialogs& dialogs, ProgramFolders folders);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Shows Form0; with `runLoop`, runs the event loop until the program ends. Returns the exit code 0.
    int run(bool runLoop = true);
    // Ends the program: every window is hidden and the event loop stops.
    void end();
    bool ended() const { return m_ended; }

    // Opens the scenario file at `path` in every window; a file that cannot be opened is told in one message
    // and leaves the windows as they are. Returns whether it was opened.
    bool openScenario(const QString& path);

    platform::Dialogs& dialogs() const { return m_dialogs; }
    // Every window, in registry order.
    std::vector<platform::Form*> windows() const;
    const ProgramFolders& folders() const { return m_folders; }

    SingleRoad& singleRoad() const { return *m_singleRoad; }
    FacilityRoad& facilityRoad() const { return *m_facilityRoad; }

    TForm0& Form0() const { return *m_form0; }
    TForm1& Form1() const { return *m_form1; }
    TForm2& Form2() const { return *m_form2; }
    TForm7& Form7() const { return *m_form7; }
    TForma& Forma() const { return *m_forma; }
    TFo& Fo() const { return *m_fo; }
    TFormi& Formi() const { return *m_formi; }
    TFormi1& Formi1() const { return *m_formi1; }
    TFormAb& FormAb() const { return *m_formAb; }
    TForm31& Form31() const { return *m_form31; }
    TForm01& Form01() const { return *m_form01; }
    TForm21& Form21() const { return *m_form21; }
    TFormrez& Formrez() const { return *m_formrez; }
    TFormhelp& Formhelp() const { return *m_formhelp; }
    TFormrec& Formrec() const { return *m_formrec; }
    // The open scenario.
    ScenarioDocument& document() const { return *m_document; }

private:
    platform::Dialogs& m_dialogs;
    ProgramFolders m_folders;
    bool m_ended = false;
    std::unique_ptr<SingleRoad> m_singleRoad;
    std::unique_ptr<FacilityRoad> m_facilityRoad;

    // Listed in registry order; created so that each window is made after those it opens.
    std::unique_ptr<TForm0> m_form0;
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TForm7> m_form7;
    std::unique_ptr<TForma> m_forma;
    std::unique_ptr<TFo> m_fo;
    std::unique_ptr<TFormi> m_formi;
    std::unique_ptr<TFormi1> m_formi1;
    std::unique_ptr<TFormAb> m_formAb;
    std::unique_ptr<TForm31> m_form31;
    std::unique_ptr<TForm01> m_form01;
    std::unique_ptr<TForm21> m_form21;
    std::unique_ptr<TFormrez> m_formrez;
    std::unique_ptr<TFormhelp> m_formhelp;
    std::unique_ptr<TFormrec> m_formrec;
    // Made after the windows, whose start state it keeps; destroyed before them.
    std::unique_ptr<ScenarioDocument> m_document;
};

// Gives the running QApplication the program's names ("zarn" for folders and settings, a Russian one for
// the operator), its icon on every window and Qt's own texts in Russian. Called once, right after the
// QApplication is made.
void setUpProgram();

// Runs `start` (creating the windows and running the program) inside the handler guard: an error that
// escapes it is shown in the escaped-error box and the program ends with exit code 0.
int guardedStart(platform::Dialogs& dialogs, const std::function<int()>& start);
