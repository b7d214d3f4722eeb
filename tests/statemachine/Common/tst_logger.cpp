/*
 * Checks the Logger: which messages reach the console and the added streams, in what order, how a
 * line and its time are written, and who deletes a stream. Most tests build their own Logger on a
 * string stream, so they share no state with the program's logger. A CapturingStream stands in for
 * a real target and appends what it receives to a journal, which the test then compares whole. The
 * line and time tests call the static functions directly, without a Logger.
 */
#include "Common/Logger.h"
#include "Common/LoggerStreams.h"

#include "TestEnvironment.h"

#include <QDateTime>

#include <iostream>
#include <sstream>

// Lets std::string be a column type for addColumn() and QFETCH; the macro has to stand at global
// scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(std::string)

namespace {

// Records what reaches it, each line with the stream's name, into a journal
// that several streams may share, so the order across streams shows.
class CapturingStream : public Logger::BaseStream
{
public:
    // The journal and the optional flag belong to the test. The header choice goes to the base
    // class, where it decides whether writeLine() puts time and level before the message.
    CapturingStream(QStringList *journal, const QString &name, bool header = false,
                    bool *destroyed = nullptr)
        : BaseStream(header), journal_(journal), name_(name), destroyed_(destroyed)
    {
    }
    ~CapturingStream() override
    {
        // Touches the flag and not the journal, so the flag has to outlive the stream, while a
        // journal declared after the logger may already be gone when the logger deletes the
        // stream.
        if (destroyed_)
            *destroyed_ = true;
    }

    void open() override { ++openCount; }
    void write(const std::string &line) override
    {
        // The name prefix tells streams with a common journal apart: "i" sent to stream "s" is
        // recorded as "s:i".
        journal_->append(name_ + QLatin1Char(':') + QString::fromStdString(line));
    }
    // Nothing is buffered, since write() appends to the journal at once.
    void flush() override {}

    int openCount = 0;

private:
    QStringList *journal_;
    QString name_;
    bool *destroyed_;
};

// Sends one message of each level, in the order debug, info, warning, error.
void logEveryLevel(Logger &logger)
{
    logger.debug("d");
    logger.info("i");
    logger.warning("w");
    logger.error("e");
}

} // namespace

class TestLogger : public QObject
{
    Q_OBJECT
private slots:
    void consolePrintsWarningsAndErrorsBare();
    void programLoggerWritesToStandardOutput();
    void streamReceivesItsLevelAndAbove_data();
    void streamReceivesItsLevelAndAbove();
    void thresholdDropsLowerLevels_data();
    void thresholdDropsLowerLevels();
    void deliveryOrder();
    void headerLine_data();
    void headerLine();
    void lineWithoutHeaderIsTheMessage();
    void unknownLevelRegistersNothing_data();
    void unknownLevelRegistersNothing();
    void loggerDeletesItsStreams();
    void timeText_data();
    void timeText();
    void timeStampIsNow();
};

// The console has a fixed lower limit of warning and adds no time or level tag. Every printed
// message ends with a line feed, so the empty error still yields an empty line.
void TestLogger::consolePrintsWarningsAndErrorsBare()
{
    std::ostringstream console;
    Logger logger(console);
    logger.debug("Execute: move");
    logger.info("Starting");
    QCOMPARE(console.str(), std::string());
    logger.error("Unload failed");
    logger.warning("careful");
    logger.error("");
    QCOMPARE(console.str(), std::string("Unload failed\ncareful\n\n"));
}

void TestLogger::programLoggerWritesToStandardOutput()
{
    std::ostringstream captured;
    // The buffer is swapped before the first call of instance() in this program, and what the
    // logger then writes to std::cout lands in the local stream.
    std::streambuf *const original = std::cout.rdbuf(captured.rdbuf());
    Logger *const logger = Logger::instance();
    logger->info("not shown");
    logger->error("Unload failed");
    // Restored before the first comparison: a failing QCOMPARE returns at once, and std::cout
    // would be left pointing at the buffer of a destroyed local stream.
    std::cout.rdbuf(original);

    QCOMPARE(Logger::instance(), logger);
    QCOMPARE(captured.str(), std::string("Unload failed\n"));
}

