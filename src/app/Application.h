// Application: the window registry of the program.
//
// The program is two roads and its windows, listed once in the registry's window table. Each road
// (SingleRoad, FacilityRoad) owns its state: the working values of its steps, the class and the totals it
// decided, and its results. Each window is created once, hidden, and destroyed when the program ends; each
// is handed its road, its dialogs and the windows or functions it calls, never the registry. A handler reads
// its texts, runs the road's step and shows its refusals; the road tells the windows that show its results.
// The report is made from the roads and the texts the registry hands it. The program ends when the main
// window Form0 closes. F1 in any window opens the guide Formhelp; the main menu opens the self-check
// Formcheck.
//
// Only the main window is made at start, so that it is on screen as soon as a bare Qt window would be;
// the other windows are made, hidden, the first time one is asked for (the windows of both roads
// together, About, the results, the guide and the self-check each alone), and each is a child window of
// Form0: it stays above it, has no taskbar entry and minimises with it. A window never opened reads as a
// fresh one would, so the report of a fresh program is the same.
//
// Application is an object, not a global: tests create a fresh one per case with a recording Dialogs and
// folders of their own. It does not own the QApplication, of which a process has one.
#pragma once

#include "app/ProgramFolders.h"
#include "forecast/document.h"
#include "forecast/report.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Dialogs;
class Form;
class PictureCache;
class WindowPlaces;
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
class TFormcheck;
class TFormrec;
class TFormforecast;
class TFormmap;
namespace maptiles {
class MapTiles;
}

class SingleRoad;
class FacilityRoad;
class QSettings;

class Application {
public:
    // Creates the main window, hidden; the other fifteen are made on first use.
    Application(platform::Dialogs& dialogs, ProgramFolders folders);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Shows Form0 and, when named, the window `first` over it; with `runLoop`, runs the event loop until
    // the program ends. Returns the exit code 0.
    int run(bool runLoop = true, const QString& first = QString());
    // Ends the program: every window is hidden and the event loop stops.
    void endProgram();
    bool ended() const { return m_ended; }

    // Opens the scenario file at `path` in every window; a file that cannot be opened is told in one message
    // and leaves the windows as they are. Returns whether it was opened.
    bool openScenario(const QString& path);

    platform::Dialogs& dialogs() const { return m_dialogs; }
    // Every window, in registry order (making those not yet made).
    std::vector<platform::Form*> windows() const;
    // Every window made so far, in registry order; Form0 is always among them.
    std::vector<platform::Form*> madeWindows() const;
    // The window whose objectName is `name`, made on first use; null for a name no window has.
    platform::Form* windowNamed(const QString& name) const;
    const ProgramFolders& folders() const { return m_folders; }

    // The report's texts as the roads show them now, with the amounts and the substance typed.
    report::Fields reportFields() const;
    // Writes the report file whole, shows its lines in the results window and returns them. Throws
    // text::FileError naming the file and the reason when it cannot be written or the user has no data
    // folder; the results window is then left as it was, so an older report is never taken for the new one.
    QStringList buildReport();
    // The forecast's document as of now: the report as it would be written now, the record, the zones.
    document::Document forecastDocument() const;

    SingleRoad& singleRoad() const { return *m_singleRoad; }
    FacilityRoad& facilityRoad() const { return *m_facilityRoad; }

    // Each window, made on first use.
    TForm0& Form0() const { return *m_form0; }
    TForm1& Form1() const;
    TForm2& Form2() const;
    TForm7& Form7() const;
    TForma& Forma() const;
    TFo& Fo() const;
    TFormi& Formi() const;
    TFormi1& Formi1() const;
    TFormAb& FormAb() const;
    TForm31& Form31() const;
    TForm01& Form01() const;
    TForm21& Form21() const;
    TFormrez& Formrez() const;
    TFormhelp& Formhelp() const;
    TFormcheck& Formcheck() const;
    TFormrec& Formrec() const;
    TFormforecast& Formforecast() const;
    // The map settings window, and the map under the zone drawings that it sets.
    TFormmap& Formmap() const;
    maptiles::MapTiles& mapTiles() const;
    // The open scenario.
    ScenarioDocument& document() const { return *m_document; }

private:
    // A window of the registry: its objectName, its accessor (which makes it on first use) and the window if
    // it is made.
    struct WindowEntry {
        const char* name;
        platform::Form& (*reach)(const Application&);
        platform::Form* (*ifMade)(const Application&);
    };
    template <class Form, std::unique_ptr<Form> Application::*slot, Form& (Application::*accessor)() const>
    static WindowEntry entry(const char* name);
    // Every window in registry order: the one list the registry's other lists of windows are made from.
    static const std::vector<WindowEntry>& windowTable();

