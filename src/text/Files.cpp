// The one door for the program's files: whole-or-nothing writes and bounded reads, of regular files only.
#include "text/Files.h"

#include "text/Errors.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace text {

namespace {

std::function<int()>& beforeReplaceHook() {
    static std::function<int()> hook;
    return hook;
}

[[noreturn]] void cannotWrite(const QString& path, const QString& reason) {
    throw FileError(QStringLiteral("Не удаётся записать файл «%1»: %2").arg(path, reason), reason);
}

[[noreturn]] void cannotOpen(const QString& path, const QString& reason) {
    throw FileError(QStringLiteral("Не удаётся открыть файл «%1»: %2").arg(path, reason), reason);
}

// Why something that is not a regular file cannot stand for one.
QString notRegularReason(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("это папка, а не файл");
    if (S_ISFIFO(mode))
        return QStringLiteral("это канал (FIFO), а не обычный файл");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("это устройство, а не обычный файл");
    if (S_ISSOCK(mode))
        return QStringLiteral("это сокет, а не обычный файл");
    return QStringLiteral("это не обычный файл");
}

// The reason of a failed Qt file step: the error number it left, or Qt's own kind of error.
QString fileDeviceReason(int error, const QFileDevice& file) {
    if (error != 0)
        return systemErrorReason(error);
    if (file.error() == QFileDevice::ResourceError)
        return systemErrorReason(ENOSPC);
    return QStringLiteral("ошибка ввода-вывода");
}

const QString tooLarge = QStringLiteral("файл слишком велик");

} // namespace

QString systemErrorReason(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("нет места на диске");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав доступа");
    case EROFS:
        return QStringLiteral("файловая система доступна только для чтения");
    case ENOENT:
        return QStringLiteral("нет такого файла или папки");
    case ENOTDIR:
        return QStringLiteral("часть пути — файл, а не папка");
    case EISDIR:
        return QStringLiteral("это папка, а не файл");
    case EFBIG:
        return tooLarge;
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла");
    case ELOOP:
        return QStringLiteral("слишком много символических ссылок");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    case EBADF:
        return QStringLiteral("поток закрыт");
    case EPIPE:
        return QStringLiteral("читающая сторона канала закрыта");
    case EINVAL:
        return QStringLiteral("недопустимая операция с этим файлом");
    default:
        return QStringLiteral("системная ошибка %1").arg(error);
    }
}

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
    // A FIFO, a device or a folder is refused before anything opens it; a symbolic link counts as what it
    // points to, so the report linked to /dev/zero is a device.
    struct stat target {};
    if (::stat(QFile::encodeName(path).constData(), &target) == 0) {
        if (!S_ISREG(target.st_mode))
            cannotWrite(path, notRegularReason(target.st_mode));
    } else if (errno != ENOENT) {
        cannotWrite(path, systemErrorReason(errno));
    }

    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    // Unbuffered, so that each write reaches the system here and its error number is the one left behind.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        cannotWrite(path, fileDeviceReason(errno, file));
    qint64 done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString reason = fileDeviceReason(errno, file);
            file.cancelWriting();
            cannotWrite(path, reason);
        }
        done += written;
    }
    // QSaveFile's own sync ignores its errors; a disk that refuses the data at this point must fail here.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        const QString reason = systemErrorReason(errno);
        file.cancelWriting();
        cannotWrite(path, reason);
    }
    if (beforeReplaceHook()) {
        if (const int error = beforeReplaceHook()()) {
            file.cancelWriting();
            cannotWrite(path, systemErrorReason(error));
        }
    }
    errno = 0;
    if (!file.commit())
        cannotWrite(path, fileDeviceReason(errno, file));
}

QByteArray readRegularFile(const QString& path, qint64 maxBytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        cannotOpen(path, systemErrorReason(errno));
    if (!S_ISREG(info.st_mode))
        cannotOpen(path, notRegularReason(info.st_mode));
    // Without blocking, in case the path was replaced by a FIFO since the check; the open file is checked
    // again, and that is the one read.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        cannotOpen(path, systemErrorReason(errno));
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        cannotOpen(path, systemErrorReason(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        cannotOpen(path, notRegularReason(info.st_mode));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        cannotOpen(path, fileDeviceReason(0, file));
    }
    if (info.st_size > maxBytes)
        cannotOpen(path, tooLarge);
    // In pieces, so that a file growing while it is read still ends the read one byte past the bound.
    QByteArray bytes;
    while (bytes.size() <= maxBytes) {
        errno = 0;
        const QByteArray piece = file.read(std::min<qint64>(1 << 16, maxBytes + 1 - bytes.size()));
        if (file.error() != QFileDevice::NoError)
            cannotOpen(path, fileDeviceReason(errno, file));
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (bytes.size() > maxBytes)
        cannotOpen(path, tooLarge);
    return bytes;
}

void setBeforeReplaceHook(std::function<int()> hook) {
    beforeReplaceHook() = std::move(hook);
}

} // namespace text
