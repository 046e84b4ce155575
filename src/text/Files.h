// The one door for the program's files: whole-or-nothing writes and bounded reads, of regular files only.
//
// A path that names a folder, a FIFO, a device or a socket is refused before anything is opened, so no
// read or write ever blocks on it or runs without end. A failure throws FileError naming the file and the
// operating system's reason in Russian: "Не удаётся записать файл «…»: нет места на диске".
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace text {

// Replaces the file at `path` by `bytes`, whole or not at all: the bytes go to a temporary file in the
// same folder, are flushed to disk and the temporary file is renamed over the target. On any failure the
// temporary file is removed and an older file stays byte for byte. The folder must exist.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

// The bytes of the regular file at `path`; a file larger than `maxBytes` is refused, so a read never holds
// more than that.
QByteArray readRegularFile(const QString& path, qint64 maxBytes);

// The Russian reason for an operating system error number (errno), e.g. "нет места на диске".
QString systemErrorReason(int error);

// For tests: called after the bytes are in the temporary file and before it replaces the target; an error
// number it returns (0 for none) fails the write there, as a crash or a fault at that moment would. An
// empty function removes the hook.
void setBeforeReplaceHook(std::function<int()> hook);

} // namespace text
