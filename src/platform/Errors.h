// Errors that the window platform raises: a text that is not a number, a file that cannot be opened.
#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// Base of the platform's errors; what() is the Russian text in UTF-8.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// A text that cannot be read as a number.
class ConversionError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// A file that cannot be opened, read or written.
class FileError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

} // namespace platform
