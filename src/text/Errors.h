// Errors of reading and writing text: a text that is not a number, a file that cannot be opened.
#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace text {

// Base of these errors. text() is the whole Russian text; what() holds it in UTF-8, but a NUL
// typed into a field would end that C string early, so messages are made from text().
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// A text that cannot be read as a number.
class ConversionError : public Error {
public:
    using Error::Error;
};

// A file that cannot be opened, read or written.
class FileError : public Error {
public:
    using Error::Error;
    FileError(const QString& text, const QString& reason) : Error(text), m_reason(reason) {}
    // The reason alone, without the file ("нет места на диске"), for a message that names the file in
    // words of its own; empty where the error was made from its whole text.
    const QString& reason() const { return m_reason; }

private:
    QString m_reason;
};

// The whole text of an error: such an error's own text, otherwise what() read as UTF-8.
QString errorText(const std::exception& error);

// An error's text as a message shows it: trimmed, with a full stop added when it lacks closing punctuation.
QString sentence(const QString& what);

// A field's text as a message quotes it: «text», cut to its first 40 characters and "…" when longer, so
// that a message stays readable whatever was typed.
QString quotedForMessage(const QString& text);

} // namespace text
