// Scenario files: the whole visible and kept state of the program as a JSON document.
//
// A state is a JSON object {"windows": {<window>: {"shown", "controls": {<control>: {...}}}}} that names
// every window and control by its objectName. Every control keeps "enabled" and "visible"; an edit field its
// "text" exactly as typed; a list box its "selected" position and, when the program fills it, its "lines";
// a combo box its "text" and "position"; a check box "checked"; a label its "caption"; a picture its file
// name "picture"; a memo its "lines". Beside "windows", "single" and "facility" hold each road's kept state
// (scenario_roads.h), which a following calculation reads. A file holds a state under "format" and "version";
// a label whose caption is still the one of the start leaves it out, and whatever a file leaves out reads as
// the start.
#pragma once

#include "roads/FacilityRoad.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct ProgramParts;

namespace platform {
class Form;
}

namespace scenario {

inline const QString formatName = QStringLiteral("zarn-scenario");
// The version this program writes; it reads every version up to it. From version 2 on, a text of a
// number's shape is kept with "." as its separator, so that a file reads the same on a machine of either
// separator; version 1 kept every text as typed.
constexpr int formatVersion = 2;
inline const QString fileFilter = QStringLiteral("Сценарии (*.zarn)");
inline const QString fileSuffix = QStringLiteral("zarn");
// A larger file is refused before it is read, and a scenario whose compact form is larger is not written.
// A facility of 10,000 entries takes 3.5 MB compact: the bound is more than four times that.
constexpr qint64 maxFileSize = 16 * 1024 * 1024;
// A scenario whose compact form is at most this large (a facility of some 700 entries) is written indented,
// one value a line; a larger one compact.
constexpr qint64 maxIndentedCompactSize = 256 * 1024;
// The longest text a scenario may give an edit field, a combo box, a label or a line of a list: what an
// edit field holds, longer than any text the program shows there.
constexpr qsizetype maxTextLength = 32767;

// A state or a document as it is saved: the JSON of the windows and of the single road, and the facility
// road's kept state beside it, which is written straight from its values (a facility of thousands of
// entries would be slow to build as JSON objects first).
struct Saved {
    QJsonObject json;
    FacilityRoad::State facility;
};

// The complete state of every window of `app` made so far and of both roads. `start` is the start state:
// it tells which list boxes the program fills.
Saved capture(const ProgramParts& program, const QJsonObject& start);

// The start state of `window`, just made, as `capture` writes it under "windows".
QJsonObject startOf(platform::Form& window);

// Puts the kept state of both roads made anew into `start`.
void addStartRoads(QJsonObject& start);

// Merges the start state of each of `windows`, just made, into `start`.
void addStart(QJsonObject& start, const std::vector<platform::Form*>& windows);

// The names of the windows `document` says are shown, so that they can be made before it is checked; the
// others are restored when they are made.
QStringList windowsShown(const QJsonObject& document);

// The file's document of `state`: the format name, the version, and the state without what the start
// state already says of the labels.
Saved toDocument(Saved state, const QJsonObject& start);

struct RoadStates;

// Checks a whole document against the windows of `app` made so far (one the document leaves out is in its
// start state), and the parts of the windows not made yet as far as they can be without them. Returns the
// complete state to apply (what the document leaves out taken from `start`) and those windows' parts, or the
// reason, in Russian, why the document cannot be opened.
struct Checked {
    std::optional<QJsonObject> state;
    QString problem;
    // By window name, the part of each window not made yet, to restore when it is made.
    QJsonObject pending = {};
    // The kept states of both roads, read from the document once, for `apply`.
    std::shared_ptr<const RoadStates> roads = {};
};
Checked check(const QJsonObject& document, const ProgramParts& program, const QJsonObject& start);

// Reads the file at `path` as a JSON object, not yet checked (the reason names what is wrong with the file,
// not the file itself).
struct Loaded {
    std::optional<QJsonObject> document;
    QString problem;
};
Loaded load(const QString& path);

// Brings every window made so far to a complete, checked `state` without firing any handler, then each road
// to its kept state without a signal. Returns the reason when a picture it names cannot be loaded; then
// nothing has changed.
std::optional<QString> apply(const ProgramParts& program, const QJsonObject& state);
// The same for what `check` found: its state, and the roads as it read them.
std::optional<QString> apply(const ProgramParts& program, const Checked& checked);

// Brings `window`, just made and its start state put into `start`, to `part`, a window's part of a checked
// document
// (`Checked::pending`), without firing any handler; the window stays hidden or shown as it is. Returns the
// reason when the part does not fit the window or a picture it names cannot be loaded; then nothing has
// changed.
std::optional<QString> restoreMade(const ProgramParts& program, platform::Form& window,
                                   const QJsonValue& part, const QJsonObject& start);

// Puts the parts of the windows not made yet (`Checked::pending`) into a captured `state`, so that what they
// will show is kept.
void addPending(QJsonObject& state, const QJsonObject& pending);

// Writes `document` to `path` whole or not at all; returns the reason when it cannot (a document larger
// than a file that can be opened is not written).
std::optional<QString> write(const QString& path, const Saved& document);

} // namespace scenario
