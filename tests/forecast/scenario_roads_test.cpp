// Tests of the roads' state in scenario files: every float and long double comes back bit for bit.
#include "forecast/scenario_roads.h"

#include "calc/catalogue.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Copies the representation so that comparisons see what == hides: -0.0f equals 0.0f by value, yet
// their bits are 0x80000000 and 0. A NaN, unequal even to itself, can be looked at this way too.
// memcpy is the defined way to do it; a pointer cast would break the aliasing rules.
std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Written to the bytes of a file and read back over a road made anew.
FacilityRoad::State throughFile(const FacilityRoad::State& state) {
    // The state goes all the way to bytes, not just to a QJsonObject, so the printing and parsing
    // of numbers and the escaping of texts are part of every trip.
    const QByteArray bytes = QJsonDocument(scenario::facilityRoadToJson(state)).toJson();
    FacilityRoad::State read;
    // The reader returns an empty optional on success and the text of the problem otherwise, which
    // is why success is tested with a FALSE check here and in the tests below.
    const std::optional<QString> problem =
        scenario::readFacilityRoad(QJsonDocument::fromJson(bytes).object(), QStringLiteral("facility"), read);
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a state. The message is built only when the check fails, so an empty
    // problem is never dereferenced.
    EXPECT_FALSE(problem) << problem->toStdString();
    return read;
}

// Compares by value and not by bytes, since a long double may carry padding bytes with no defined
// content. The sign is compared separately because -0.0L == 0.0L holds. A NaN would fail here even
// against itself, so callers pass none.
void expectSame(long double read, long double written) {
    EXPECT_TRUE(read == written && std::signbit(read) == std::signbit(written))
        << static_cast<double>(written);
}

} // namespace

TEST(ScenarioRoads, FloatsAndLongDoublesComeBackBitForBit) {
    // The values sit at the edges of the format: both zeros, the largest, the smallest normal and
    // the smallest subnormal. std::nextafter(1.0f, 2.0f) is about 1.00000012 and becomes 1 if too
    // few digits are written. 16777217 is 2^24 + 1, which a float cannot hold, so the literal is
    // already 16777216.
    const float floats[] = {-0.0f,
                            0.0f,
                            0.1f,
                            1.0f / 3,
                            std::nextafter(1.0f, 2.0f),
                            16777217.0f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(),
                            8.1e-6f};
    // The divisions are done in long double, so where that type is wider than double, a trip
    // through a JSON number, which Qt keeps as a double, would lose the low bits of 1/3 and the
    // whole range of LDBL_MAX.
    const long double extendeds[] = {-0.0L,     1.0L / 3,
                                     -2.0L / 7, std::nextafter(1.0L, 2.0L),
                                     LDBL_MAX,  std::numeric_limits<long double>::denorm_min(),
                                     LDBL_MIN};
    for (float value : floats) {
        FacilityRoad::State state;
        state.weather.windSpeed = value;
        state.total.total = value;
        EXPECT_EQ(bitsOf(throughFile(state).weather.windSpeed), bitsOf(value)) << value;
    }
    for (long double value : extendeds) {
        FacilityRoad::State state;
        state.lastTerm.term = value;
        // The term is carried in a list entry as well as in lastTerm, so both places that hold a
        // long double are checked.
        state.entries.push_back({QStringLiteral("Хлор "), QStringLiteral("1"), value});
        const FacilityRoad::State read = throughFile(state);
        expectSame(read.lastTerm.term, value);
        // The size is asserted first, as indexing an empty list in the next check would be
        // undefined.
        ASSERT_EQ(read.entries.size(), 1u);
        expectSame(read.entries[0].term, value);
    }

    // Any finite float, as the bits fall.
    std::mt19937 random(20240611);
    // The seed is fixed, so each run tries the same 20000 patterns and a failure can be repeated.
    // The generator gives 32 bits a draw, enough to fill every bit of a float, subnormals
    // included.
    for (int i = 0; i < 20000; ++i) {
        float value = 0;
        const std::uint32_t bits = static_cast<std::uint32_t>(random());
        std::memcpy(&value, &bits, sizeof value);
        // Patterns with all exponent bits set, one in 256, are infinities or NaNs. They are left
        // to a later test, which does not ask a NaN to keep its exact bits as this loop would.
        if (!std::isfinite(value))
            continue;
        FacilityRoad::State state;
        state.weather.hours = value;
        // ASSERT ends the test at the first mismatch instead of reporting thousands of them.
        ASSERT_EQ(bitsOf(throughFile(state).weather.hours), bits) << value;
    }
}

