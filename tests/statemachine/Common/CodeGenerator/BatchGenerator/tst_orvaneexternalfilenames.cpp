#include "BatchFixture.h"

#include "ProgramRun.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace OrvTest;

// The real Orvane program with external files named with every kind of
// character: a name that the generated build carries is built by the real
// qmake ("-target") or make ("-microdaq"), with gcc finding the header that
// the machine's code includes; any other name is refused before a file is
// written, with a message that names the file and the character. So are two
// files of one machine whose copies would share a name.
class TestOrvaneExternalFileNames : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void namesAreBuiltOrRefused_data();
    void namesAreBuiltOrRefused();
    void filesOfOneNameInOneMachine_data();
    void filesOfOneNameInOneMachine();
    void unreadableFileIsNamedAsWritten_data();
    void unreadableFileIsNamedAsWritten();
    void namedLikeAFileOfTheOutputFolder_data();
    void namedLikeAFileOfTheOutputFolder();

private:
    QString path(const QString &name) const { return dir_->filePath(name); }
    // The document with one header and one source of ext/, both for
    // generation, as machine.xml.
    void writeMachine(const QString &document, const QString &header, const QString &source);
    // The document with the headers and sources (paths in the test's
    // folder), all for generation, as machine.xml.
    void writeDocument(const QString &document, const QStringList &headers, const QStringList &sources);
    // Orvane with "-target" or "-microdaq" on machine.xml, into out/, with
    // options added.
    Batch::OrvaneRun generate(bool microDaq, const QStringList &options = QStringList());
    // A refused run ends with error and leaves out/ empty; else its output
    // builds.
    void checkRefusedOrBuilt(const Batch::OrvaneRun &run, const QString &error, bool microDaq);
    // Builds out/ with the real tools: qmake and make for the qmake fragment,
    // make and a makefile of the test's own for the MicroDAQ one.
    void build(bool microDaq);

    QScopedPointer<QTemporaryDir> dir_;
};

namespace {

// How a MicroDAQ build uses the make fragment: each module (folder and name
// joined by a backslash) is compiled, in the machine's build, with the
// fragment's include path.
const char *const microDaqMakefile = "include orvane-ext-files/orvane-ext-files.mk\n"
                                     "OBJECTS := orvane_1.o $(patsubst %.c,%.o,$(subst \\,/,$(MODULES)))\n"
                                     "all: $(OBJECTS)\n"
                                     "%.o: %.c\n"
                                     "\t$(CC) -std=c99 -c -I. $(INCLUDES) -o $@ $<\n";

const char *const qmakeProject = "TEMPLATE = lib\nCONFIG += staticlib\nCONFIG -= qt\n"
                                 "include(orvane-ext-files/orvane-ext-files.pri)\nSOURCES += orvane_1.c\n";

QString refusal(const char *kind, const QString &name, bool microDaq, const QString &character)
{
    return QStringLiteral("Orvane: machine.xml: External %1 file \"%2\": the %3 build cannot carry a file name that "
                          "%4")
        .arg(QLatin1String(kind), name, microDaq ? QStringLiteral("MicroDAQ") : QStringLiteral("qmake"), character);
}

} // namespace

void TestOrvaneExternalFileNames::init()
{
    dir_.reset(new QTemporaryDir);
    QVERIFY(dir_->isValid());
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("out")) && QDir(dir_->path()).mkdir(QStringLiteral("ext")));
}

void TestOrvaneExternalFileNames::writeMachine(const QString &document, const QString &header, const QString &source)
{
    QVERIFY(writeFile(path("ext/" + header), "#define EXT_VALUE 7\n"));
    QVERIFY(writeFile(path("ext/" + source),
                      "#include \"" + header.toUtf8() + "\"\nint ext_value(void) { return EXT_VALUE; }\n"));
    writeDocument(document, {"ext/" + header}, {"ext/" + source});
}

void TestOrvaneExternalFileNames::writeDocument(const QString &document, const QStringList &headers,
                                                const QStringList &sources)
{
    QFile file(Batch::document(document));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    // The attribute as the editor writes it; a tab stays a tab only as a
    // character reference.
    auto entries = [this](const QStringList &names) {
        QByteArray lines;
        for (const QString &name : names) {
            const QString file = path(name).toHtmlEscaped().replace(QLatin1Char('\t'), QLatin1String("&#9;"));
            lines += "   <Attribute file=\"" + file.toUtf8() + "\" onSimulation=\"0\" onGeneration=\"1\"/>\n";
        }
        return lines;
    };
    text.replace("<HeaderFiles/>", "<HeaderFiles>\n" + entries(headers) + "  </HeaderFiles>");
    text.replace("<SourceFiles/>", "<SourceFiles>\n" + entries(sources) + "  </SourceFiles>");
    QVERIFY(writeFile(path(QStringLiteral("machine.xml")), text));
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 machine.xml\n", "10 1\n"));
}

