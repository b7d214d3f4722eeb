/*
 * Checks CustomizationSection::read() against small header texts written to a temporary folder,
 * and against paths that are absent or are no regular file. Data rows pair a header text with the
 * outcome, section text and message it must give, and existingHeader() puts the real markers in,
 * writes the file and compares the three fields. The placeholders and the %1 of the messages are
 * filled only there, because the path is not known when the rows are built. The case that might
 * block runs in a child process and reports through its exit code and standard error.
 */
#include "Common/CodeGenerator/CustomizationSection.h"

#include "ChildProcess.h"
#include "NonRegularFiles.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>

// How an existing utilities header's section is told, the rule that both
// target generators follow: kept whole, refused with the file named, or the
// default (with a warning when the header has no marker line at all).
class TestCustomizationSection : public QObject
{
    Q_OBJECT
private slots:
    // QtTest pairs a slot with the _data slot of the same name and runs it once per row, so the
    // two have to be renamed together.
    void existingHeader_data();
    void existingHeader();
    void missingHeaderGetsTheDefaultSilently();
    void unreadableHeaderIsRefused_data();
    void unreadableHeaderIsRefused();
};

namespace {

// The marker comes from this literal path, while the tests read files in a temporary folder.
// read() gets the marker as a separate argument, so the two paths need not agree.
const QByteArray own = CustomizationSection::markerOf("out/orvane_3_utils.h");
// The marker of the same header reached through another path, or of the
// other generator.
const QByteArray other = CustomizationSection::markerOf("./out/orvane_3_utils.h");
// Differs from both markers above, for texts that mix two foreign markers.
const QByteArray third = CustomizationSection::markerOf("out/orvane_1_utils.h");

} // namespace

