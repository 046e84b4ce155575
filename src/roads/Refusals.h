// What both roads share at the edge between the windows and the steps: the texts of refusals and results,
// and the lists that name a class, a placement, a time of day or a cloudiness by position.
#pragma once

#include "calc/losses.h"
#include "calc/messages.h"
#include "calc/single_road.h"
#include "calc/weather.h"
#include "roads/Shown.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Shows one refusal: a window shows it in the error message box, the command line collects it.
using Refuse = std::function<void(const QString& message)>;

QString messageText(calc::Message message);
// The message whose text is `text`; none for a text that is no message of the steps.
std::optional<calc::Message> messageOfText(const QString& text);

// Shows every refusal in order.
void refuseAll(const Refuse& refuse, const std::vector<calc::Message>& refusals);

// A text of the calculations (UTF-8): a mark of a result field ("Error", "Не", ...), a name.
QString calcText(std::string_view mark);

// The name of the substance at `position` of the substance list, as the list shows it: "Хлор", "Другое
// вещество" for 36, an empty name for the empty first line or a position off the list.
QString substanceName(int position);

// Follows, after a blank, a result the record or a document shows that was computed from inputs changed
// since.
extern const QString staleMark;

// The area of possible contamination as both hubs run it, from their depth and wind text (a field or a text
// that holds no number is an error of the step): the refusals are shown, or `showSector` fills the sector
// window with the angle and the area — when it throws, nothing more happens — and the outcome is returned for
// the hub to show. `refused`, when given, receives the refusals before they are shown.
std::optional<calc::PossibleAreaOutcome>
runPossibleArea(const Shown& depth, const QString& windSpeed, const Refuse& refuse,
                const std::function<void(float angle, float area)>& showSector,
                calc::Refusals* refused = nullptr);

// The class lists of the actual-area and destruction windows: Инверсия, Изотермия, Конвекция.
QStringList classListTexts();
std::optional<calc::StabilityClass> classAtPosition(int position);

// The placement list of the losses window: Открыто, В простейших укрытиях, зданиях.
QStringList placementListTexts();
std::optional<calc::PeoplePlacement> placementAtPosition(int position);

// The lists of the equivalent-quantity window: the empty line, then ночь, утро, день, вечер, and the empty
// line, then ясно, переменная, сплошная; none for the empty line or a typed text (-1).
std::optional<calc::TimeOfDay> timeOfDayAtPosition(int position);
std::optional<calc::Cloudiness> cloudinessAtPosition(int position);