Batch::OrvaneRun TestOrvaneExternalFileNames::generate(bool microDaq, const QStringList &options)
{
    return Batch::runOrvane(QStringLiteral(ORV_ORVANE_EXECUTABLE), dir_->path(),
                            QStringList{microDaq ? QStringLiteral("-microdaq") : QStringLiteral("-target"),
                                        QStringLiteral("-descr"), QStringLiteral("machines.txt"),
                                        QStringLiteral("blocks.txt"), QStringLiteral("-path"), QStringLiteral("out")} +
                                options);
}

void TestOrvaneExternalFileNames::build(bool microDaq)
{
    const QString out = path(QStringLiteral("out"));
    if (microDaq) {
        QVERIFY(writeFile(out + QStringLiteral("/Makefile"), microDaqMakefile));
    } else {
        QVERIFY(writeFile(out + QStringLiteral("/machine.pro"), qmakeProject));
        const ProgramRun qmake =
            runProgram(QStringLiteral("/usr/lib/qt5/bin/qmake"), {QStringLiteral("machine.pro")}, out, 60000);
        QVERIFY2(qmake.status == 0 && !qmake.output.contains(QLatin1String("WARNING")), qPrintable(qmake.output));
    }
    const ProgramRun make = runProgram(QStringLiteral("make"), {}, out, 120000);
    QVERIFY2(make.status == 0, qPrintable(make.output));
    // The machine's code and the external source, each one object.
    QStringList objects;
    QDirIterator found(out, {QStringLiteral("*.o")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext())
        objects << found.next();
    QVERIFY2(objects.size() == 2, qPrintable(objects.join(QLatin1Char('|')) + QLatin1Char('\n') + make.output));
}

void TestOrvaneExternalFileNames::checkRefusedOrBuilt(const Batch::OrvaneRun &run, const QString &error,
                                                      bool microDaq)
{
    if (!error.isEmpty()) {
        QCOMPARE(run.errors, error);
        QVERIFY(run.exitCode > 0);
        QCOMPARE(Batch::fileNames(path(QStringLiteral("out"))), QStringList());
        return;
    }
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    build(microDaq);
}

void TestOrvaneExternalFileNames::namesAreBuiltOrRefused_data()
{
    QTest::addColumn<bool>("microDaq");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("source");
    // Orvane's message; empty when the files are built.
    QTest::addColumn<QString>("error");

    for (const bool microDaq : {false, true}) {
        const char *mode = microDaq ? "microdaq" : "target";
        // Both generators write the include lines: one of each per mode.
        const QString document = microDaq ? QStringLiteral("mixer.xml") : QStringLiteral("heater.xml");
        struct Taken
        {
            const char *row;
            const char *header;
            const char *source;
        };
        for (const Taken &t :
             {Taken{"letters, digits, _", "Ext_IO2.h", "ext_io2.c"}, Taken{"- + .", "ext-io+v1.2.h", "ext-io+v1.2.c"},
              Taken{"leading dot", ".ext.h", ".ext.c"}}) {
            QTest::addRow("%s: %s", mode, t.row)
                << microDaq << document << QString::fromLatin1(t.header) << QString::fromLatin1(t.source) << QString();
        }
        QTest::addRow("%s: blank in the header", mode) << microDaq << document << "ext io.h"
                                                       << "ext.c" << QString();
        QTest::addRow("%s: blank in the source", mode)
            << microDaq << document << "ext.h"
            << "ext io.c" << (microDaq ? refusal("source", "ext io.c", true, "holds a blank") : QString());
        QTest::addRow("%s: leading minus", mode)
            << microDaq << document << "ext.h"
            << "-ext.c" << refusal("source", "-ext.c", microDaq, "starts with '-'");

        struct Refused
        {
            const char *row;
            QString text;
            const char *named;
        };
        for (const Refused &r :
             {Refused{"#", "a#b", "holds '#' (U+0023)"}, Refused{"$", "a$b", "holds '$' (U+0024)"},
              Refused{"double quote", "a\"b", "holds '\"' (U+0022)"},
              Refused{"single quote", "a'b", "holds ''' (U+0027)"}, Refused{"parenthesis", "a(b", "holds '(' (U+0028)"},
              Refused{"backslash", "a\\b", "holds '\\' (U+005C)"}, Refused{"tab", "a\tb", "holds a tab"},
              Refused{"Latin-1", QStringLiteral("caf\u00e9"), "holds '\u00e9' (U+00E9)"},
              Refused{"CJK", QStringLiteral("\u65e5\u672c"), "holds '\u65e5' (U+65E5)"}}) {
            const QString header = QLatin1Char('h') + r.text + QStringLiteral(".h");
            const QString source = QLatin1Char('s') + r.text + QStringLiteral(".c");
            const QString named = QString::fromUtf8(r.named);
            QTest::addRow("%s: %s in the header", mode, r.row)
                << microDaq << document << header << "ext.c" << refusal("header", header, microDaq, named);
            QTest::addRow("%s: %s in the source", mode, r.row)
                << microDaq << document << "ext.h" << source << refusal("source", source, microDaq, named);
        }
    }
}

void TestOrvaneExternalFileNames::namesAreBuiltOrRefused()
{
    QFETCH(bool, microDaq);
    QFETCH(QString, document);
    QFETCH(QString, header);
    QFETCH(QString, source);
    QFETCH(QString, error);

    writeMachine(document, header, source);
    checkRefusedOrBuilt(generate(microDaq), error, microDaq);
}

void TestOrvaneExternalFileNames::filesOfOneNameInOneMachine_data()
{
    QTest::addColumn<bool>("microDaq");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("sources");
    // The two files that Orvane names, in the order listed; none when the
    // files are built.
    QTest::addColumn<QStringList>("clash");

    const QStringList header{"ext/hx.h"};
    const QStringList source{"ext/sx.c"};
    // A folder name that Latin-1 cannot write reaches the message whole.
    const QString other = QStringLiteral("\u65e5\u672c");
    for (const bool microDaq : {false, true}) {
        const char *mode = microDaq ? "microdaq" : "target";
        const QString document = microDaq ? QStringLiteral("mixer.xml") : QStringLiteral("heater.xml");
        QTest::addRow("%s: two headers", mode) << microDaq << document << QStringList{"ext/hx.h", other + "/hx.h"}
                                               << source << QStringList{"ext/hx.h", other + "/hx.h"};
        QTest::addRow("%s: two sources", mode)
            << microDaq << document << header << QStringList{"ext/sx.c", other + "/sx.c"}
            << QStringList{"ext/sx.c", other + "/sx.c"};
        QTest::addRow("%s: one header twice", mode)
            << microDaq << document << QStringList{"ext/hx.h", "ext/hx.h"} << source << QStringList();
        QTest::addRow("%s: one source twice", mode)
            << microDaq << document << header << QStringList{"ext/sx.c", "ext/sx.c"} << QStringList();
    }
}

// The copies share one folder: a second file of one name would replace the
// first, and the C would include the wrong one.
void TestOrvaneExternalFileNames::filesOfOneNameInOneMachine()
{
    QFETCH(bool, microDaq);
    QFETCH(QString, document);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, sources);
    QFETCH(QStringList, clash);

    const QString other = QStringLiteral("\u65e5\u672c");
    QVERIFY(QDir(dir_->path()).mkdir(other));
    QVERIFY(writeFile(path("ext/hx.h"), "int sx_fn(void);\n"));
    QVERIFY(writeFile(path(other + "/hx.h"), "#define OTHER_HX 1\n"));
    QVERIFY(writeFile(path("ext/sx.c"), "#include \"hx.h\"\nint sx_fn(void) { return 1; }\n"));
    QVERIFY(writeFile(path(other + "/sx.c"), "int other_fn(void) { return 2; }\n"));
    writeDocument(document, headers, sources);
    const QString error = clash.isEmpty()
                              ? QString()
                              : QStringLiteral("Orvane: External files \"%1\" of \"machine.xml\" and \"%2\" of "
                                               "\"machine.xml\" are different files whose copies would "
                                               "take one name, \"%3\": they cannot both be copied into "
                                               "\"orvane-ext-files\"")
                                    .arg(path(clash.first()), path(clash.last()), QFileInfo(clash.first()).fileName());
    checkRefusedOrBuilt(generate(microDaq), error, microDaq);
}