// The single road's state, every part of it set, is written and read to the same JSON.
TEST(ScenarioRoads, TheSingleRoadStateComesBackWhole) {
    SingleRoad::State state;
    // Both results are held as text, and ">363" is not a number at all, so they have to come back
    // as the same characters.
    state.results.qe1 = Shown::ofText(QStringLiteral("1.80000007152557"));
    state.results.depth1 = Shown::ofText(QStringLiteral(">363"));
    state.equivalent.amount = 10;
    state.equivalent.timeOfDay = calc::TimeOfDay::Evening;
    // An optional without a value has to come back empty, not as some default choice. The area
    // window's stability below is the same case.
    state.equivalent.cloudiness = std::nullopt;
    state.equivalent.weather.stabilityClass = calc::StabilityClass::Convection;
    state.equivalent.quantities.fault = calc::FaultKind::Overflow;
    state.equivalent.quantities.secondaryCloud = false;
    // The two five-value arrays are the reverse of each other, so a reader that swapped them would
    // be noticed: evaporationK7 is the second one and must start with 5.
    state.equivalent.otherRow =
        calc::SubstanceRow{0.1f, 0.00648f, 0.5f, 1.2f, {1, 2, 3, 4, 5}, 0.2f, {5, 4, 3, 2, 1}};
    state.depth.refusal = calc::DepthRefusal::BeyondTable;
    state.depth.secondary = {363, true};
    state.approach.windIndex = 15;
    state.areaWindow.stability = std::nullopt;
    state.losses.provision = 12.3f;
    state.durationEnabled = true;

    const QJsonObject written = scenario::singleRoadToJson(state);
    SingleRoad::State read;
    ASSERT_FALSE(scenario::readSingleRoad(written, QStringLiteral("single"), read));
    // States are compared through their JSON, which covers every written key at once but cannot
    // notice a field that the writer leaves out. The direct checks below look at a few fields
    // themselves for that reason.
    EXPECT_EQ(scenario::singleRoadToJson(read), written);
    // Guards the comparison above from being empty of meaning: if the writer ignored the state,
    // both sides would match the JSON of a default one.
    EXPECT_NE(written, scenario::singleRoadToJson(SingleRoad::State{}));
    ASSERT_TRUE(read.equivalent.otherRow);
    EXPECT_EQ(read.equivalent.otherRow->evaporationK7[0], 5.0f);
    EXPECT_FALSE(read.areaWindow.stability);
    EXPECT_EQ(read.equivalent.weather.stabilityClass, calc::StabilityClass::Convection);
}

