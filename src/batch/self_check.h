// The self-check: the method's control examples run through the same road steps as the windows, each
// result compared with the text the method's figures give.
#pragma once

#include <QString>

#include <vector>

namespace selfcheck {

// One input field or one expected result, named by its batch column.
struct Field {
    const char* column;
    const char* text;
};

struct ControlExample {
    const char* name;
    // One row for the single road; the entries of one facility, its weather in the first.
    std::vector<std::vector<Field>> rows;
    std::vector<Field> expected;
};

// The control examples compiled into the program. Numbers are written with a decimal point.
const std::vector<ControlExample>& controlExamples();

struct CheckLine {
    QString example;
    QString value; // the Russian name of the result
    QString expected;
    QString obtained;
    bool ok;
};

// Runs every example of `examples`, one line per expected result, in order. The decimal point is used
// while they run, whatever separator is set, and the separator is restored after.
std::vector<CheckLine> run(const std::vector<ControlExample>& examples);

// The table as text, one line per result, and the closing line "N passed, M failed".
QString report(const std::vector<CheckLine>& lines);

int failures(const std::vector<CheckLine>& lines);

// The closing line in Russian words, as the self-check window shows it: "Пройдено: N, не пройдено: M".
QString summary(const std::vector<CheckLine>& lines);

} // namespace selfcheck
