// Tests of the file door: whole-or-nothing writes, bounded reads, refusal of anything but regular files.
#include "text/Errors.h"
#include "text/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace text;

namespace {

// Runs each write or read that is expected to fail in a forked child and judges it in the parent
// by the text sent back through a pipe and by the files left in a temporary folder. Two tables
// describe the faults, and each entry becomes one parameterised test: its `make` prepares the path
// in the parent, then `inChild` runs the step. Limits, signal settings and hooks are set after the
// fork, so they end with the child. Writes and reads that should succeed run directly in the test
// process.
const QByteArray olderReport = QByteArrayLiteral("older report\r\nsecond line\r\n");

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("<none>");
}

// The ASSERT macros return from this helper only, so a caller carries on after a failure here,
// though the test is marked failed.
void putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// What a step did in a child process: the file error's text, "<done>", or how the child ended. The child
// has one second: a step that blocks on a FIFO or reads without end is killed by the alarm.
struct ChildResult {
    // Also true, with signal -1, when the pipe could not be made, so a test that asserts on it
    // stops there.
    bool killed = false;
    int signal = 0;
    QString text;
};

// Forks, runs `setUp` and then `step` in the child, and returns what the child wrote to the pipe
// together with how it ended.
ChildResult inChild(const std::function<void()>& setUp, const std::function<void()>& step) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {true, -1, {}};
    // From here the child works on its own copy of the process: a hook or limit set there never
    // reaches the parent or later tests.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::alarm(1);
        // The alarm is already running, so the second it allows covers the set-up as well as the
        // step.
        setUp();
        // Stays as it is when the step throws nothing, which then fails the comparison with an
        // error text.
        QByteArray text = "<done>";
        try {
            step();
        } catch (const FileError& e) {
            text = e.text().toUtf8();
        }
        // `_exit` follows at once so that the child never returns into the test, where its copy of
        // QTemporaryDir would remove the folder the parent still has to look at.
        const ssize_t written = ::write(pipeEnds[1], text.constData(), static_cast<size_t>(text.size()));
        ::_exit(written == text.size() ? 0 : 2);
    }
    ::close(pipeEnds[1]);
    QByteArray text;
    char buffer[4096];
    // `read` gives 0 only when every write end is closed, which is why the parent closed its own
    // first; otherwise this loop would wait for ever. A killed child ends it too, since its end
    // closes with it.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    ::close(pipeEnds[0]);
    // Waiting comes after reading, so a child with more text than the pipe holds could not block
    // against a parent waiting for its end.
    int status = 0;
    ::waitpid(child, &status, 0);
    ChildResult result;
    result.killed = WIFSIGNALED(status);
    // WTERMSIG has a meaning only for a child ended by a signal, hence the 0 otherwise.
    result.signal = result.killed ? WTERMSIG(status) : 0;
    result.text = QString::fromUtf8(text);
    return result;
}

// Files other than the target left in the folder (temporary files a write forgot).
QStringList strayFiles(const QString& folder, const QString& target) {
    // QDir::System adds FIFOs, sockets and broken links, which a plain listing passes over.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    names.removeAll(QFileInfo(target).fileName());
    return names;
}

} // namespace

// --- writing ---------------------------------------------------------------------------------------------

struct WriteFault {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores, and must be unique in the table.
    const char* name;
    // Makes the fault in `folder` for the target `path`; returns the path written to.
    std::function<QString(const QString& folder, const QString& path)> make;
    std::function<void()> inChildBefore; // limits set in the child before the write
    QString reason;                      // after "Не удаётся записать файл «…»: "
    bool olderFileStays;                 // an older report stands at the path and must stay byte for byte
};

// GoogleTest finds this by the argument's type and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const WriteFault& c, std::ostream* os) {
    *os << c.name;
}

class WriteFaultTest : public ::testing::TestWithParam<WriteFault> {};