// What the steps last did comes back whole; a file of a program that kept no log, or no losses reading,
// reads as no step run, and a log naming a refusal or a substance this program does not know is refused.
TEST(ScenarioRoads, TheStepsLogComesBackAndAnOlderFileReadsAsNoLog) {
    SingleRoad::State single;
    // The first member tells whether the step was run, the second lists its refusals. Two of them
    // are given, so that their order and number are checked as well.
    single.log.depth = {true, {calc::Message::NegativeWind, calc::Message::DepthBeyondTable}};
    single.log.substancePosition = 30;
    single.log.depthClass = calc::StabilityClass::Isothermy;
    single.log.approachShown = calc::ApproachOutcome::BelowOneMinute;
    single.losses.placement = calc::PeoplePlacement::Sheltered;
    // lastReading is indexed by step, and a scoped enum does not convert to an index without the
    // cast.
    const auto singleLosses = static_cast<std::size_t>(SingleRoad::Step::Losses);
    single.lastReading[singleLosses] = QStringList{QStringLiteral("50"), QStringLiteral("1")};
    const QJsonObject written = scenario::singleRoadToJson(single);
    SingleRoad::State read;
    ASSERT_FALSE(scenario::readSingleRoad(written, QStringLiteral("single"), read));
    EXPECT_EQ(scenario::singleRoadToJson(read), written);
    EXPECT_EQ(read.log.depth.refusals, single.log.depth.refusals);
    EXPECT_EQ(read.losses.placement, calc::PeoplePlacement::Sheltered);
    EXPECT_EQ(read.lastReading[singleLosses], single.lastReading[singleLosses]);

    // QJsonObject is a value, so removing keys from this copy leaves the original whole for the
    // refusal cases further down.
    QJsonObject older = written;
    older.remove(QStringLiteral("log"));
    // toObject() gives a copy; the changed readings count only once they are put back under
    // "lastReading" below.
    QJsonObject readings = older[QStringLiteral("lastReading")].toObject();
    readings.remove(QStringLiteral("losses"));
    older[QStringLiteral("lastReading")] = readings;
    SingleRoad::State fromOlder;
    ASSERT_FALSE(scenario::readSingleRoad(older, QStringLiteral("single"), fromOlder));
    EXPECT_FALSE(fromOlder.log.depth.run);
    // -1 is the position when no substance was logged, and it is also the lowest value the reader
    // accepts.
    EXPECT_EQ(fromOlder.log.substancePosition, -1);
    EXPECT_FALSE(fromOlder.lastReading[singleLosses]);

    FacilityRoad::State facility;
    facility.log.entries.push_back({{30, 10, 0.05f, 20, 1, 1, calc::StabilityClass::Inversion}, {}, 1.5f});
    facility.log.depthShown = true;
    facility.log.depth.shown = calc::FacilityDepthOutcome::Depth;
    const auto facilityLosses = static_cast<std::size_t>(FacilityRoad::Step::Losses);
    // The facility road numbers its own steps, so the index is taken from its own enum and not
    // from the single road's.
    facility.lastReading[facilityLosses] = QStringList{QStringLiteral("50"), QStringLiteral("1")};
    const FacilityRoad::State back = throughFile(facility);
    EXPECT_EQ(scenario::facilityRoadToJson(back), scenario::facilityRoadToJson(facility));
    ASSERT_EQ(back.log.entries.size(), 1u);
    EXPECT_EQ(back.log.entries[0].input.substance, 30);
    EXPECT_EQ(back.lastReading[facilityLosses], facility.lastReading[facilityLosses]);

    struct Bad {
        const char* path; // the log's key and the value written there
        QJsonValue value;
        const char* problem;
    };
    // The expected texts name the section passed by the caller, the nested key and, for a list,
    // the index of the bad item. 37 is just one above the highest allowed position, 36, so the
    // bound itself is checked.
    const Bad bads[] = {
        {"depth", QJsonObject{{QStringLiteral("refusals"), QJsonArray{QStringLiteral("tooWindy")}}},
         "«single.log.depth», значение «refusals[0]»: неизвестное значение «tooWindy»"},
        {"substancePosition", 37,
         "«single.log», значение «substancePosition» должно быть целым числом от -1 до 36"},
    };
    for (const Bad& bad : bads) {
        QJsonObject log = written[QStringLiteral("log")].toObject();
        // Only one key of a log known to be readable is replaced, so the refusal can come from
        // nothing else.
        log[QString::fromLatin1(bad.path)] = bad.value;
        QJsonObject section = written;
        section[QStringLiteral("log")] = log;
        SingleRoad::State refused;
        const std::optional<QString> problem =
            scenario::readSingleRoad(section, QStringLiteral("single"), refused);
        ASSERT_TRUE(problem) << bad.path;
        // Only the start of the text is fixed; whatever the reader adds after it is free to
        // change.
        EXPECT_TRUE(problem->startsWith(QString::fromUtf8(bad.problem))) << problem->toStdString();
    }
}