    // Makes `slot`'s window with `make` unless it is made, and adopts it as a child window of Form0.
    template <class Window, class Make> Window& made(std::unique_ptr<Window>& slot, Make make) const;
    void makeRoadWindows() const;
    void adopt(platform::Form& window) const;
    // The program's settings, read when first asked for.
    QSettings& settings() const;
    // Where the windows were last, read from the settings when first asked for.
    platform::WindowPlaces& places() const;
    // Tells the scenario document of windows just made, which it keeps the start state of from now on.
    void windowsMade(const std::vector<platform::Form*>& windows) const;
    // Tells the operator that the zones cannot be drawn, the first time a drawing meets it.
    void tellMissingLibrary(const QString& problem) const;

    platform::Dialogs& m_dialogs;
    ProgramFolders m_folders;
    bool m_ended = false;
    mutable bool m_toldMissingLibrary = false;
    std::unique_ptr<SingleRoad> m_singleRoad;
    std::unique_ptr<FacilityRoad> m_facilityRoad;
    // The sector pictures, each decoded once, for the sector window and the scenario files alike.
    std::unique_ptr<platform::PictureCache> m_pictures;

    // Where the windows were last; read the first time a window is placed.
    mutable std::unique_ptr<QSettings> m_settings;
    mutable std::unique_ptr<platform::WindowPlaces> m_places;
    // The map under the zone drawings; made before the windows that draw it, destroyed after them.
    mutable std::unique_ptr<maptiles::MapTiles> m_mapTiles;

    // Listed in registry order; Form0 is destroyed last, after its child windows.
    std::unique_ptr<TForm0> m_form0;
    mutable std::unique_ptr<TForm1> m_form1;
    mutable std::unique_ptr<TForm2> m_form2;
    mutable std::unique_ptr<TForm7> m_form7;
    mutable std::unique_ptr<TForma> m_forma;
    mutable std::unique_ptr<TFo> m_fo;
    mutable std::unique_ptr<TFormi> m_formi;
    mutable std::unique_ptr<TFormi1> m_formi1;
    mutable std::unique_ptr<TFormAb> m_formAb;
    mutable std::unique_ptr<TForm31> m_form31;
    mutable std::unique_ptr<TForm01> m_form01;
    mutable std::unique_ptr<TForm21> m_form21;
    mutable std::unique_ptr<TFormrez> m_formrez;
    mutable std::unique_ptr<TFormhelp> m_formhelp;
    mutable std::unique_ptr<TFormcheck> m_formcheck;
    mutable std::unique_ptr<TFormrec> m_formrec;
    mutable std::unique_ptr<TFormforecast> m_formforecast;
    mutable std::unique_ptr<TFormmap> m_formmap;
    // Made after Form0; keeps the start state of each window from the moment it is made. Destroyed before
    // the windows.
    std::unique_ptr<ScenarioDocument> m_document;
};

// Gives the running QApplication the program's names ("zarn" for folders and settings, a Russian one for
// the operator), its icon on every window and Qt's own texts in Russian. Called once, right after the
// QApplication is made.
void setUpProgram();

// Runs `start` (creating the windows and running the program) inside the handler guard: an error that
// escapes it is shown in the escaped-error box and the program ends with exit code 0.
int guardedStart(platform::Dialogs& dialogs, const std::function<int()>& start);
