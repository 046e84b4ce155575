// ProgramParts: what the scenario files reach of the program — its dialogs, folders, roads and windows —
// handed over by the registry, so that they do not depend on the registry itself.
#pragma once

#include "app/ProgramFolders.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class SingleRoad;
class FacilityRoad;

namespace platform {
class Dialogs;
class Form;
class PictureCache;
} // namespace platform

struct ProgramParts {
    platform::Dialogs* dialogs = nullptr;
    const ProgramFolders* folders = nullptr;
    // The sector pictures, decoded once: a scenario's picture is checked and shown through it.
    platform::PictureCache* pictures = nullptr;
    SingleRoad* single = nullptr;
    FacilityRoad* facility = nullptr;
    platform::Form* mainWindow = nullptr;
    // The name of every window, made or not, in registry order.
    QStringList windowNames;
    // Every window, those not made yet made now, in registry order.
    std::function<std::vector<platform::Form*>()> everyWindow;
    // The windows made so far, in registry order.
    std::function<std::vector<platform::Form*>()> windowsSoFar;
    // The window of an objectName, made when it is not yet; null for a name no window has.
    std::function<platform::Form*(const QString& name)> windowByName;
};
