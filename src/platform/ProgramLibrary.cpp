// The program's own libraries, loaded when first needed.
#include "platform/ProgramLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QMutex>
#include <QStringList>

#include <cstdio>
#include <map>
#include <memory>
#include <utility>

namespace platform {

namespace {

// One lock covers both the lookup and the load, so two threads asking for the same name cannot
// load it twice: the second waits and finds the first one's entry. The pointer stays usable after
// the lock is released because a stored entry is not erased or replaced.
QLibrary* programLibrary(const QString& name) {
    // Kept to the program's end (a library is not unloaded with its QLibrary); null for one not found.
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<QLibrary>> loaded;
    const QMutexLocker lock(&mutex);
    if (const auto found = loaded.find(name); found != loaded.end())
        return found->second.get();
    const QString file = QStringLiteral("lib%1.so").arg(name);
    const QString here = QDir::cleanPath(QCoreApplication::applicationDirPath());
    const QString build = QDir::cleanPath(QStringLiteral(ZARN_BUILD_DIR));
    QStringList paths{QDir(QDir(here).filePath(QStringLiteral(ZARN_LIBRARIES_FROM_BIN))).filePath(file)};
    // The added slash makes this a test for a folder inside the build tree: with a build folder
    // /a/build, a program in /a/build-old/bin does not match.
    if (here.startsWith(build + u'/'))
        paths << QDir(QStringLiteral(ZARN_LIBRARIES_IN_BUILD)).filePath(file);
    QString problem;
    for (const QString& path : paths) {
        auto library = std::make_unique<QLibrary>(path);
        if (library->load())
            return (loaded[name] = std::move(library)).get();
        // When two paths are tried, the second one's error replaces the first, so the message
        // below tells of the last path.
        problem = library->errorString();
    }
    std::fprintf(stderr, "zarn: %s\n", qPrintable(problem));
    // The null entry makes later calls return at the lookup, without searching the disk or
    // printing again.
    loaded[name] = nullptr;
    return nullptr;
}

} // namespace

QFunctionPointer programFunction(const char* name, const char* function) {
    QLibrary* library = programLibrary(QString::fromLatin1(name));
    if (library == nullptr)
        return nullptr;
    const QFunctionPointer found = library->resolve(function);
    if (found == nullptr)
        std::fprintf(stderr, "zarn: в библиотеке %s нет функции %s\n", qPrintable(library->fileName()),
                     function);
    return found;
}

} // namespace platform