TEST_P(WriteFaultTest, EndsInTheFileErrorAndLeavesTheOlderFileAsItWas) {
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("otchet.txt"));
    // The path written to can differ from `report`: two entries return a path under a regular file
    // or a missing folder.
    const QString target = GetParam().make(dir.path(), report);
    // Must be longer than the 100 bytes the file size limit allows, or that entry would meet no
    // fault.
    const QByteArray newer(4096, 'n');

    // Calling an empty std::function throws, so entries without limits get a lambda that does
    // nothing.
    const ChildResult result = inChild(
        GetParam().inChildBefore ? GetParam().inChildBefore : [] {},
        [&] { writeFileAtomically(target, newer); });

    // Signal 14 here is the alarm: the write blocked instead of refusing the path.
    ASSERT_FALSE(result.killed) << "signal " << result.signal;
    EXPECT_EQ(result.text,
              QStringLiteral("Не удаётся записать файл «%1»: %2").arg(target, GetParam().reason));
    if (GetParam().olderFileStays) {
        EXPECT_EQ(bytesOf(target), olderReport);
        EXPECT_EQ(strayFiles(dir.path(), target), QStringList());
    }
    setBeforeReplaceHook({});
}

const WriteFault writeFaults[] = {
    {"FullDiskAfterTheOldReport",
     [](const QString&, const QString& path) {
         putFile(path, olderReport);
         return path;
     },
     [] {
         // A file size limit below the new report: the write stops part way as on a full disk.
         std::signal(SIGXFSZ, SIG_IGN);
         // With SIGXFSZ ignored, a write past 100 bytes fails with EFBIG instead of killing the
         // child. The limit binds regular files only, so the error text still gets through the
         // pipe.
         const rlimit limit{100, 100};
         ::setrlimit(RLIMIT_FSIZE, &limit);
     },
     QStringLiteral("файл слишком велик"), true},
    {"NoSpaceBeforeTheRename",
     [](const QString&, const QString& path) {
         // The hook returns an errno value, so ENOSPC can be tried without filling a disk.
         putFile(path, olderReport);
         return path;
     },
     [] { setBeforeReplaceHook([] { return ENOSPC; }); }, QStringLiteral("нет места на диске"), true},
    {"FailedCommit",
     [](const QString&, const QString& path) {
         putFile(path, olderReport);
         return path;
     },
     [] { setBeforeReplaceHook([] { return EIO; }); }, QStringLiteral("ошибка ввода-вывода"), true},
    {"FifoAtThePath",
     [](const QString&, const QString& path) {
         // Opening a FIFO for writing blocks while nobody reads it. EXPECT is used because ASSERT
         // can't stand in a lambda that returns a value.
         EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         return path;
     },
     {},
     QStringLiteral("это канал (FIFO), а не обычный файл"),
     false},
    {"LinkToDevZero",
     [](const QString&, const QString& path) {
         // The reason expected is about the device, so the link has to be followed before the kind
         // of file is judged.
         EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
         return path;
     },
     {},
     QStringLiteral("это устройство, а не обычный файл"),
     false},
    {"FolderAtThePath",
     [](const QString&, const QString& path) {
         EXPECT_TRUE(QDir().mkpath(path));
         return path;
     },
     {},
     QStringLiteral("это папка, а не файл"),
     false},
    {"PathUnderARegularFile",
     [](const QString& folder, const QString&) {
         // A regular file named "file" stands where the path needs a folder.
         putFile(QDir(folder).filePath(QStringLiteral("file")), olderReport);
         return QDir(folder).filePath(QStringLiteral("file/otchet.txt"));
     },
     {},
     QStringLiteral("часть пути — файл, а не папка"),
     false},
    {"MissingFolder",
     [](const QString& folder, const QString&) {
         // The folder is never made, and the write is expected to report that instead of creating
         // it.
         return QDir(folder).filePath(QStringLiteral("нет папки/otchet.txt"));
     },
     {},
     QStringLiteral("нет такого файла или папки"),
     false},
};

