// The program's own libraries, loaded when first needed.
#include "platform/ProgramLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace platform {

namespace {

QLibrary* programLibrary(const QString& name) {
    static QMutex mutex;
    static QHash<QString, QLibrary*> loaded;
    const QMutexLocker lock(&mutex);
    if (const auto found = loaded.constFind(name); found != loaded.constEnd())
        return *found;
    const QString file = QStringLiteral("lib%1.so").arg(name);
    const QString here = QDir::cleanPath(QCoreApplication::applicationDirPath());
    const QString build = QDir::cleanPath(QStringLiteral(ZARN_BUILD_DIR));
    QStringList paths{QDir(QDir(here).filePath(QStringLiteral(ZARN_LIBRARIES_FROM_BIN))).filePath(file)};
    if (here.startsWith(build + u'/'))
        paths << QDir(QStringLiteral(ZARN_LIBRARIES_IN_BUILD)).filePath(file);
    QString problem;
    for (const QString& path : paths) {
        auto library = std::make_unique<QLibrary>(path);
        if (library->load())
            return loaded[name] = library.release();
        problem = library->errorString();
    }
    std::fprintf(stderr, "zarn: %s\n", qPrintable(problem));
    return loaded[name] = nullptr;
}

} // namespace

QFunctionPointer programFunction(const char* name, const char* function) {
    QLibrary* library = programLibrary(QString::fromLatin1(name));
    if (library == nullptr)
        return nullptr;
    const QFunctionPointer found = library->resolve(function);
    if (found == nullptr)
        std::fprintf(stderr, "zarn: %s\n", qPrintable(library->errorString()));
    return found;
}

} // namespace platform