void TestOrvaneExternalFileNames::unreadableFileIsNamedAsWritten_data()
{
    QTest::addColumn<bool>("microDaq");
    QTest::addColumn<QString>("document");
    QTest::newRow("hierarchical") << false << "heater.xml";
    QTest::newRow("flat") << true << "mixer.xml";
}

// Found missing only when it is copied: the message comes from the copying,
// with the path as the user wrote it.
void TestOrvaneExternalFileNames::unreadableFileIsNamedAsWritten()
{
    QFETCH(bool, microDaq);
    QFETCH(QString, document);

    const QString missing = QStringLiteral("\u65e5\u672c/gone.c");
    QVERIFY(writeFile(path("ext/hx.h"), "int sx_fn(void);\n"));
    writeDocument(document, {"ext/hx.h"}, {missing});
    checkRefusedOrBuilt(generate(microDaq),
                        QStringLiteral("Orvane: machine.xml: External source file \"%1\" does not exist (looked for "
                                       "at %1)")
                            .arg(path(missing)),
                        microDaq);
}

void TestOrvaneExternalFileNames::namedLikeAFileOfTheOutputFolder_data()
{
    QTest::addColumn<bool>("microDaq");
    QTest::addColumn<QByteArray>("machines"); // of machine.xml
    QTest::addColumn<QString>("output");      // the "-output" name
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("source");
    // The external file refused and the generated file that Orvane names;
    // none when the files are built.
    QTest::addColumn<QString>("external");
    QTest::addColumn<QString>("generated");

    const QByteArray one = "1 machine.xml\n";
    for (const bool microDaq : {false, true}) {
        const char *mode = microDaq ? "microdaq" : "target";
        QTest::addRow("%s: the common header of -output", mode)
            << microDaq << one << "pump_io" << "pump_io.h" << "ext.c" << "pump_io.h" << "pump_io.h";
        QTest::addRow("%s: the default common header", mode)
            << microDaq << one << "orv" << "orv.h" << "ext.c" << "orv.h" << "orv.h";
        QTest::addRow("%s: the common header, letter case aside", mode)
            << microDaq << one << "orv" << "ORV.H" << "ext.c" << "ORV.H" << "orv.h";
        QTest::addRow("%s: the utils header, letter case aside", mode)
            << microDaq << one << "orv" << "Orvane_1_Utils.h" << "ext.c" << "Orvane_1_Utils.h" << "orvane_1_utils.h";
        QTest::addRow("%s: the machine's source", mode)
            << microDaq << one << "orv" << "ext.h" << "orvane_1.c" << "orvane_1.c" << "orvane_1.c";
        // Refused with the machine that comes first.
        QTest::addRow("%s: a header of a later machine", mode)
            << microDaq << QByteArray("1 machine.xml\n2 mixer.xml\n") << "orv" << "orvane_2.h" << "ext.c"
            << "orvane_2.h" << "orvane_2.h";
    }
    QTest::newRow("microdaq: the block file")
        << true << one << "orv" << "ext.h" << "Orvane_Block.c" << "Orvane_Block.c" << "orvane_block.c";
    QTest::newRow("target: no block file")
        << false << one << "orv" << "ext.h" << "orvane_block.c" << QString() << QString();
    QTest::newRow("target: a name of its own")
        << false << one << "pump_io" << "pump_io2.h" << "ext.c" << QString() << QString();
}

