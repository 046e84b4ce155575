// The graphical display: whether the platform the program will start on has one, before Qt tries it.
#include "platform/Display.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// The value of a Qt option given as "-name value" or "--name value".
QString optionValue(int argc, const char* const* argv, const char* name) {
    // Starts after the program name and stops one short of the end, so an option without a value
    // after it is ignored. For "-platform xcb" argc is 3, and the match at 1 returns argument 2.
    // The first match wins.
    for (int i = 1; i + 1 < argc; ++i) {
        const char* arg = argv[i];
        // Steps over one of two dashes, so that "--platform" is compared as "-platform".
        if (arg[0] == '-' && arg[1] == '-')
            ++arg;
        if (std::strcmp(arg + 1, name) == 0 && arg[0] == '-')
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return QString();
}

struct HeldMessage {
    QtMsgType type;
    QString text;
};

// Kept at file level because a Qt message handler is a plain function with no object passed to it.
QtMessageHandler previousHandler = nullptr;
QString guardedPlatform;
std::vector<HeldMessage>& heldMessages() {
    static std::vector<HeldMessage> messages;
    return messages;
}

void holdMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        reportNoDisplay(
            guardedPlatform.isEmpty()
                ? QStringLiteral("не удаётся подключиться к дисплею")
                : QStringLiteral("не удаётся подключиться к дисплею (платформа «%1»)").arg(guardedPlatform));
        // Ends the process here, because Qt aborts it once a handler returns from a fatal message.
        // Destructors do not run, so the messages held back are dropped.
        std::_Exit(1);
    }
    // The context's strings belong to the caller; only the text is passed on later.
    heldMessages().push_back({type, text});
}

} // namespace

std::optional<QString> missingDisplay(int argc, const char* const* argv, const QProcessEnvironment& env) {
    // The command line goes before the environment variable, which is read only when the option
    // gives nothing.
    QString platforms = optionValue(argc, argv, "platform");
    if (platforms.isEmpty())
        platforms = env.value(QStringLiteral("QT_QPA_PLATFORM"));
    const bool x11 =
        !env.value(QStringLiteral("DISPLAY")).isEmpty() || !optionValue(argc, argv, "display").isEmpty();
    const QString runtime = env.value(QStringLiteral("XDG_RUNTIME_DIR"));
    const bool wayland = !env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
                         (!runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath("wayland-0")));
    if (platforms.isEmpty()) {
        if (x11 || wayland)
            return std::nullopt;
        return QStringLiteral("не заданы переменные DISPLAY и WAYLAND_DISPLAY");
    }
    // Qt tries the platforms of a list "wayland;xcb" in turn; one that can start is enough.
    QString reason;
    // For "wayland;xcb" with only DISPLAY set, the first entry records a reason and the second
    // returns success. With neither display, the reason of the first entry is the one reported.
    for (const QString& entry : platforms.split(u';', Qt::SkipEmptyParts)) {
        // Drops the parameters after a colon, so "xcb:name" is judged as "xcb".
        const QString name = entry.section(u':', 0, 0).trimmed();
        if (name == QLatin1String("xcb")) {
            if (x11)
                return std::nullopt;
            if (reason.isEmpty())
                reason = QStringLiteral("не задана переменная DISPLAY (платформа «xcb»)");
        } else if (name.startsWith(QLatin1String("wayland"))) {
            if (wayland)
                return std::nullopt;
            if (reason.isEmpty())
                reason = QStringLiteral("не задана переменная WAYLAND_DISPLAY (платформа «%1»)").arg(name);
        } else {
            return std::nullopt;
        }
    }
    // Reached without a reason when the list holds no entries, as with ";".
    if (reason.isEmpty())
        return std::nullopt;
    return reason;
}

void reportNoDisplay(const QString& reason) {
    const QByteArray line = (noDisplayOpening + reason + u'\n').toUtf8();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

DisplayStartGuard::DisplayStartGuard(QString platformName) {
    // The name and the empty list are in place before the handler that uses them is installed.
    // This state is shared, so only one guard may live at a time.
    guardedPlatform = std::move(platformName);
    heldMessages().clear();
    previousHandler = qInstallMessageHandler(holdMessage);
}

DisplayStartGuard::~DisplayStartGuard() {
    // The former handler must be back before the replay: otherwise qt_message_output would call
    // holdMessage, which would append to the list being walked.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : heldMessages())
        qt_message_output(message.type, QMessageLogContext(), message.text);
    heldMessages().clear();
}

} // namespace platform