void TestLogger::streamReceivesItsLevelAndAbove_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("debug") << int(Logger::Debug) << QStringList{"s:d", "s:i", "s:w", "s:e"};
    QTest::newRow("info") << int(Logger::Info) << QStringList{"s:i", "s:w", "s:e"};
    QTest::newRow("warning") << int(Logger::Warning) << QStringList{"s:w", "s:e"};
    QTest::newRow("error") << int(Logger::Error) << QStringList{"s:e"};
}

void TestLogger::streamReceivesItsLevelAndAbove()
{
    QFETCH(int, level);
    QFETCH(QStringList, expected);
    std::ostringstream console;
    Logger logger(console);
    QStringList journal;
    auto *stream = new CapturingStream(&journal, "s");
    // On success the logger owns the stream and has opened it once. The pointer stays usable in
    // this test because the logger lives until its end.
    QVERIFY(logger.addStream(stream, level));
    QCOMPARE(stream->openCount, 1);

    logEveryLevel(logger);
    QCOMPARE(journal, expected);
}

// The threshold acts ahead of the limits of the streams and the console, so a message has to pass
// both. With threshold 1 the console still starts at warning; with 3 it prints the error alone; 4
// lies above error and silences everything. A negative threshold acts like 0.
void TestLogger::thresholdDropsLowerLevels_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<std::string>("console");
    QTest::newRow("0") << 0 << QStringList{"s:d", "s:i", "s:w", "s:e"} << std::string("w\ne\n");
    QTest::newRow("1") << 1 << QStringList{"s:i", "s:w", "s:e"} << std::string("w\ne\n");
    QTest::newRow("3") << 3 << QStringList{"s:e"} << std::string("e\n");
    QTest::newRow("4") << 4 << QStringList() << std::string();
    QTest::newRow("negative") << -5 << QStringList{"s:d", "s:i", "s:w", "s:e"} << std::string("w\ne\n");
}

void TestLogger::thresholdDropsLowerLevels()
{
    QFETCH(int, threshold);
    QFETCH(QStringList, expected);
    QFETCH(std::string, console);
    std::ostringstream out;
    Logger logger(out);
    // A new logger starts with 0, which drops nothing.
    QCOMPARE(logger.threshold(), 0);
    QStringList journal;
    logger.addStream(new CapturingStream(&journal, "s"), Logger::Debug);
    logger.setThreshold(threshold);

    logEveryLevel(logger);
    QCOMPARE(journal, expected);
    QCOMPARE(out.str(), console);
}

void TestLogger::deliveryOrder()
{
    std::ostringstream console;
    Logger logger(console);
    QStringList journal;
    // Registered high level first: delivery follows the levels, not the
    // registration order across levels.
    logger.addStream(new CapturingStream(&journal, "warn1"), Logger::Warning);
    logger.addStream(new CapturingStream(&journal, "info"), Logger::Info);
    logger.addStream(new CapturingStream(&journal, "warn2"), Logger::Warning);

    // The info message passes the info stream only, while the error reaches all three: the info
    // stream first, then the two warning streams in the order they were added.
    logger.info("first");
    logger.error("second");
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into separate macro arguments.
    QCOMPARE(journal, (QStringList{"info:first",
                                   "info:second", "warn1:second", "warn2:second"}));
    QCOMPARE(console.str(), std::string("second\n"));
}

// The closing bracket is part of the tag, so a level outside 0 to 3 loses it as well: level 7 with
// "text" gives "[", the time, a comma and then "text" directly.
void TestLogger::headerLine_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("tag");
    QTest::newRow("debug") << 0 << "Execute: add state" << "DBG] ";
    QTest::newRow("info") << 1 << "Loading" << "INFO] ";
    QTest::newRow("warning") << 2 << "odd" << "WARN] ";
    QTest::newRow("error") << 3 << "Unload failed" << "ERR] ";
    QTest::newRow("unknown level has no tag") << 7 << "text" << "";
    QTest::newRow("negative level has no tag") << -1 << "text" << "";
    QTest::newRow("empty message") << 3 << "" << "ERR] ";
}

