/*
 * Checks how TypesFile turns lines of the form "key = value" into seven C type names, which are
 * then read by the codes 0 to 6. The rows of load_data() hold whole file texts; load() writes each
 * one to a temporary folder through file() and compares the result, the error text and the names.
 * The remaining tests deal with what surrounds the text: absent files, folders, pipes, relative
 * paths, a second load and copies. They share one folder for the whole run, so a test that needs
 * its own file gives it its own name.
 */
#include "Common/TypesFile.h"

#include "ChildProcess.h"
#include "SingleReadFifo.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>

class TestTypesFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void load_data();
    void load();
    void missingFile();
    void folderCannotBeOpened();
    void fifoIsOpenedOnce();
    void relativePathFromWorkingFolder();
    void reloadTakesNewFileOnly();
    void copiesShareLoadedNames();

private:
    // Returns the full path, ready for load(). Calls that leave the name out all write types.txt,
    // so such a path holds its text only until the next of these calls.
    QString file(const QByteArray &text, const QString &name = "types.txt");

    // Lives as long as the test object, so files of earlier tests are still there. No test may
    // create absent.txt, which missingFile() needs to be absent.
    QTemporaryDir dir_;
};

// A complete file with the given name for real-type.
static QByteArray withReal(const QByteArray &realLine)
{
    // The keys stand in the order of their codes, 0 to 5, so only code 6 depends on the argument.
    // The caller supplies the newline of the last line; an empty argument leaves real-type out.
    return "int8-type = signed char\n"
           "int16-type = short\n"
           "int32-type = long\n"
           "uint8-type = unsigned char\n"
           "uint16-type = unsigned short\n"
           "uint32-type = unsigned long\n"
           + realLine;
}

// The index is the type code: 0 gives signed char and 6 gives real32.
static const QStringList StandardNames = {"signed char",    "short",         "long", "unsigned char",
                                          "unsigned short", "unsigned long", "real32"};

QString TestTypesFile::file(const QByteArray &text, const QString &name)
{
    const QString path = dir_.filePath(name);
    // A helper that returns a value cannot use QVERIFY, which returns nothing, so a failed write
    // stops the program.
    if (!OrvTest::writeFile(path, text))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestTypesFile::init()
{
    QVERIFY(dir_.isValid());
}

void TestTypesFile::load_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");       // empty: the load succeeds
    QTest::addColumn<QStringList>("names");   // of codes 0 to 6 after a success

    QTest::newRow("plain") << withReal("real-type = real32\n") << "" << StandardNames;
    // The keys come in reverse order and the last line has no newline. The uint8-type in the
    // indented remark stands before the real one, so it would win with the value "no" if remarks
    // were read.
    QTest::newRow("any order, other keys, comments")
        << QByteArray("# target types\n\n  real-type=real32\ncolour = blue\n   # uint8-type = no\n"
                      "uint32-type = unsigned long\nuint16-type = unsigned short\nuint8-type = unsigned char\n"
                      "int32-type = long\nint16-type = short\nint8-type = signed char")
        << "" << StandardNames;
    // The replacement hits one line only: uint8-type also contains "int8-type = ", but goes on
    // with "unsigned".
    QTest::newRow("runs of blanks around")
        << withReal("real-type   \t=   real32   \n").replace("int8-type = signed char", "int8-type=signed char  ")
        << "" << StandardNames;
    QTest::newRow("first value wins") << withReal("real-type = real32\nreal-type = double\n") << ""
                                      << StandardNames;
    // A tab ends the value, so the remark is dropped. After a blank the remark stays part of the
    // value, as the row "remark in value" shows.
    QTest::newRow("tab before remark") << withReal("real-type = real32\t# the target's float\n") << ""
                                       << StandardNames;
    QTest::newRow("value on next line") << withReal("real-type =\n\n real32\n") << "" << StandardNames;
    // The last line already ends in a carriage return and gets a second one, so a run of them must
    // be dropped too.
    QTest::newRow("carriage returns") << withReal("real-type = real32\r\n").replace("\n", "\r\n") << ""
                                      << StandardNames;

    QTest::newRow("missing key") << withReal("") << "Cannot find item: real-type" << QStringList();
    // Six keys are missing here. The error names int8-type, the one with code 0.
    QTest::newRow("lowest missing key named") << QByteArray("int16-type = a\n") << "Cannot find item: int8-type"
                                              << QStringList();
    QTest::newRow("key case matters") << withReal("Real-type = real32\n") << "Cannot find item: real-type"
                                      << QStringList();
    QTest::newRow("missing equals") << withReal("real-type real32\n") << "Expected '=' char" << QStringList();
    QTest::newRow("key alone at end") << withReal("real-type") << "Expected '=' char" << QStringList();
    QTest::newRow("key too long") << withReal(QByteArray(256, 'k') + "=x\n") << "Expected '=' char"
                                  << QStringList();

    // Names go verbatim into generated C code: a value that is not a C type
    // name is refused as such.
    auto notATypeName = [](const char *value) {
        // The refused value is quoted as it was read, so the rows also show where reading stopped.
        return QStringLiteral("real-type: \"%1\" is not a C type name").arg(QLatin1String(value));
    };
    // The key and its equals sign are there, so this is an empty name that is refused, not a
    // missing item.
    QTest::newRow("empty value at end") << withReal("real-type =") << notATypeName("") << QStringList();
    QTest::newRow("remark in value") << withReal("real-type = real32 # remark\n") << notATypeName("real32 # remark")
                                     << QStringList();
    QTest::newRow("pointer") << withReal("real-type = float*\n") << notATypeName("float*") << QStringList();
    QTest::newRow("starts with digit") << withReal("real-type = 32real\n") << notATypeName("32real")
                                       << QStringList();
    QTest::newRow("two blanks inside") << withReal("real-type = long  double\n") << notATypeName("long  double")
                                       << QStringList();
    QTest::newRow("statement") << withReal("real-type = float; int x\n") << notATypeName("float; int x")
                               << QStringList();
    // Words that are C keywords but make no usable type name. "static float" and "float return"
    // show that a valid word beside the wrong one does not help.
    for (const char *keyword : {"struct", "if", "void", "static float", "const", "struct int", "float return"})
        QTest::newRow(keyword) << withReal(QByteArray("real-type = ") + keyword + "\n") << notATypeName(keyword)
                               << QStringList();
    // The first six names stay standard; the name under test takes code 6.
    for (const char *name : {"struct real_s", "const volatile double", "unsigned long long", "_Float32"})
        QTest::newRow(name) << withReal(QByteArray("real-type = ") + name + "\n") << ""
                            << QStringList(StandardNames.mid(0, 6)) + QStringList(QString::fromLatin1(name));
    // Too long a value gives the error of a missing equals sign, not the one about type names. The
    // next row shows that 255 characters still load.
    QTest::newRow("value too long") << withReal("real-type = " + QByteArray(300, 'r') + "\n")
                                    << "Expected '=' char" << QStringList();
    QTest::newRow("longest value") << withReal("real-type = " + QByteArray(255, 'r') + "\n") << ""
                                   << QStringList(StandardNames.mid(0, 6)) + QStringList(QString(255, 'r'));
}