// "#include" finds a file of the including file's folder before the copy:
// an external file named like a file of the output folder (the common
// header, a machine's file, the block file), whatever the letter case, is
// refused before any file is written, naming both.
void TestOrvaneExternalFileNames::namedLikeAFileOfTheOutputFolder()
{
    QFETCH(bool, microDaq);
    QFETCH(QByteArray, machines);
    QFETCH(QString, output);
    QFETCH(QString, header);
    QFETCH(QString, source);
    QFETCH(QString, external);
    QFETCH(QString, generated);

    QVERIFY(QFile::copy(Batch::document(QStringLiteral("mixer.xml")), path(QStringLiteral("mixer.xml"))));
    writeMachine(microDaq ? QStringLiteral("mixer.xml") : QStringLiteral("heater.xml"), header, source);
    QVERIFY(Batch::writeDescriptions(dir_->path(), machines, machines.count('\n') > 1 ? "10 1\n20 2\n" : "10 1\n"));
    const QString error =
        external.isEmpty()
            ? QString()
            : QStringLiteral("Orvane: External file \"%1\" of \"machine.xml\" (%2) has the name of the generated file "
                             "\"out/%3\": it cannot be copied into \"orvane-ext-files\"")
                  .arg(external, path("ext/" + external), generated);
    checkRefusedOrBuilt(generate(microDaq, {QStringLiteral("-output"), output}), error, microDaq);
}

ORV_TEST_MAIN(TestOrvaneExternalFileNames)
#include "tst_orvaneexternalfilenames.moc"
