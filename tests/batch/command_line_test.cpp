// The command line: each mode, its options, and the usage faults with their exit codes.
#include "batch/command_line.h"

#include <gtest/gtest.h>

namespace {

// Hands argument lists to parseCommandLine and compares the CommandLine it returns. Lines that are
// accepted go through parse, and the tests look at the mode and at the fields that mode fills.
// Lines that are refused are rows of a table: one parameterized test runs once per row and
// compares the exit code and the whole message.
CommandLine parse(std::initializer_list<const char*> arguments) {
    QStringList list{QStringLiteral("zarn")};
    for (const char* argument : arguments)
        list << QString::fromUtf8(argument);
    return parseCommandLine(list);
}

TEST(CommandLine, WindowsWithAndWithoutAFile) {
    EXPECT_EQ(parse({}).mode, CommandLine::Windows);
    // The list still holds the program name here, so an empty file shows that its first entry is
    // not taken for an argument.
    EXPECT_EQ(parse({}).fileToOpen, QString());
    const CommandLine withFile = parse({"district.zarn"});
    EXPECT_EQ(withFile.mode, CommandLine::Windows);
    EXPECT_EQ(withFile.fileToOpen, QStringLiteral("district.zarn"));
}

// Qt's own options are QApplication's: they open the windows as without them.
TEST(CommandLine, QtOptionsAreLeftToTheApplication) {
    // The three Qt options differ in shape: -platform takes the next argument as its value,
    // --style carries its value after the equals sign, and -reverse has none. If "offscreen"
    // stayed behind, it would count as a second file, which is the TwoFiles fault.
    const CommandLine line = parse({"-platform", "offscreen", "--style=fusion", "-reverse", "district.zarn"});
    EXPECT_EQ(line.mode, CommandLine::Windows);
    EXPECT_EQ(line.fileToOpen, QStringLiteral("district.zarn"));
    EXPECT_EQ(parse({"--platform", "xcb", "--self-check"}).mode, CommandLine::SelfCheck);
    // After "--" every argument is a file.
    EXPECT_EQ(parse({"--", "-reverse"}).fileToOpen, QStringLiteral("-reverse"));
}

TEST(CommandLine, BatchDefaultsAndEveryOption) {
    const CommandLine plain = parse({"--batch", "in.csv"});
    EXPECT_EQ(plain.mode, CommandLine::Batch);
    EXPECT_EQ(plain.input, QStringLiteral("in.csv"));
    // QString() equals any empty string, so this holds for a null and for an empty output alike.
    EXPECT_EQ(plain.output, QString());
    EXPECT_EQ(plain.separator, u',');
    EXPECT_FALSE(plain.decimalComma);
    EXPECT_EQ(plain.encoding, csv::Encoding::Utf8);
    // No value means the line did not mention progress, which differs from a stored false; the
    // full line below expects a stored true.
    EXPECT_FALSE(plain.progress.has_value());

    // Options that take the next argument stand between flags that take none, so a flag that
    // swallowed its neighbour would upset the values checked below.
    const CommandLine all = parse({"--batch", "in.csv", "-o", "out.csv", "--separator", ";",
                                   "--decimal-comma", "--encoding", "cp1251", "--progress"});
    EXPECT_EQ(all.mode, CommandLine::Batch);
    EXPECT_EQ(all.output, QStringLiteral("out.csv"));
    EXPECT_EQ(all.separator, u';');
    EXPECT_TRUE(all.decimalComma);
    EXPECT_EQ(all.encoding, csv::Encoding::Windows1251);
    EXPECT_EQ(all.progress, std::optional<bool>(true));
    EXPECT_EQ(plain.geoJson, QString());
    EXPECT_EQ(parse({"--batch", "in.csv", "--geojson", "map.geojson"}).geoJson,
              QStringLiteral("map.geojson"));
}

TEST(CommandLine, HelpVersionAndSelfCheck) {
    const CommandLine help = parse({"--help"});
    EXPECT_EQ(help.mode, CommandLine::Help);
    EXPECT_TRUE(help.text.contains(QStringLiteral("--batch")));
    EXPECT_TRUE(help.text.contains(QStringLiteral("--self-check")));
    EXPECT_TRUE(help.text.startsWith(QStringLiteral("Использование: zarn [параметры] [FILE]\n")));
    EXPECT_TRUE(help.text.contains(QStringLiteral("\nПараметры:\n  -h, --help ")));
    // The spaces are part of the check: here and in the --geojson line the description starts
    // after 22 characters, which keeps the column aligned.
    EXPECT_TRUE(help.text.contains(QStringLiteral("  -o, --output <OUT>  Записать результаты")));
    EXPECT_TRUE(help.text.contains(QStringLiteral("  --geojson <MAP>     Записать зоны")));
    EXPECT_TRUE(help.text.contains(QStringLiteral("\nАргументы:\n  FILE ")));
    // No English heading may remain beside the Russian ones.
    EXPECT_FALSE(help.text.contains(QStringLiteral("Usage")));
    EXPECT_FALSE(help.text.contains(QStringLiteral("Options")));
    const CommandLine version = parse({"--version"});
    EXPECT_EQ(version.mode, CommandLine::Version);
    // The line end belongs to the text itself.
    EXPECT_EQ(version.text, QStringLiteral("zarn 1.0\n"));
    EXPECT_EQ(parse({"--self-check"}).mode, CommandLine::SelfCheck);
}

struct Fault {
    // Becomes the end of the test's name, so it must be unique among the rows and hold only
    // characters GoogleTest accepts there.
    const char* name;
    // Without the program name, which the test puts in front.
    std::vector<const char*> arguments;
    int exitCode;
    const char* message;
};

class UsageFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(UsageFaults, AreRefusedWithTheirExitCode) {
    QStringList list{QStringLiteral("zarn")};
    // The list is built here again because parse takes an initializer_list, which cannot be made
    // from the row's vector.
    for (const char* argument : GetParam().arguments)
        list << QString::fromUtf8(argument);
    const CommandLine line = parseCommandLine(list);
    EXPECT_EQ(line.mode, CommandLine::UsageError);
    EXPECT_EQ(line.exitCode, GetParam().exitCode);
    EXPECT_EQ(line.error, QString::fromUtf8(GetParam().message));
    EXPECT_FALSE(line.usage.isEmpty());
}

// The exit code is 1 in the rows with --batch and 2 in the others, so the same unknown option
// appears with both. Unknown options are named without their dashes, in the order given. In the
// last row --geojson also lacks --batch, yet the message is that of --self-check, which therefore
// takes precedence.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, UsageFaults,
    ::testing::Values(
        Fault{"UnknownOption", {"--frobnicate"}, 2, "Неизвестный параметр «frobnicate»."},
        Fault{"UnknownOptions", {"-x", "--frobnicate"}, 2, "Неизвестные параметры: «x», «frobnicate»."},
        Fault{"UnknownOptionInBatch",
              {"--batch", "in.csv", "--frobnicate"},
              1,
              "Неизвестный параметр «frobnicate»."},
        Fault{"ValueOfAFlag", {"--self-check=yes"}, 2, "Параметр «--self-check» не принимает значения."},
        Fault{"TwoFiles", {"a.zarn", "b.zarn"}, 2, "Можно указать только один файл сценария."},
        Fault{"OutputWithoutBatch",
              {"-o", "out.csv"},
              2,
              "Параметры -o, --separator, --decimal-comma, --encoding и --progress действуют только вместе с "
              "--batch."},
        Fault{"BatchWithoutFile", {"--batch"}, 1, "Не указано значение параметра «--batch»."},
        Fault{"BadSeparator",
              {"--batch", "in.csv", "--separator", "\t"},
              1,
              "Неизвестный разделитель «\t»: допустимы ',' и ';'."},
        Fault{"BadEncoding",
              {"--batch", "in.csv", "--encoding", "koi8-r"},
              1,
              "Неизвестная кодировка «koi8-r»: допустимы utf8 и cp1251."},
        Fault{"ExtraArgumentInBatch", {"--batch", "in.csv", "more.csv"}, 1, "Лишний параметр: more.csv."},
        Fault{"BatchAndSelfCheck",
              {"--batch", "in.csv", "--self-check"},
              1,
              "Параметры --batch и --self-check несовместимы."},
        Fault{"MapWithoutBatch",
              {"--geojson", "map.geojson"},
              2,
              "Параметр --geojson действует только вместе с --batch."},
        Fault{"MapWithoutName", {"--batch", "in.csv", "--geojson="}, 1, "Не указан файл карты --geojson."},
        Fault{"MapAndSelfCheck",
              {"--self-check", "--geojson", "map.geojson"},
              2,
              "Параметр --self-check не принимает других параметров."}),
    [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

} // namespace