void TestTypesFile::load()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    QFETCH(QStringList, names);

    TypesFile types;
    // An empty error column means that load() must return true, so one column drives both checks.
    QCOMPARE(types.load(file(text)), error.isEmpty());
    QCOMPARE(types.errorString(), error);
    if (!error.isEmpty())
        return;
    QStringList loaded;
    for (int code = 0; code < 7; ++code)
        loaded << types.typeName(code);
    QCOMPARE(loaded, names);
    // Codes on either side of the range 0 to 6 give an empty name.
    QCOMPARE(types.typeName(7), QString());
    QCOMPARE(types.typeName(-1), QString());
}

void TestTypesFile::missingFile()
{
    TypesFile types;
    QVERIFY(types.errorString().isEmpty());
    QVERIFY(!types.load(dir_.filePath("absent.txt")));
    QCOMPARE(types.errorString(), QString("Cannot find the types file"));
    // After a failed load on a new object there are no names to read.
    QCOMPARE(types.typeName(0), QString());
}

void TestTypesFile::folderCannotBeOpened()
{
    QVERIFY(QDir(dir_.path()).mkdir("folder"));
    TypesFile types;
    QVERIFY(!types.load(dir_.filePath("folder")));
    // The text between the brackets is not compared, only that there is some.
    QVERIFY2(types.errorString().startsWith("Cannot open the file type (") && types.errorString().endsWith(")")
                 && types.errorString().size() > int(qstrlen("Cannot open the file type ()")),
             qPrintable(types.errorString()));
}

// A FIFO gives its text to one open: a second open would wait for a writer
// that has gone. The pipe sees a second open at once and gives it the end.
void TestTypesFile::fifoIsOpenedOnce()
{
    const QString path = dir_.filePath("types.fifo");
    const QByteArray text = withReal("real-type = real32\n");
    // The child reports by exit code: 0 for success, 1 for a wrong result, 2 for a second open and
    // 3 when the pipe could not be made. Leaving through _exit runs no destructors, so the child
    // does not remove the folder that the parent still uses.
    const OrvTest::ChildResult result = OrvTest::runInChild([&] {
        OrvTest::SingleReadFifo fifo(path, text);
        if (!fifo.isValid()) {
            std::fprintf(stderr, "cannot make the pipe and its watch");
            _exit(3);
        }
        TypesFile types;
        const bool loaded = types.load(path);
        // Asked before the result is judged: a second open reads nothing, so the load would fail
        // as well and hide the cause.
        if (fifo.openedAgain()) {
            std::fprintf(stderr, "the types file was opened twice");
            _exit(2);
        }
        std::fprintf(stderr, "%s", qPrintable(types.errorString()));
        _exit(loaded && types.typeName(6) == "real32" ? 0 : 1);
    });
    QVERIFY2(result.exited && result.exitCode == 0, result.standardError.constData());
}

void TestTypesFile::relativePathFromWorkingFolder()
{
    file(withReal("real-type = real32\n"), "relative.txt");
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_.path()));
    TypesFile types;
    const bool loaded = types.load("relative.txt");
    // The working folder belongs to the whole process. It is restored before the check, since a
    // failing QVERIFY returns at once and would leave later tests in the wrong folder.
    QDir::setCurrent(previous);
    QVERIFY2(loaded, qPrintable(types.errorString()));
    QCOMPARE(types.typeName(6), QString("real32"));
}

void TestTypesFile::reloadTakesNewFileOnly()
{
    TypesFile types;
    QVERIFY(types.load(file(withReal("real-type = real32\n"), "first.txt")));
    // The rule that the first value wins holds within one file; a second load replaces real32 with
    // real64.
    QVERIFY(types.load(file(withReal("real-type = real64\n"), "second.txt")));
    QCOMPARE(types.typeName(6), QString("real64"));
}

void TestTypesFile::copiesShareLoadedNames()
{
    TypesFile types;
    // The copy is taken before the load, so it can know the name only if both objects share their
    // data.
    const TypesFile copy = types;
    QVERIFY(types.load(file(withReal("real-type = real32\n"))));
    QCOMPARE(copy.typeName(6), QString("real32"));
}

ORV_TEST_MAIN(TestTypesFile)
#include "tst_typesfile.moc"
