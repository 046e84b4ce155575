// The program's command line: the window mode with an optional file, the batch mode, the self-check.
#pragma once

#include "batch/csv.h"

#include <QString>
#include <QStringList>

#include <optional>

struct CommandLine {
    enum Mode { Windows, Batch, SelfCheck, Help, Version, UsageError };
    Mode mode = Windows;

    QString fileToOpen;    // Windows: the scenario file named on the command line, if any
    bool forecast = false; // Windows: start with the forecast window open

    // Batch
    QString input;
    QString output;  // empty: standard output
    QString geoJson; // the map of every computed row's zones; empty: none
    QChar separator = u',';
    bool decimalComma = false;
    csv::Encoding encoding = csv::Encoding::Utf8;
    std::optional<bool> progress; // not given: on when standard error is a terminal

    QString text;     // Help, Version: what to print on standard output
    QString error;    // UsageError: the Russian message
    QString usage;    // UsageError: the usage text that follows it
    int exitCode = 0; // UsageError: 2, or 1 in the batch mode
};

// Reads `arguments` (the program's name first). Never exits the process.
CommandLine parseCommandLine(const QStringList& arguments);