// The facility road written straight as text is, read as JSON, what its JSON object writes: every kind of
// value, texts that need escaping, and floats of every kind.
TEST(ScenarioRoads, TheFacilityRoadAsTextIsItsJsonObject) {
    // Takes both writers' output through the same parser and compares objects, so key order and
    // spacing do not matter while every key and value does. The parse error is checked on its own,
    // to tell malformed text from text that is well formed but different.
    const auto same = [](const FacilityRoad::State& state) {
        const QJsonObject viaObject =
            QJsonDocument::fromJson(QJsonDocument(scenario::facilityRoadToJson(state)).toJson()).object();
        QJsonParseError error{};
        const QJsonDocument viaText =
            QJsonDocument::fromJson(scenario::facilityRoadCompactJson(state), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        return viaText.object() == viaObject;
    };

    FacilityRoad::State state;
    state.results.depth = Shown::ofText(QStringLiteral(">363"));
    state.results.losses = Shown::number(12.5L);
    // Each text tries one hazard of writing JSON by hand: a quote and a backslash, control
    // characters, which JSON does not allow unescaped, a character that takes a surrogate pair in
    // UTF-16, and an empty string.
    for (const char* amount :
         {"10", "1,5", "кавычка \" и \\ обратная черта", "строка\nи\tтаб\x01", "😀 вне BMP", ""})
        state.entries.push_back({QStringLiteral("Хлор "), QString::fromUtf8(amount), 1.0L / 3});
    state.entries.push_back({QStringLiteral("Аммиак под давл."), QStringLiteral("2"), -0.0L});
    state.lastTerm.term = LDBL_MAX;
    // The second reading is a null QString, for which both writers must produce the same JSON.
    state.lastReading[static_cast<std::size_t>(FacilityRoad::Step::Losses)] =
        QStringList{QStringLiteral("50"), QString()};
    state.log.weather = {true, {calc::Message::NegativeWind, calc::Message::BadInput}};
    state.log.entries.push_back({{30, 10, 0.05f, 20, 1, 1, calc::StabilityClass::Inversion}, {}, 1.5f});
    // A second log entry holds the awkward floats: negative zero, a small fraction, the largest
    // float and, as its last value, a NaN. JSON has no number for a NaN, so both writers must
    // agree on another form for it.
    state.log.entries.push_back(
        {{1, -0.0f, 8.1e-6f, FLT_MAX, 16777217.0f, 0.1f, calc::StabilityClass::Convection},
         {},
         std::numeric_limits<float>::quiet_NaN()});
    state.log.depthShown = true;
    state.log.depth.shown = calc::FacilityDepthOutcome::Depth;
    state.log.areaClass = calc::StabilityClass::Isothermy;
    state.weather.windSpeed = std::numeric_limits<float>::denorm_min();
    state.total.total = -FLT_MAX;
    EXPECT_TRUE(same(state));
    // A default state covers the other end: empty lists and nothing set.
    EXPECT_TRUE(same(FacilityRoad::State{}));

    std::mt19937 random(20261225);
    for (int i = 0; i < 2000; ++i) {
        float value = 0;
        // No pattern is skipped here, unlike in the first test: the two JSON forms are compared,
        // not the floats, so infinities and NaNs can take part. About 8 of 2000 draws can be
        // expected to be such.
        const std::uint32_t bits = static_cast<std::uint32_t>(random());
        std::memcpy(&value, &bits, sizeof value);
        FacilityRoad::State one;
        one.weather.hours = value;
        ASSERT_TRUE(same(one)) << value;
    }
}

// A float JSON has no number for (negative zero, not a number, either infinity), which a step's arithmetic
// may leave in a road's state, is saved by both writers and opened again as it was.
TEST(ScenarioRoads, FloatsJsonHasNoNumberForComeBackAsTheyWere) {
    const float specials[] = {-0.0f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()};
    // A NaN is only asked to come back as a NaN, since == fails on it and its payload bits may
    // differ. The others are compared by bits, which keeps -0.0f apart from 0.0f.
    const auto same = [](float read, float written) {
        return std::isnan(written) ? std::isnan(read) : bitsOf(read) == bitsOf(written);
    };
    for (float value : specials) {
        // Adds the value to every failure in this pass, including one raised inside throughFile,
        // which does not know which case it serves.
        SCOPED_TRACE(value);
        FacilityRoad::State facility;
        facility.weather.hours = value;
        EXPECT_TRUE(same(throughFile(facility).weather.hours, value));
        // The same state goes once more through the compact text writer, because the two writers
        // handle these values separately and a file may come from either.
        FacilityRoad::State fromText;
        ASSERT_FALSE(scenario::readFacilityRoad(
            QJsonDocument::fromJson(scenario::facilityRoadCompactJson(facility)).object(),
            QStringLiteral("facility"), fromText));
        EXPECT_TRUE(same(fromText.weather.hours, value));

        SingleRoad::State single;
        single.equivalent.quantities.Qe2 = value;
        single.log.equivalent.run = false;
        const QByteArray bytes = QJsonDocument(scenario::singleRoadToJson(single)).toJson();
        SingleRoad::State read;
        ASSERT_FALSE(scenario::readSingleRoad(QJsonDocument::fromJson(bytes).object(),
                                              QStringLiteral("single"), read));
        EXPECT_TRUE(same(read.equivalent.quantities.Qe2, value));
    }
}

// An entry of the facility's log without its substance is refused when opened, not taken with a substance
// no catalogue has and then refused when saved and opened again.
TEST(ScenarioRoads, AFacilityLogEntryWithoutItsSubstanceIsRefused) {
    FacilityRoad::State facility;
    facility.log.entries.push_back({{30, 10, 0.05f, 20, 1, 1, calc::StabilityClass::Inversion}, {}, 1.5f});
    const QJsonObject written = scenario::facilityRoadToJson(facility);
    // Dropping the whole input and dropping just its substance must end in the same complaint, so
    // a missing parent object does not let the entry slip through with defaults.
    for (const char* dropped : {"input", "input.substance"}) {
        SCOPED_TRACE(dropped);
        QJsonObject log = written[QStringLiteral("log")].toObject();
        // Each level taken out of the JSON is a copy, so the change is put back from the inside
        // outwards: input into entry, entry into entries, entries into log, log into file. Missing
        // one of these steps would leave the file unchanged and readable.
        QJsonArray entries = log[QStringLiteral("entries")].toArray();
        QJsonObject entry = entries[0].toObject();
        // One side is made a QByteArray so that == compares characters; between two plain char
        // pointers it would compare addresses.
        if (QByteArray(dropped) == "input") {
            entry.remove(QStringLiteral("input"));
        } else {
            QJsonObject input = entry[QStringLiteral("input")].toObject();
            input.remove(QStringLiteral("substance"));
            entry[QStringLiteral("input")] = input;
        }
        entries[0] = entry;
        log[QStringLiteral("entries")] = entries;
        QJsonObject file = written;
        file[QStringLiteral("log")] = log;
        FacilityRoad::State read;
        const std::optional<QString> problem =
            scenario::readFacilityRoad(file, QStringLiteral("facility"), read);
        ASSERT_TRUE(problem);
        // Looks for the text anywhere in the message, so the path in front of it is not pinned.
        // The range starts at 1: unlike the single road's logged position, an entry has no value
        // for "no substance".
        EXPECT_TRUE(problem->contains(QStringLiteral("«substance» должно быть целым числом от 1 до 35")))
            << problem->toStdString();
    }
}

// A file written before the equivalent step kept how K7 was read, the evaporation time before the one-hour
// minimum and the duration table's cloud reads those back as the step made them, so that its record shows no
// zeros; the rest of the file is taken as it is.
TEST(ScenarioRoads, AnOlderFileGetsTheEquivalentStepsRecordValuesBack) {
    struct Case {
        const char* what;
        int position;
        float temperature;
        std::optional<calc::TimeOfDay> timeOfDay;
    };
    // The row is handed to the step in all cases. Its K7 arrays mirror each other, so reading the
    // wrong one would give different values.
    const calc::SubstanceRow other{
        0.1f, 0.00648f, 0.5f, 1.2f, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 0.2f, {0.5f, 0.4f, 0.3f, 0.2f, 0.1f}};
    const Case cases[] = {{"chlorine at a node", 1, 20, calc::TimeOfDay::Night},
                          {"chlorine between nodes, no time of day", 1, -7.5f, std::nullopt},
                          {"another substance", calc::otherSubstance, 33, calc::TimeOfDay::Morning}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SingleRoad::State state;
        calc::EquivalentReading in;
        in.substance = calc::substanceAtPosition(c.position);
        in.amount = 10;
        in.windSpeed = 1;
        in.temperature = c.temperature;
        in.layer = 0.05f;
        in.hours = 1;
        in.timeOfDay = c.timeOfDay;
        in.cloudiness = calc::Cloudiness::Clear;
        in.snow = true;
        // The real step fills the state, so the expected values are what it computes and not
        // figures copied into the test.
        calc::equivalentStep(state.equivalent, in, other);
        // The step is given only state.equivalent, so the log is filled by hand and has to agree
        // with the input above: same position, same snow.
        state.log.equivalent.run = true;
        state.log.substancePosition = c.position;
        state.log.snow = true;
        const QJsonObject written = scenario::singleRoadToJson(state);

        QJsonObject equivalent = written[QStringLiteral("equivalent")].toObject();
        QJsonObject quantities = equivalent[QStringLiteral("quantities")].toObject();
        // Taking out exactly these three keys turns the new file into an older one; the other
        // quantities stay as the step wrote them.
        for (const char* key : {"K7Read", "evaporationTime", "durationTableCloud"})
            quantities.remove(QLatin1String(key));
        equivalent[QStringLiteral("quantities")] = quantities;
        QJsonObject older = written;
        older[QStringLiteral("equivalent")] = equivalent;

        SingleRoad::State read;
        ASSERT_FALSE(scenario::readSingleRoad(older, QStringLiteral("single"), read));
        // The comparison is with the full file, before the keys were taken out, so the restored
        // values must match exactly and nothing else may change.
        EXPECT_EQ(scenario::singleRoadToJson(read), written);
        // Without this, the comparison above would also pass if the step itself had left a zero.
        EXPECT_GT(read.equivalent.quantities.evaporationTime, 0);
    }
}

// A long double is read from its hex-float text and nothing else.
TEST(ScenarioRoads, ALongDoubleReadsOnlyFromAHexFloatText) {
    // 0x1.8p+1 is 1.5 times 2, so 3, and -0x1p-2 is -0.25. A hundred zeros after the point must
    // not upset the reading. Refused are a prefix without digits, a second sign after the prefix,
    // a decimal number, anything after the exponent, even a space, a value too large for the type,
    // and an empty text.
    const struct {
        QString text;
        std::optional<long double> value;
    } cases[] = {
        {QStringLiteral("0x1.8p+1"), 3.0L},
        {QStringLiteral("-0x1p-2"), -0.25L},
        {QStringLiteral("0x1.") + QString(100, u'0') + QStringLiteral("p+0"), 1.0L},
        {QStringLiteral("0x"), std::nullopt},
        {QStringLiteral("-0x-1p0"), std::nullopt},
        {QStringLiteral("1.5"), std::nullopt},
        {QStringLiteral("0x1p0 "), std::nullopt},
        {QStringLiteral("0x1p0ж"), std::nullopt},
        {QStringLiteral("0x1p99999"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The section holds this one key and nothing else; the readable cases therefore also show
        // that absent parts are no problem to the reader.
        QJsonObject term;
        term[QStringLiteral("term")] = c.text;
        QJsonObject section;
        section[QStringLiteral("lastTerm")] = term;
        FacilityRoad::State read;
        const std::optional<QString> problem =
            scenario::readFacilityRoad(section, QStringLiteral("facility"), read);
        // Checks both directions at once: a text with a value must be read without a problem, and
        // one without a value must give a problem.
        EXPECT_EQ(!problem, c.value.has_value());
        if (c.value)
            expectSame(read.lastTerm.term, *c.value);
    }
}
