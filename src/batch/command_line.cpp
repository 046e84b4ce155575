// The program's command line: the window mode with an optional file, the batch mode, the self-check.
#include "batch/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>

namespace {

// Turns the program's arguments into one CommandLine value that holds either a mode with its
// settings or an error with the usage text and an exit code. parseCommandLine drops Qt's own
// options, has QCommandLineParser split the rest, settles help, version and clashing modes, and
// then leaves the details to batchLine or windowsLine. A single Options object serves the parser,
// the usage text and the later queries. Refusals are returned through usageError, with exit code 1
// when a batch was asked for and 2 otherwise; nothing is printed or run here, so the caller has to
// act on the mode.
const QString batchName = QStringLiteral("batch");

// The members not set here keep CommandLine's defaults, so a caller must look at the mode before
// it reads any setting.
CommandLine usageError(const QString& message, const QString& usage, int exitCode) {
    CommandLine line;
    line.mode = CommandLine::UsageError;
    line.error = message;
    line.usage = usage;
    line.exitCode = exitCode;
    return line;
}

// The usage text in Russian: QCommandLineParser's own is English and, before the application object exists,
// names no program.
QString usageText(const QString& description, const QList<QCommandLineOption>& options) {
    // Two passes: the left column is built for all options first, as its width must be known
    // before the first line can be padded.
    QStringList names;
    for (const QCommandLineOption& option : options) {
        QStringList forms;
        // A one-letter name takes one dash and a longer one two, so the names o and output with
        // the value name OUT become "-o, --output <OUT>".
        for (const QString& name : option.names())
            forms << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString text = forms.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            text += QStringLiteral(" <%1>").arg(option.valueName());
        names << text;
    }
    // With the present options the widest entry is "-o, --output <OUT>" at 18 characters, so with
    // two blanks on either side each description starts after 22.
    qsizetype width = 0;
    for (const QString& name : names)
        width = std::max(width, name.size());
    QString text =
        QStringLiteral("Использование: zarn [параметры] [FILE]\n%1\n\nПараметры:\n").arg(description);
    // names[i] belongs to options[i], since the first loop added exactly one entry for each
    // option. Both texts go into one arg() call, which fills the places in one pass, so a "%"
    // within the name is not taken for a place.
    for (qsizetype i = 0; i < options.size(); ++i)
        text += QStringLiteral("  %1  %2\n").arg(names[i].leftJustified(width), options[i].description());
    // Padded to the same width, so that the file's description lines up with those of the options.
    text += QStringLiteral("\nАргументы:\n  %1  Файл сценария.\n")
                .arg(QStringLiteral("FILE").leftJustified(width));
    return text;
}

// The parser's fault in Russian. Its own text is English, since Qt's translation is installed only with the
// windows; the option it names is read from between the quotes of that text.
QString parserError(const QCommandLineParser& parser) {
    // Unknown names come as a list of their own, so they are dealt with before the error text has
    // to be taken apart.
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.size() == 1)
        return QStringLiteral("Неизвестный параметр «%1».").arg(unknown.first());
    if (unknown.size() > 1)
        return QStringLiteral("Неизвестные параметры: «%1».").arg(unknown.join(QStringLiteral("», «")));
    // In "Missing value after '--output'." section 0 is what stands before the first quote and
    // section 1 is "--output". The tests below match the English wording: were the text
    // translated, neither would hold and the general message at the end would be given.
    const QString english = parser.errorText();
    const QString name = english.section(u'\'', 1, 1);
    if (english.startsWith(QStringLiteral("Missing value")))
        return QStringLiteral("Не указано значение параметра «%1».").arg(name);
    if (english.startsWith(QStringLiteral("Unexpected value")))
        return QStringLiteral("Параметр «%1» не принимает значения.").arg(name);
    return QStringLiteral("Неверная командная строка.");
}

// Qt's own options, which QApplication takes from the same command line ("-platform offscreen", "-reverse");
// with one dash or two, a value after them or after "=".
QStringList withoutQtOptions(const QStringList& arguments) {
    // Options that take the next argument with them. With a name absent from here, "-platform
    // offscreen" would leave "offscreen" behind, to be taken for the scenario file.
    static const QStringList withValue = {QStringLiteral("platform"),
                                          QStringLiteral("platformpluginpath"),
                                          QStringLiteral("platformtheme"),
                                          QStringLiteral("plugin"),
                                          QStringLiteral("qwindowgeometry"),
                                          QStringLiteral("geometry"),
                                          QStringLiteral("qwindowicon"),
                                          QStringLiteral("icon"),
                                          QStringLiteral("qwindowtitle"),
                                          QStringLiteral("title"),
                                          QStringLiteral("display"),
                                          QStringLiteral("style"),
                                          QStringLiteral("stylesheet"),
                                          QStringLiteral("session"),
                                          QStringLiteral("name"),
                                          QStringLiteral("visual"),
                                          QStringLiteral("ncols"),
                                          QStringLiteral("cmap")};
    // Options that stand alone: the argument after them is kept. One written with "=" is still a
    // single argument and goes whole.
    static const QStringList flags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                      QStringLiteral("nograb"),  QStringLiteral("dograb"),
                                      QStringLiteral("sync"),    QStringLiteral("qmljsdebugger")};
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After "--" everything is positional, so the rest is kept unread and a file called
        // "-style" can still be named. The "--" itself is kept too, as the parser needs it to see
        // the same.
        if (argument == QStringLiteral("--")) {
            kept << arguments.mid(i);
            break;
        }
        // The first argument is the program's name, which the parser expects there and skips. One
        // without a dash is a file or the value of an option that was kept.
        if (i == 0 || !argument.startsWith(u'-')) {
            kept << argument;
            continue;
        }
        QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        // Looked for before the next line cuts the name at "=". "--style=fusion" gives the name
        // "style" with its value attached, so one argument is dropped; "-style fusion" drops two.
        const bool valueAttached = name.contains(u'=');
        name = name.section(u'=', 0, 0);
        if (withValue.contains(name)) {
            // As the last argument this moves i past the end, which the loop's "<" test takes as
            // the end.
            if (!valueAttached)
                ++i;
            continue;
        }
        if (flags.contains(name))
            continue;
        // Whatever is not Qt's stays, unknown names included, so that the parser reports them.
        kept << argument;
    }
    return kept;
}

} // namespace

