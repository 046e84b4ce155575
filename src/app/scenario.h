// Scenario files: the whole visible and kept state of the program as a JSON document.
//
// A state is a JSON object {"windows": {<window>: {"shown", "controls": {<control>: {...}}}}} that names
// every window and control by its objectName. Every control keeps "enabled" and "visible"; an edit field its
// "text" exactly as typed; a list box its "selected" position and, when the program fills it, its "lines";
// a combo box its "text" and "position"; a check box "checked"; a label its "caption"; a picture its file
// name "picture"; a memo its "lines". A file holds a state under "format" and "version"; a label whose
// caption is still the one of the start leaves it out, and whatever a file leaves out reads as the start.
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

class Application;

namespace scenario {

inline const QString formatName = QStringLiteral("zarn-scenario");
// The version this program writes; it reads every version up to it.
constexpr int formatVersion = 1;
inline const QString fileFilter = QStringLiteral("Сценарии (*.zarn)");
inline const QString fileSuffix = QStringLiteral("zarn");
// A larger file is refused before it is read.
constexpr qint64 maxFileSize = 1024 * 1024;

// The complete state of every window of `app`. `start` is the state captured right after the windows were
// made (empty while capturing it): it tells which list boxes the program fills.
QJsonObject capture(const Application& app, const QJsonObject& start);

// The file's document of `state`: the format name, the version, and the state without what the start
// state already says of the labels.
QJsonObject toDocument(const QJsonObject& state, const QJsonObject& start);

// Checks a whole document against the windows of `app`. Returns the complete state to apply (what the
// document leaves out taken from `start`), or the reason, in Russian, why the document cannot be opened.
struct Checked {
    std::optional<QJsonObject> state;
    QString problem;
};
Checked check(const QJsonObject& document, const Application& app, const QJsonObject& start);

// Reads and checks the file at `path` (the reason names what is wrong with the file, not the file itself).
Checked read(const QString& path, const Application& app, const QJsonObject& start);

// Brings every window to a complete, checked `state` without firing any handler. Returns the reason when
// a picture it names cannot be loaded; then nothing has changed.
std::optional<QString> apply(Application& app, const QJsonObject& state);

// Writes `document` to `path` whole or not at all; returns the reason when it cannot.
std::optional<QString> write(const QString& path, const QJsonObject& document);

} // namespace scenario