void TestLogger::headerLine()
{
    QFETCH(int, level);
    QFETCH(QString, message);
    QFETCH(QString, tag);
    QStringList journal;
    CapturingStream stream(&journal, "s", true);

    // The clock may move to the next second during the call, so the time is taken before and after
    // it and a line with either one is accepted.
    const QString before = QString::fromStdString(Logger::timeStamp());
    Logger::writeLine(&stream, level, message.toStdString());
    const QString after = QString::fromStdString(Logger::timeStamp());

    QCOMPARE(journal.size(), 1);
    const QString line = journal.first();
    QVERIFY2(line == "s:[" + before + "," + tag + message || line == "s:[" + after + "," + tag + message,
             qPrintable(line));
}

// Without a header the level has no influence on the line, so even the unknown level 9 is written,
// and an empty message gives an empty line.
void TestLogger::lineWithoutHeaderIsTheMessage()
{
    QStringList journal;
    CapturingStream stream(&journal, "s");
    Logger::writeLine(&stream, Logger::Error, "Unload failed");
    Logger::writeLine(&stream, 9, "");
    QCOMPARE(journal, (QStringList{"s:Unload failed", "s:"}));
}

// The two values lie directly outside the valid levels 0 to 3.
void TestLogger::unknownLevelRegistersNothing_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("4") << 4;
    QTest::newRow("-1") << -1;
}

void TestLogger::unknownLevelRegistersNothing()
{
    QFETCH(int, level);
    std::ostringstream console;
    QStringList journal;
    bool destroyed = false;
    // Stays ours: were the logger to take it, the sanitizer would report the
    // second delete.
    CapturingStream stream(&journal, "s", false, &destroyed);
    {
        // The logger is destroyed at the end of this block, so the checks after it also cover what
        // its destructor does. A refused stream is neither opened, written to nor deleted, and
        // remains the caller's.
        Logger logger(console);
        QVERIFY(!logger.addStream(&stream, level));
        logEveryLevel(logger);
    }
    QCOMPARE(stream.openCount, 0);
    QVERIFY(journal.isEmpty());
    QVERIFY(!destroyed);
}

void TestLogger::loggerDeletesItsStreams()
{
    std::ostringstream console;
    QStringList journal;
    // Declared outside the block, because the stream sets it while the logger is being destroyed
    // and it is read afterwards.
    bool destroyed = false;
    {
        Logger logger(console);
        logger.addStream(new CapturingStream(&journal, "s", false, &destroyed), Logger::Info);
    }
    QVERIFY(destroyed);
}

// The text has a fixed width, with the day padded by a zero, where the C function ctime would pad
// it with a space.
void TestLogger::timeText_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("first of March") << QDateTime(QDate(2017, 3, 1), QTime(10, 5, 9))
                                  << "Wed Mar 01 10:05:09 2017";
    QTest::newRow("one-digit day gets a zero") << QDateTime(QDate(2024, 12, 8), QTime(0, 0, 0))
                              << "Sun Dec 08 00:00:00 2024";
    QTest::newRow("last second of a day") << QDateTime(QDate(1999, 7, 31), QTime(23, 59, 59))
                                            << "Sat Jul 31 23:59:59 1999";
}

void TestLogger::timeText()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    // The date is local time, as the log shows it.
    QCOMPARE(QString::fromStdString(Logger::timeText(std::time_t(time.toSecsSinceEpoch()))), text);
}

void TestLogger::timeStampIsNow()
{
    // As with the header line, the second may change during the call, so both neighboring times
    // are allowed.
    const std::time_t before = std::time(nullptr);
    const std::string stamp = Logger::timeStamp();
    const std::time_t after = std::time(nullptr);
    // Weekday, month, day, time and year take 3 + 3 + 2 + 8 + 4 characters, and four blanks make
    // 24; a trailing line feed would make it 25.
    QCOMPARE(stamp.size(), std::size_t(24));
    QVERIFY2(stamp == Logger::timeText(before) || stamp == Logger::timeText(after), stamp.c_str());
}

ORV_TEST_MAIN(TestLogger)
#include "tst_logger.moc"
