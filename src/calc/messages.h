// The program's messages for refused input and the marks its result fields show, in one table.
#pragma once

#include <string_view>

namespace calc {

// Every message a step can refuse with, shown in the error message box in the order a step returns them.
enum class Message {
    BadInput,
    NoSubstance,
    NoStabilityClass,
    NoClassDecided,
    WrongTimeOfDay,
    WrongCloudiness,
    NegativeQuantity,
    NegativeWind,
    NegativeLayer,
    NegativeTimeSinceAccident, // time since the accident, as the equivalent-quantity window names it
    NegativeTime,              // time since the accident, as the destruction window names it
    NegativeTimeSinceRelease,  // time since the release, in the actual-area window
    NegativeDepth,
    NegativeDistance,
    ProvisionAboveHundred,
    NegativeProvision,
    NoPlacement,
    DepthOfNegativeQuantity, // the depth of a negative equivalent quantity is not defined
    DepthBeyondTable,        // an equivalent quantity above the depth table
    // A property of the other substance left empty, in the order of its window.
    NoHeatCapacity,
    NoTemperatureDifference,
    NoHeatOfEvaporation,
    NoVapourPressure,
    NoMolecularWeight,
    NoToxodoseRatio,
    NoDensity,
};

// The last of the messages, for a walk over all of them.
inline constexpr Message lastMessage = Message::NoDensity;

// The text of a message (UTF-8).
std::string_view text(Message message);

// Marks that result fields show in place of a number.
namespace marks {
inline constexpr std::string_view error = "Error";   // a step refused its input
inline constexpr std::string_view notReached = "Не"; // with "дойдёт": the cloud does not reach the object
inline constexpr std::string_view reached = "дойдёт";
inline constexpr std::string_view belowOneMinute = "<1"; // an approach in less than a minute
inline constexpr std::string_view beyondTable = ">"; // before a partial depth known only to exceed the row
} // namespace marks

} // namespace calc