void TestCustomizationSection::existingHeader_data()
{
    QTest::addColumn<QByteArray>("oldText"); // <own>, <other> and <third> stand for the markers
    // Held as int so that the enum need not be known to Qt's meta-type system; the test casts
    // read.outcome in the same way.
    QTest::addColumn<int>("outcome");
    // Empty for refused and default rows as well as for an empty kept section, so only the outcome
    // tells these apart.
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QString>("message"); // %1 is the path

    // The two-argument arg() replaces both places in one pass, so passing "%1" first puts the
    // path's placeholder back: refused.arg("%1", "the marker lines differ") ends in "file %1 (the
    // marker lines differ)". Chained arg() calls would put the reason where the path belongs.
    const QString refused = QStringLiteral("Cannot keep the customization section of file %1 (%2)");
    // The section is kept byte for byte between the two marker lines: the CRLF and the line of
    // blanks survive, and the #else and #endif outside do not enter it.
    QTest::newRow("own markers") << QByteArray("#else\n<own>\nmine\r\n  \t\n<own>\n#endif\n")
                                 << int(CustomizationSection::Kept) << QByteArray("mine\r\n  \t\n") << QString();
    // Two adjacent markers are a valid section without text. It is kept, not replaced by the
    // default.
    QTest::newRow("empty section") << QByteArray("<own>\n<own>\n") << int(CustomizationSection::Kept) << QByteArray()
                                   << QString();
    // Blanks, tabs and a carriage return may surround a marker on its line, but the blanks around
    // mine belong to the section and stay.
    QTest::newRow("blanks around the markers") << QByteArray(" \t<own> \r\n mine \r\n<own>\t\n")
                                               << int(CustomizationSection::Kept) << QByteArray(" mine \r\n")
                                               << QString();
    // Only the own markers bound the section: any other marker-shaped line
    // in it is the user's text.
    QTest::newRow("marker-shaped line inside the own section")
        << QByteArray("<own>\nmine\n<other>\nmore\n<own>\n") << int(CustomizationSection::Kept)
        << QByteArray("mine\n<other>\nmore\n").replace("<other>", other) << QString();
    // With no own marker in the file, a single pair of equal foreign markers bounds the section,
    // so text survives when the header is reached through another path.
    QTest::newRow("markers of another path") << QByteArray("#else\n<other>\nmine\n<other>\n")
                                             << int(CustomizationSection::Kept) << QByteArray("mine\n") << QString();
    // The own pair wins even though a complete foreign pair comes first; old is not taken.
    QTest::newRow("own markers after another pair") << QByteArray("<other>\nold\n<other>\n<own>\nmine\n<own>\n")
                                                    << int(CustomizationSection::Kept) << QByteArray("mine\n")
                                                    << QString();
    // One marker without its partner is refused and does not fall back to the default, which would
    // drop the user's text.
    QTest::newRow("closing marker deleted") << QByteArray("#else\n<own>\nmine\n#endif\n")
                                            << int(CustomizationSection::Refused) << QByteArray()
                                            << refused.arg("%1", "the closing marker line is missing");
    QTest::newRow("closing marker of another path deleted")
        << QByteArray("#else\n<other>\nmine\n#endif\n") << int(CustomizationSection::Refused) << QByteArray()
        << refused.arg("%1", "the closing marker line is missing");
    // The complete foreign pair must not stand in for the broken own one, or old would be kept and
    // mine lost.
    QTest::newRow("own closing marker deleted after another pair")
        << QByteArray("<other>\nold\n<other>\n<own>\nmine\n") << int(CustomizationSection::Refused) << QByteArray()
        << refused.arg("%1", "the closing marker line is missing");
    // The marker is still recognised behind other text on its line, so the reason names that text
    // and not a missing marker.
    QTest::newRow("text before the closing marker")
        << QByteArray("<own>\nmine\n/* ERROR WHILE PARSING FILE */<own>\n") << int(CustomizationSection::Refused)
        << QByteArray() << refused.arg("%1", "text in front of the closing marker");
    // Here the first marker found has text on both sides; it counts as a faulty opening line and
    // is not skipped as ordinary text.
    QTest::newRow("marker inside a line") << QByteArray("x <own> y\r\n mine \r\n<own>\n")
                                          << int(CustomizationSection::Refused) << QByteArray()
                                          << refused.arg("%1", "text on the opening marker line");
    QTest::newRow("text after the closing marker") << QByteArray("<own>\nmine\n<own> /* mine */\n")
                                                   << int(CustomizationSection::Refused) << QByteArray()
                                                   << refused.arg("%1", "text after the closing marker");
    QTest::newRow("text after the closing marker of another path")
        << QByteArray("<other>\nmine\n<other>x\n") << int(CustomizationSection::Refused) << QByteArray()
        << refused.arg("%1", "text after the closing marker");
    // Without the own markers no line tells which pair bounds the section.
    QTest::newRow("marker-shaped line inside the section of another path")
        << QByteArray("<other>\nmine\n<third>\nmore\n<other>\n") << int(CustomizationSection::Refused)
        << QByteArray() << refused.arg("%1", "more than two marker lines");
    // The two pairs are equally good candidates, and read() does not choose between them.
    QTest::newRow("two pairs of another path") << QByteArray("<other>\nold\n<other>\n<other>\nmine\n<other>\n")
                                               << int(CustomizationSection::Refused) << QByteArray()
                                               << refused.arg("%1", "more than two marker lines");
    // Three own lines leave open whether the section ends at the second or the third, so unlike a
    // foreign marker in the same place this is refused.
    QTest::newRow("own marker line inside the own section")
        << QByteArray("<own>\nmine\n<own>\nmore\n<own>\n") << int(CustomizationSection::Refused) << QByteArray()
        << refused.arg("%1", "more than two marker lines");
    // Two marker lines are the right number, but a pair has to consist of the same marker twice.
    QTest::newRow("markers of two other paths") << QByteArray("<other>\nmine\n<third>\n")
                                                << int(CustomizationSection::Refused) << QByteArray()
                                                << refused.arg("%1", "the marker lines differ");
    // The NUL is appended as a char because a QByteArray made from a string literal ends at the
    // first NUL.
    QTest::newRow("NUL in the section") << QByteArray("<own>\nmi") + '\0' + "ne\n<own>\n"
                                        << int(CustomizationSection::Refused) << QByteArray()
                                        << refused.arg("%1", "a line holds a NUL character");
    QTest::newRow("no marker") << QByteArray("#define MINE 1\n") << int(CustomizationSection::Default) << QByteArray()
                               << QStringLiteral("No customization section in %1: the default section is written");
    // An existing but empty file still brings the warning, whereas an absent file gives the
    // default without a message.
    QTest::newRow("empty file") << QByteArray() << int(CustomizationSection::Default) << QByteArray()
                                << QStringLiteral("No customization section in %1: the default section is written");
}