namespace {

// The program's options, in the order the usage lists them.
struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Показать эту справку.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Показать версию программы.")};
    // parseCommandLine also looks for "--batch" as a literal in the raw arguments, so a change of
    // this name has to be made there too.
    QCommandLineOption batch{batchName, QStringLiteral("Рассчитать сценарии из файла CSV IN без окон."),
                             QStringLiteral("IN")};
    QCommandLineOption output{
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Записать результаты в файл OUT (без него - в стандартный вывод)."),
        QStringLiteral("OUT")};
    QCommandLineOption geoJson{QStringLiteral("geojson"),
                               QStringLiteral("Записать зоны и места аварий всех строк в файл GeoJSON MAP "
                                              "(столбцы lat, lon, wind_from_deg)."),
                               QStringLiteral("MAP")};
    QCommandLineOption separator{QStringLiteral("separator"),
                                 QStringLiteral("Разделитель полей CSV: ',' или ';' (по умолчанию ',')."),
                                 QStringLiteral("C")};
    QCommandLineOption comma{QStringLiteral("decimal-comma"),
                             QStringLiteral("Читать и писать числа с десятичной запятой.")};
    QCommandLineOption encoding{QStringLiteral("encoding"),
                                QStringLiteral("Кодировка файлов: utf8 (по умолчанию) или cp1251."),
                                QStringLiteral("ENC")};
    QCommandLineOption progress{
        QStringLiteral("progress"),
        QStringLiteral("Показывать ход расчёта в стандартном потоке ошибок (по умолчанию - в терминале).")};
    QCommandLineOption selfCheck{QStringLiteral("self-check"),
                                 QStringLiteral("Проверить расчёты на контрольных примерах.")};
    QCommandLineOption forecast{QStringLiteral("forecast"),
                                QStringLiteral("Открыть окно прогноза последствий аварии.")};

    // Both the parser and the usage text take their options from here: a member left out would be
    // refused as unknown when typed.
    QList<QCommandLineOption> all() const {
        return {help,  version,  batch,    output,    geoJson, separator,
                comma, encoding, progress, selfCheck, forecast};
    }
    // Whether an option that only the batch mode takes is given.
    bool batchOnly(const QCommandLineParser& parser) const {
        // --geojson is left out, as windowsLine tests it apart and answers with a message of its
        // own.
        return parser.isSet(output) || parser.isSet(separator) || parser.isSet(comma) ||
               parser.isSet(encoding) || parser.isSet(progress);
    }
};

// The batch mode's line from a parsed command line that names --batch.
CommandLine batchLine(const QCommandLineParser& parser, const Options& options, const QString& usage) {
    CommandLine line;
    line.mode = CommandLine::Batch;
    // value() is empty for an option that was not given, and the last value counts when one is
    // repeated.
    line.input = parser.value(options.batch);
    line.output = parser.value(options.output);
    line.geoJson = parser.value(options.geoJson);
    // Only a map named with an empty text, as in "--geojson=", is refused. Without the option the
    // empty name stays and simply means that no map was asked for.
    if (parser.isSet(options.geoJson) && line.geoJson.isEmpty())
        return usageError(QStringLiteral("Не указан файл карты --geojson."), usage, 1);
    if (line.input.isEmpty())
        return usageError(QStringLiteral("Не указан входной файл --batch."), usage, 1);
    // The input is the value of --batch, so any positional argument is surplus: "--batch a.csv
    // b.csv" is refused for b.csv.
    const QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty())
        return usageError(QStringLiteral("Лишний параметр: %1.").arg(positional.first()), usage, 1);
    if (parser.isSet(options.separator)) {
        const QString separator = parser.value(options.separator);
        if (separator != QStringLiteral(",") && separator != QStringLiteral(";"))
            return usageError(
                QStringLiteral("Неизвестный разделитель «%1»: допустимы ',' и ';'.").arg(separator), usage,
                1);
        // The test above lets through only texts of one character, so at(0) exists even though an
        // empty value can be typed.
        line.separator = separator.at(0);
    }
    line.decimalComma = parser.isSet(options.comma);
    if (parser.isSet(options.encoding)) {
        // Compared in lower case, so "CP1251" and "UTF-8" are accepted; the refusal quotes the
        // text as it was typed.
        const QString encoding = parser.value(options.encoding).toLower();
        if (encoding == QStringLiteral("cp1251") || encoding == QStringLiteral("windows-1251"))
            line.encoding = csv::Encoding::Windows1251;
        else if (encoding == QStringLiteral("utf8") || encoding == QStringLiteral("utf-8"))
            line.encoding = csv::Encoding::Utf8;
        else
            return usageError(QStringLiteral("Неизвестная кодировка «%1»: допустимы utf8 и cp1251.")
                                  .arg(parser.value(options.encoding)),
                              usage, 1);
    }
    // Set only when the option is given: otherwise CommandLine's default stands, which the usage
    // describes as showing progress in a terminal.
    if (parser.isSet(options.progress))
        line.progress = true;
    return line;
}