INSTANTIATE_TEST_SUITE_P(Faults, WriteFaultTest, ::testing::ValuesIn(writeFaults),
                         [](const ::testing::TestParamInfo<WriteFault>& info) { return info.param.name; });

TEST(WriteFileAtomically, KillBeforeTheRenameLeavesTheOlderFile) {
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("otchet.txt"));
    putFile(report, olderReport);
    // SIGKILL can't be caught, so no clean-up runs in the child. For that reason only the older
    // file is checked afterwards, not stray files.
    const ChildResult result = inChild([] { setBeforeReplaceHook([] { return ::raise(SIGKILL); }); },
                                       [&] { writeFileAtomically(report, QByteArray(4096, 'n')); });
    EXPECT_TRUE(result.killed);
    EXPECT_EQ(bytesOf(report), olderReport);
}

TEST(WriteFileAtomically, ReplacesTheFileWholeAndFollowsALink) {
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("otchet.txt"));
    putFile(report, olderReport);
    writeFileAtomically(report, "new");
    EXPECT_EQ(bytesOf(report), QByteArray("new"));
    writeFileAtomically(report, {});
    EXPECT_EQ(bytesOf(report), QByteArray());

    // A link to a regular file stays a link; the file it names gets the bytes.
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(report, link));
    writeFileAtomically(link, "through the link");
    // A rename onto the link's own path would have put a regular file in its place and left
    // `report` empty.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytesOf(report), QByteArray("through the link"));
    EXPECT_EQ(strayFiles(dir.path(), report), QStringList{QStringLiteral("link.txt")});
}

// --- reading ---------------------------------------------------------------------------------------------

struct ReadFault {
    const char* name;
    std::function<void(const QString& path)> make;
    QString reason; // after "Не удаётся открыть файл «…»: "
};

void PrintTo(const ReadFault& c, std::ostream* os) {
    *os << c.name;
}

class ReadFaultTest : public ::testing::TestWithParam<ReadFault> {};

TEST_P(ReadFaultTest, EndsInTheFileErrorAtOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("otchet.txt"));
    GetParam().make(path);
    // The bound of 1000 bytes goes with the 1001-byte file in the table, one byte too long.
    const ChildResult result = inChild([] {}, [&] { readRegularFile(path, 1000); });
    ASSERT_FALSE(result.killed) << "signal " << result.signal;
    EXPECT_EQ(result.text, QStringLiteral("Не удаётся открыть файл «%1»: %2").arg(path, GetParam().reason));
}

// The FIFO has no writer and /dev/zero has no end, so a reader that merely opened and read them
// would run into the alarm.
const ReadFault readFaults[] = {
    {"Fifo", [](const QString& path) { EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
     QStringLiteral("это канал (FIFO), а не обычный файл")},
    {"LinkToDevZero",
     [](const QString& path) { EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); },
     QStringLiteral("это устройство, а не обычный файл")},
    {"Folder", [](const QString& path) { EXPECT_TRUE(QDir().mkpath(path)); },
     QStringLiteral("это папка, а не файл")},
    {"LargerThanTheBound", [](const QString& path) { putFile(path, QByteArray(1001, 'x')); },
     QStringLiteral("файл слишком велик")},
    {"Missing", [](const QString&) {}, QStringLiteral("нет такого файла или папки")},
};

INSTANTIATE_TEST_SUITE_P(Faults, ReadFaultTest, ::testing::ValuesIn(readFaults),
                         [](const ::testing::TestParamInfo<ReadFault>& info) { return info.param.name; });

TEST(ReadRegularFile, ReadsUpToTheBound) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    putFile(path, QByteArray(1000, 'x'));
    // The bound is inclusive: exactly 1000 bytes are read whole.
    EXPECT_EQ(readRegularFile(path, 1000), QByteArray(1000, 'x'));
    putFile(path, {});
    EXPECT_EQ(readRegularFile(path, 1000), QByteArray());
}