void TestCustomizationSection::existingHeader()
{
    QFETCH(QByteArray, oldText);
    QFETCH(int, outcome);
    QFETCH(QByteArray, section);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orvane_3_utils.h"));
    // Only oldText is substituted here, so a row that expects a marker inside its section has to
    // insert it itself.
    oldText.replace("<own>", own).replace("<other>", other).replace("<third>", third);
    QVERIFY(OrvTest::writeFile(path, oldText));
    const CustomizationSection read = CustomizationSection::read(path, own);
    QCOMPARE(int(read.outcome), outcome);
    QCOMPARE(read.text, section);
    // arg() on a string without a placeholder prints a Qt warning, so rows that expect no message
    // bypass it.
    QCOMPARE(read.message, message.isEmpty() ? QString() : message.arg(path));
}

void TestCustomizationSection::missingHeaderGetsTheDefaultSilently()
{
    QTemporaryDir dir;
    // Nothing creates absent.h, so the path does not exist when it is read.
    const CustomizationSection read = CustomizationSection::read(dir.filePath(QStringLiteral("absent.h")), own);
    QCOMPARE(int(read.outcome), int(CustomizationSection::Default));
    QCOMPARE(read.message, QString());
    // The given text goes in unchanged after a blank line, its line join and tab included. Its own
    // final newline puts the STOP line on a line of its own.
    QCOMPARE(CustomizationSection::defaultText("#define X() \\\n\tWARNING_X\n"),
             QByteArray("/***** START CODE CUSTOMIZATION HERE  *****/\n\n#define X() \\\n\tWARNING_X\n"
                        "/***** STOP CODE CUSTOMIZATION HERE  *****/\n"));
}

void TestCustomizationSection::unreadableHeaderIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("named pipe that nobody writes") << "named pipe";
}

// Something that exists at the header's path but is no regular file is
// refused without being opened: opening a named pipe would wait for a writer.
// The read runs in a child, which a wait would hold only until its bound.
void TestCustomizationSection::unreadableHeaderIsRefused()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orvane_3_utils.h"));
    QVERIFY(OrvTest::NonRegular::make(kind, path));
    // The child can hand back only an exit code and its output, so the outcome travels as the code
    // and the message through standard error.
    const OrvTest::ChildResult child = OrvTest::runInChild([&path] {
        const CustomizationSection read = CustomizationSection::read(path, own);
        // _exit() does not flush stdio buffers; stderr is unbuffered, so the message is out before
        // the child ends.
        std::fputs(qPrintable(read.message), stderr);
        ::_exit(read.outcome);
    });
    // Checked first because the exit code stands for an outcome only when the child ended by
    // itself.
    QVERIFY(child.exited);
    QCOMPARE(child.exitCode, int(CustomizationSection::Refused));
    // fromLocal8Bit() undoes the encoding of qPrintable(). The comparison is exact, so anything
    // else the child writes to standard error fails the test too.
    QCOMPARE(QString::fromLocal8Bit(child.standardError),
             QStringLiteral("Cannot keep the customization section of file %1 (it cannot be read: not a regular file)")
                 .arg(path));
}

// The .moc file is included below because a class with Q_OBJECT is declared in this source file
// and not in a header.
ORV_TEST_MAIN(TestCustomizationSection)
#include "tst_customizationsection.moc"