// The windows' or the self-check's line from a parsed command line that names no --batch.
CommandLine windowsLine(const QCommandLineParser& parser, const Options& options, const QString& usage) {
    CommandLine line;
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(options.selfCheck)) {
        // --forecast needs no test here, as parseCommandLine has already refused it together with
        // --self-check.
        if (options.batchOnly(parser) || parser.isSet(options.geoJson) || !positional.isEmpty())
            return usageError(QStringLiteral("Параметр --self-check не принимает других параметров."), usage,
                              2);
        line.mode = CommandLine::SelfCheck;
        return line;
    }
    if (parser.isSet(options.geoJson))
        return usageError(QStringLiteral("Параметр --geojson действует только вместе с --batch."), usage, 2);
    if (options.batchOnly(parser))
        return usageError(QStringLiteral("Параметры -o, --separator, --decimal-comma, --encoding и "
                                         "--progress действуют только вместе с --batch."),
                          usage, 2);
    if (positional.size() > 1)
        return usageError(QStringLiteral("Можно указать только один файл сценария."), usage, 2);
    line.mode = CommandLine::Windows;
    // value(0) gives an empty text when no file was named, where at(0) would be out of range.
    line.fileToOpen = positional.value(0);
    line.forecast = parser.isSet(options.forecast);
    return line;
}

} // namespace

// `arguments` must begin with the program's name. The order of the checks decides which answer
// wins: a parsing fault, then help, version, the clashes between modes, and last the checks of the
// chosen mode.
CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Прогнозирование последствий аварии на химически опасном объекте.\n"
        "Без параметров открывает окна программы; FILE - файл сценария, открываемый при запуске."));
    const Options options;
    parser.addOptions(options.all());
    // Only describes the argument; the parser accepts any number of them, so batchLine and
    // windowsLine count them themselves.
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Файл сценария."),
                                 QStringLiteral("[FILE]"));

    // parse() only reports a failure, where process() would print its own text and end the
    // program.
    const bool parsed = parser.parse(withoutQtOptions(arguments));
    const QString usage = usageText(parser.applicationDescription(), options.all());
    // An unknown option in the batch mode is a fault of the batch run: exit code 1, as for its files.
    const bool batch = arguments.contains(QStringLiteral("--batch")) ||
                       std::any_of(arguments.begin(), arguments.end(),
                                   [](const QString& a) { return a.startsWith(QStringLiteral("--batch=")); });
    // The exit code rests on the raw arguments, as the parse has failed: "--batch in.csv --foo"
    // gives 1 and "--foo" alone gives 2.
    if (!parsed)
        return usageError(parserError(parser), usage, batch ? 1 : 2);

    // Help wins over every clash below, so "--batch in.csv --help" shows the usage and runs
    // nothing.
    if (parser.isSet(options.help)) {
        CommandLine line;
        line.mode = CommandLine::Help;
        line.text = usage;
        return line;
    }
    if (parser.isSet(options.version)) {
        // A batch asked for with it would otherwise be silently not run.
        if (parser.isSet(options.batch))
            return usageError(QStringLiteral("Параметры --batch и --version несовместимы."), usage, 1);
        CommandLine line;
        line.mode = CommandLine::Version;
        line.text = QStringLiteral("zarn %1\n").arg(QStringLiteral(ZARN_VERSION));
        return line;
    }
    if (parser.isSet(options.forecast) && (parser.isSet(options.batch) || parser.isSet(options.selfCheck)))
        return usageError(QStringLiteral("Параметр --forecast действует только в окнах программы."), usage,
                          parser.isSet(options.batch) ? 1 : 2);
    // batchLine does not look at --self-check, so the pair has to be stopped here or the check
    // would be dropped without a word.
    if (parser.isSet(options.selfCheck) && parser.isSet(options.batch))
        return usageError(QStringLiteral("Параметры --batch и --self-check несовместимы."), usage, 1);
    return parser.isSet(options.batch) ? batchLine(parser, options, usage)
                                       : windowsLine(parser, options, usage);
}
