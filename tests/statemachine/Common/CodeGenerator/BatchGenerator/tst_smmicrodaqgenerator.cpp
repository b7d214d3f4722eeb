/*
 * Checks the C code that SmMicroDAQGenerator emits by comparing it, mostly byte for byte, with
 * literal expected text. The tests work in a temporary folder made current, so the relative names
 * on the generator's command line resolve there. Smaller tests write the two description files,
 * parse the arguments, read the descriptions and then call single writers, because the instance
 * counts read from the blocks file decide whether the emitted code indexes by blockId. The later
 * tests call generate() or run() and look at the files left behind, after success and after
 * failure.
 */
#include "BatchFixture.h"

#include "TestEnvironment.h"
#include "TestFiles.h"

#include "Common/CodeGenerator/BatchGenerator/SmMicroDAQGenerator.h"
#include "Common/DataModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

using namespace OrvTest;
using OrvTest::Batch::LogCapture;

namespace {

// Lets a test name the machine headers without generating the machines.
class BlockFileGenerator : public SmMicroDAQGenerator
{
public:
    // Fills the inherited header table by machine number. The include lines expected in the block
    // file come from these names, so set them before asking for blockFileText().
    void setHeaderFile(int machine, const QString &name) { headerFiles_[machine] = name; }
};

// One port entry of a table row, written as code, multiplicity, alias. DataModel's add() takes the
// multiplicity first, so {6, 4, "v"} becomes add(4, 6, "v"): code 6, four elements.
struct Entry
{
    int code;
    int multiplicity;
    const char *alias;
};

// Builds a model whose entry order fixes the port numbers, since the expected copy lines count
// ports from 1 in list order. The caller owns the model and passes a raw pointer to the generator.
std::unique_ptr<DataModel> model(const QVector<Entry> &inputs, const QVector<Entry> &outputs)
{
    std::unique_ptr<DataModel> m(new DataModel);
    for (const Entry &e : inputs)
        m->inputs_.add(e.multiplicity, e.code, e.alias);
    for (const Entry &e : outputs)
        m->outputs_.add(e.multiplicity, e.code, e.alias);
    return m;
}

} // namespace

// Needed for the QVector<Entry> columns of copyLines_data() and their QFETCH. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QVector<Entry>)

// The "-microdaq" batch generator called directly: its blocks table, the copy
// lines and wrappers of the block file, the dispatch on the block id, and the
// files of a run.
class TestSmMicroDAQGenerator : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each test function, and again for each data
    // row, so no row sees files left by another.
    void init();
    void cleanup();
    void portAccessors();
    // Qt Test pairs a slot with the one of the same name plus _data: that one fills the table,
    // then the plain slot runs once per row.
    void readDescriptions_data();
    void readDescriptions();
    void copyLines_data();
    void copyLines();
    void wrappers_data();
    void wrappers();
    void blockFile();
    void blockFileWithoutBlocks();
    void unwritableBlockFile();
    void runWritesHeaderThenBlockFile();
    void failureLeavesNoHeaderAndNoBlockFile();
    void externalFilesGetMakeFragment();

private:
    // Reads the description files into generator with the given lines.
    void describe(SmMicroDAQGenerator &generator, const QByteArray &machines, const QByteArray &blocks,
                  const QStringList &options = QStringList());
    // Takes a name relative to the temporary folder.
    QByteArray read(const QString &name) const;

    QScopedPointer<QTemporaryDir> dir_;
    // Holds the working folder from before init(), so that cleanup() can go back to it.
    QString previousFolder_;
};

void TestSmMicroDAQGenerator::init()
{
    dir_.reset(new QTemporaryDir);
    QVERIFY(dir_->isValid());
    previousFolder_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
    LogCapture::instance().take();
}

void TestSmMicroDAQGenerator::cleanup()
{
    // Leave the folder before deleting it: some platforms refuse to remove a directory that is the
    // current one of a process.
    QDir::setCurrent(previousFolder_);
    dir_.reset();
}

// Brings a generator to the state the single writers need: files on disk, arguments parsed, block
// and instance tables filled. The order matters, as parsing names the files that
// readDescriptions() then opens. Extra options go after the two file names.
void TestSmMicroDAQGenerator::describe(SmMicroDAQGenerator &generator, const QByteArray &machines,
                                       const QByteArray &blocks, const QStringList &options)
{
    QVERIFY(Batch::writeDescriptions(dir_->path(), machines, blocks));
    generator.setArguments(QStringList{"Orvane", "-microdaq", "-descr", "machines.txt", "blocks.txt"} + options);
    QVERIFY(generator.parseArguments());
    QVERIFY(generator.readDescriptions());
}

QByteArray TestSmMicroDAQGenerator::read(const QString &name) const
{
    QFile file(dir_->filePath(name));
    // A file that cannot be opened gives a marker text instead of empty bytes, so a failed check
    // tells a missing file from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void TestSmMicroDAQGenerator::portAccessors()
{
    SmMicroDAQGenerator generator;
    QStringList in;
    QStringList out;
    // Runs one step past both ends of the valid codes 0 to 6. Code c lands at list position c + 1,
    // so code -1 is position 0 and code 7 is position 8, and both must give an empty name.
    for (int code = -1; code <= 7; ++code) {
        in << generator.inPortAccessor(code);
        out << generator.outPortAccessor(code);
    }
    QCOMPARE(in, QStringList({"", "Getint8InPortPtrs", "Getint16InPortPtrs", "Getint32InPortPtrs",
                              "Getuint8InPortPtrs", "Getuint16InPortPtrs", "Getuint32InPortPtrs", "GetInPortPtrs",
                              ""}));
    QCOMPARE(out, QStringList({"", "Getint8OutPortPtrs", "Getint16OutPortPtrs", "Getint32OutPortPtrs",
                               "Getuint8OutPortPtrs", "Getuint16OutPortPtrs", "Getuint32OutPortPtrs",
                               "GetOutPortPtrs", ""}));
}

// Rows for the blocks file, read against machines 1 and 2. The tables column is checked on failing
// rows too, which pins what stays in the tables when reading stops part way.
void TestSmMicroDAQGenerator::readDescriptions_data()
{
    QTest::addColumn<QByteArray>("blocks");
    QTest::addColumn<QString>("error");
    // block=machine/instance ..., then machine:instances ...
    QTest::addColumn<QString>("tables");

    // This message carries no line number, unlike the ones for repeated ids and bad machine
    // indices.
    const QString malformed = "Blocks description file \"blocks.txt\" malformed.";
    // Instances are numbered from 0 per machine in line order: block 10 is the first of machine 1,
    // block 11 the first of machine 2, and block 12 the second of machine 1, hence 1/1 and a count
    // of 2.
    QTest::newRow("worked example") << QByteArray("10 1\n11 2\n12 1\n") << ""
                                    << "10=1/0 11=2/0 12=1/1 ; 1:2 2:1";
    // A block id may be negative, though a machine index may not. Machine 1 has no block here but
    // still appears with a count of 0.
    QTest::newRow("negative block id") << QByteArray("-4 2\n") << "" << "-4=2/0 ; 1:0 2:1";
    // One id is one instance: a second line with it is refused, naming both.
    const QString again =
        "Blocks description file \"blocks.txt\" gives block id %1 again at line %2 (first at line %3).";
    // The refused line changes nothing: block 10 keeps machine 1 and machine 2 stays at 0
    // instances.
    QTest::newRow("one block id twice") << QByteArray("10 1\n10 2\n") << again.arg(10).arg(2).arg(1)
                                        << "10=1/0 ; 1:1 2:0";
    QTest::newRow("one block id again after another") << QByteArray("7 1\n8 2\n7 1\n") << again.arg(7).arg(3).arg(1)
                                                      << "7=1/0 8=2/0 ; 1:1 2:1";
    QTest::newRow("three words") << QByteArray("10 1 1\n") << malformed << " ; 1:0 2:0";
    // The second character is a capital O, not a zero, so the whole word has to convert; accepting
    // the leading 1 would give block id 1.
    QTest::newRow("letter in the block id") << QByteArray("1O 1\n") << malformed << " ; 1:0 2:0";
    // The newline that ends the last entry is fine, but a further empty line counts as malformed.
    // The entry read before it stays in the tables.
    QTest::newRow("blank line at the end") << QByteArray("10 1\n\n") << malformed << "10=1/0 ; 1:1 2:0";
    QTest::newRow("unknown machine") << QByteArray("10 3\n")
                                     << "Blocks description file \"blocks.txt\" contains an invalid state machine "
                                        "description index at line 1: 3 is not in the state machines description "
                                        "file."
                                     << " ; 1:0 2:0";
    QTest::newRow("negative machine index") << QByteArray("10 1\n11 -2\n")
                                            << "Blocks description file \"blocks.txt\" contains an invalid state "
                                               "machine description index at line 2: -2 is negative."
                                            << "10=1/0 ; 1:1 2:0";
}

// Checks that the return value, errorString() and the log agree: a failure returns false and logs
// its message exactly once, while a success leaves both texts empty. The tables are then flattened
// into one string for the comparison.
void TestSmMicroDAQGenerator::readDescriptions()
{
    QFETCH(QByteArray, blocks);
    QFETCH(QString, error);
    QFETCH(QString, tables);

    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 a.xml\n2 b.xml\n", blocks));
    SmMicroDAQGenerator generator;
    generator.setArguments({"Orvane", "-microdaq", "-descr", "machines.txt", "blocks.txt"});
    QVERIFY(generator.parseArguments());
    QCOMPARE(generator.readDescriptions(), error.isEmpty());
    QCOMPARE(generator.errorString(), error);
    QCOMPARE(LogCapture::instance().take(), error.isEmpty() ? QStringList() : QStringList{error});

    QStringList blockRows;
    // The fallback of -1 makes a block that has a machine but no instance visible, where a default
    // of 0 would look like a valid first instance.
    for (int block : generator.blockMachines().keys())
        blockRows << QStringLiteral("%1=%2/%3")
                         .arg(block)
                         .arg(generator.blockMachines().value(block))
                         .arg(generator.blockInstances().value(block, -1));
    QStringList counts;
    for (int machine : generator.instanceCounts().keys())
        counts << QStringLiteral("%1:%2").arg(machine).arg(generator.instanceCounts().value(machine));
    // With no blocks the left part is empty, which is why some expected strings begin with a space
    // before the semicolon.
    QCOMPARE(blockRows.join(' ') + " ; " + counts.join(' '), tables);
}

// Expected copy lines for machine 3. With two instances the structs are arrays and members are
// reached through [blockId]; with one instance they are plain variables. Both comment lines are
// written even when there is nothing to copy.
void TestSmMicroDAQGenerator::copyLines_data()
{
    QTest::addColumn<int>("instances");
    QTest::addColumn<QVector<Entry>>("inputs");
    QTest::addColumn<QVector<Entry>>("outputs");
    QTest::addColumn<QByteArray>("inputLines");
    QTest::addColumn<QByteArray>("outputLines");

    const QByteArray inComment = "\t/* Copy input from scicos block */\n";
    const QByteArray outComment = "\t/* Copy output into scicos block */\n";
    QTest::newRow("int16 input, two instances")
        << 2 << QVector<Entry>{{1, 1, "speed"}} << QVector<Entry>{}
        << inComment + "\torvane_3_in[blockId].speed = *(Getint16InPortPtrs(block, 1));\n" << outComment;
    QTest::newRow("int16 input, one instance")
        << 1 << QVector<Entry>{{1, 1, "speed"}} << QVector<Entry>{}
        << inComment + "\torvane_3_in.speed = *(Getint16InPortPtrs(block, 1));\n" << outComment;
    // Codes 0 to 5 sit at ports 1 to 6, so each line pairs a typed accessor with its own port.
    // Integer scalars leave through memcpy, while integer scalar inputs are plain assignments.
    QTest::newRow("every integer output")
        << 1 << QVector<Entry>{}
        << QVector<Entry>{{0, 1, "a"}, {1, 1, "b"}, {2, 1, "c"}, {3, 1, "d"}, {4, 1, "e"}, {5, 1, "f"}}
        << inComment
        << outComment + "\tmemcpy(Getint8OutPortPtrs(block, 1), &orvane_3_out.a, sizeof(orvane_3_out.a));\n"
                        "\tmemcpy(Getint16OutPortPtrs(block, 2), &orvane_3_out.b, sizeof(orvane_3_out.b));\n"
                        "\tmemcpy(Getint32OutPortPtrs(block, 3), &orvane_3_out.c, sizeof(orvane_3_out.c));\n"
                        "\tmemcpy(Getuint8OutPortPtrs(block, 4), &orvane_3_out.d, sizeof(orvane_3_out.d));\n"
                        "\tmemcpy(Getuint16OutPortPtrs(block, 5), &orvane_3_out.e, sizeof(orvane_3_out.e));\n"
                        "\tmemcpy(Getuint32OutPortPtrs(block, 6), &orvane_3_out.f, sizeof(orvane_3_out.f));\n";
    // A REAL port holds doubles: scalars are assigned, arrays converted by
    // element, whatever the target's REAL type is.
    QTest::newRow("real output of one element, third entry")
        << 1 << QVector<Entry>{} << QVector<Entry>{{2, 1, "a"}, {2, 1, "b"}, {6, 1, "y"}} << inComment
        << outComment + "\tmemcpy(Getint32OutPortPtrs(block, 1), &orvane_3_out.a, sizeof(orvane_3_out.a));\n"
                        "\tmemcpy(Getint32OutPortPtrs(block, 2), &orvane_3_out.b, sizeof(orvane_3_out.b));\n"
                        "\t*((double*)GetOutPortPtrs(block, 3)) = orvane_3_out.y;\n";
    // Ports count entries, not elements: v has four elements but is still port 2, and k picks the
    // element within that port. The braces give k a scope of its own.
    QTest::newRow("real input of four elements, second entry")
        << 1 << QVector<Entry>{{6, 1, "u"}, {6, 4, "v"}} << QVector<Entry>{}
        << inComment + "\torvane_3_in.u = *((double*)GetInPortPtrs(block, 1));\n"
                       "\t{\n"
                       "\t\tint k;\n"
                       "\t\tfor (k = 0; k < 4; k++)\n"
                       "\t\t\torvane_3_in.v[k] = ((double*)GetInPortPtrs(block, 2))[k];\n"
                       "\t}\n"
        << outComment;
    QTest::newRow("real output array, two instances")
        << 2 << QVector<Entry>{} << QVector<Entry>{{6, 2, "w"}} << inComment
        << outComment + "\t{\n"
                        "\t\tint k;\n"
                        "\t\tfor (k = 0; k < 2; k++)\n"
                        "\t\t\t((double*)GetOutPortPtrs(block, 1))[k] = orvane_3_out[blockId].w[k];\n"
                        "\t}\n";
    // Arrays of integers use the untyped GetInPortPtrs and GetOutPortPtrs whatever their code, and
    // sizeof of the member sets the number of bytes. The loop is kept for REAL arrays.
    QTest::newRow("integer arrays are byte copies")
        << 1 << QVector<Entry>{{3, 4, "bytes"}} << QVector<Entry>{{1, 2, "pair"}}
        << inComment + "\tmemcpy(orvane_3_in.bytes, GetInPortPtrs(block, 1), sizeof(orvane_3_in.bytes));\n"
        << outComment + "\tmemcpy(GetOutPortPtrs(block, 1), orvane_3_out.pair, sizeof(orvane_3_out.pair));\n";
    // Code 7 has no typed accessor, so a scalar yields no line, while an array needs none and is
    // copied. The skipped entry still uses up its port, so "kept" is read from port 2.
    QTest::newRow("undefined code: only arrays are copied")
        << 1 << QVector<Entry>{{7, 1, "lost"}, {7, 3, "kept"}} << QVector<Entry>{{7, 1, "gone"}}
        << inComment + "\tmemcpy(orvane_3_in.kept, GetInPortPtrs(block, 2), sizeof(orvane_3_in.kept));\n"
        << outComment;
    // An empty or blank alias becomes in_ or out_ with the entry's position counted from 0, so
    // in_0 is read from port 1. Spaces around a real alias are trimmed, giving level.
    QTest::newRow("members named as in the inout header")
        << 1 << QVector<Entry>{{0, 1, ""}, {0, 1, "  level "}} << QVector<Entry>{{4, 1, " "}}
        << inComment + "\torvane_3_in.in_0 = *(Getint8InPortPtrs(block, 1));\n"
                       "\torvane_3_in.level = *(Getint8InPortPtrs(block, 2));\n"
        << outComment + "\tmemcpy(Getuint16OutPortPtrs(block, 1), &orvane_3_out.out_0, sizeof(orvane_3_out.out_0));\n";
}

void TestSmMicroDAQGenerator::copyLines()
{
    QFETCH(int, instances);
    QFETCH(QVector<Entry>, inputs);
    QFETCH(QVector<Entry>, outputs);
    QFETCH(QByteArray, inputLines);
    QFETCH(QByteArray, outputLines);

    SmMicroDAQGenerator generator;
    // Blocks 20 and 21 both name machine 3, which makes its instance count 2; that count, not the
    // model, turns on the [blockId] form.
    describe(generator, "3 m.xml\n", instances == 1 ? "20 3\n" : "20 3\n21 3\n");
    const std::unique_ptr<DataModel> m = model(inputs, outputs);
    QString in;
    QString out;
    QTextStream inStream(&in);
    QTextStream outStream(&out);
    generator.writeInputCopy(inStream, 3, m.get());
    generator.writeOutputCopy(outStream, 3, m.get());
    inStream.flush();
    outStream.flush();
    QCOMPARE(in.toLatin1(), inputLines);
    QCOMPARE(out.toLatin1(), outputLines);
}

// Expected step wrappers: copy inputs, call the machine, copy outputs. With two instances the
// wrapper takes blockId ahead of block and hands it on to orvane_step_3.
void TestSmMicroDAQGenerator::wrappers_data()
{
    QTest::addColumn<int>("instances");
    QTest::addColumn<QByteArray>("step");

    QTest::newRow("one instance") << 1
                                  << QByteArray("static void microdaq_orvane_step_3(scicos_block* block)\n"
                                                "{\n"
                                                "\t/* Copy input from scicos block */\n"
                                                "\n"
                                                "\torvane_step_3();\n"
                                                "\n"
                                                "\t/* Copy output into scicos block */\n"
                                                "\tmemcpy(Getint8OutPortPtrs(block, 1), &orvane_3_out.y, "
                                                "sizeof(orvane_3_out.y));\n"
                                                "}\n");
    QTest::newRow("two instances") << 2
                                   << QByteArray("static void microdaq_orvane_step_3(int blockId, scicos_block* "
                                                 "block)\n"
                                                 "{\n"
                                                 "\t/* Copy input from scicos block */\n"
                                                 "\n"
                                                 "\torvane_step_3(blockId);\n"
                                                 "\n"
                                                 "\t/* Copy output into scicos block */\n"
                                                 "\tmemcpy(Getint8OutPortPtrs(block, 1), &orvane_3_out[blockId].y, "
                                                 "sizeof(orvane_3_out[blockId].y));\n"
                                                 "}\n");
}

void TestSmMicroDAQGenerator::wrappers()
{
    QFETCH(int, instances);
    QFETCH(QByteArray, step);

    SmMicroDAQGenerator generator;
    describe(generator, "3 m.xml\n", instances == 1 ? "20 3\n" : "20 3\n21 3\n");
    const std::unique_ptr<DataModel> m = model({}, {{0, 1, "y"}});
    generator.buildInitWrapper(3, m.get());
    generator.buildStepWrapper(3, m.get());
    QCOMPARE(generator.stepWrappers().value(3).toLatin1(), step);
    QByteArray init = step;
    // The init wrapper must equal the step wrapper apart from the two function names, so it copies
    // ports in both directions as well. The leading tab limits the second replacement to the call.
    init.replace("microdaq_orvane_step_3", "microdaq_orvane_init_3").replace("\torvane_step_3", "\torvane_init_3");
    QCOMPARE(generator.initWrappers().value(3).toLatin1(), init);

    // A later build replaces the text.
    const DataModel none;
    generator.buildStepWrapper(3, &none);
    // The copy of y is the sole memcpy of the first text, so its absence shows the old text was
    // neither kept nor appended to.
    QVERIFY(!generator.stepWrappers().value(3).contains("memcpy"));
}

// Compares the complete block file for three blocks on two machines. Block 10 is machine 1
// instance 0, block 11 is machine 2 instance 0 and block 12 is machine 1 instance 1. Header names
// and wrappers are supplied by hand before the text is requested.
void TestSmMicroDAQGenerator::blockFile()
{
    BlockFileGenerator generator;
    describe(generator, "1 a.xml\n2 b.xml\n", "10 1\n11 2\n12 1\n", {"-output", "ctl"});
    generator.setHeaderFile(1, "orvane_1.h");
    generator.setHeaderFile(2, "orvane_2.h");
    const std::unique_ptr<DataModel> m = model({{2, 1, "x"}}, {});
    for (int machine : {1, 2}) {
        generator.buildInitWrapper(machine, m.get());
        generator.buildStepWrapper(machine, m.get());
    }
    // The -output name ctl does not affect the block file, whose name is fixed; with no -path it
    // is a bare relative name.
    QCOMPARE(generator.blockFilePath(), QStringLiteral("orvane_block.c"));

    // The date line changes from run to run, so it is masked before the exact comparison.
    const QByteArray text = Batch::maskedDate(generator.blockFileText());
    // Machine 1 has two instances and gets arrays of size 2, while machine 2 has one and gets
    // plain structs. This must match the indexing in the wrappers, or the generated C would not
    // compile.
    const QByteArray head = "/* File automatically generated by Orvane\n"
                            " * WARNING: This file SHALL NOT be manually edited.\n"
                            " * \n"
                            " * File: orvane_block.c\n"
                            " * Date: <date>\n"
                            " * Orvane Version: 2.1\n"
                            " */\n"
                            "\n"
                            "#include <string.h>\n"
                            "#include <machine.h>\n"
                            "#include <scicos_block4.h>\n"
                            "#include \"orvane_1.h\"\n"
                            "#include \"orvane_2.h\"\n"
                            "#include \"orvane_1_inout.h\"\n"
                            "#include \"orvane_2_inout.h\"\n"
                            "\n"
                            "struct orvane_1_input orvane_1_in[2];\n"
                            "struct orvane_1_output orvane_1_out[2];\n"
                            "struct orvane_2_input orvane_2_in;\n"
                            "struct orvane_2_output orvane_2_out;\n"
                            "\n";
    // Checked ahead of the full comparison so that a wrong head prints the whole text.
    QVERIFY2(text.startsWith(head), text.constData());
    // All init wrappers come first, then all step wrappers, in machine order with a blank line
    // after each. They precede init() and inout(), which call them without separate prototypes.
    const QByteArray wrappers = generator.initWrappers().value(1).toLatin1() + "\n" +
                                generator.initWrappers().value(2).toLatin1() + "\n" +
                                generator.stepWrappers().value(1).toLatin1() + "\n" +
                                generator.stepWrappers().value(2).toLatin1() + "\n";
    // Each block id selects a machine and an instance: case 12 calls machine 1 with instance 1,
    // whereas case 11 passes no instance because machine 2 has just one. The nipar test guards the
    // read of ipar[0], and unknown ids or flags do nothing.
    const QByteArray tail = "static void init(scicos_block* block)\n"
                            "{\n"
                            "\tif (block->nipar < 1)\n"
                            "\t\treturn;\n"
                            "\tswitch (block->ipar[0])\n"
                            "\t{\n"
                            "\t\tcase 10:\n"
                            "\t\t\tmicrodaq_orvane_init_1(0, block);\n"
                            "\t\t\tbreak;\n"
                            "\t\tcase 11:\n"
                            "\t\t\tmicrodaq_orvane_init_2(block);\n"
                            "\t\t\tbreak;\n"
                            "\t\tcase 12:\n"
                            "\t\t\tmicrodaq_orvane_init_1(1, block);\n"
                            "\t\t\tbreak;\n"
                            "\t\tdefault:\n"
                            "\t\t\tbreak;\n"
                            "\t}\n"
                            "}\n"
                            "static void inout(scicos_block* block)\n"
                            "{\n"
                            "\tif (block->nipar < 1)\n"
                            "\t\treturn;\n"
                            "\tswitch (block->ipar[0])\n"
                            "\t{\n"
                            "\t\tcase 10:\n"
                            "\t\t\tmicrodaq_orvane_step_1(0, block);\n"
                            "\t\t\tbreak;\n"
                            "\t\tcase 11:\n"
                            "\t\t\tmicrodaq_orvane_step_2(block);\n"
                            "\t\t\tbreak;\n"
                            "\t\tcase 12:\n"
                            "\t\t\tmicrodaq_orvane_step_1(1, block);\n"
                            "\t\t\tbreak;\n"
                            "\t\tdefault:\n"
                            "\t\t\tbreak;\n"
                            "\t}\n"
                            "}\n"
                            "void orvane_block(scicos_block* block, int flag)\n"
                            "{\n"
                            "\tswitch(flag)\n"
                            "\t{\n"
                            "\t\tcase 4: /*Initialization*/\n"
                            "\t\t\tinit(block);\n"
                            "\t\t\tbreak;\n"
                            "\t\tcase 1: /*OutputUpdate*/\n"
                            "\t\t\tinout(block);\n"
                            "\t\t\tbreak;\n"
                            "\t\tdefault:\n"
                            "\t\t\tbreak;\n"
                            "\t}\n"
                            "}\n";
    QCOMPARE(text, head + wrappers + tail);
}

// An empty blocks file is accepted, as describe() requires the read to succeed. Both switches then
// hold just the default branch, which keeps the generated functions valid C.
void TestSmMicroDAQGenerator::blockFileWithoutBlocks()
{
    BlockFileGenerator generator;
    describe(generator, "1 a.xml\n", "");
    generator.setHeaderFile(1, "orvane_1.h");
    const QByteArray text = generator.blockFileText();
    QVERIFY(text.contains("static void init(scicos_block* block)\n{\n\tif (block->nipar < 1)\n\t\treturn;\n"
                          "\tswitch (block->ipar[0])\n\t{\n"
                          "\t\tdefault:\n\t\t\tbreak;\n\t}\n}\n"
                          "static void inout(scicos_block* block)\n{\n\tif (block->nipar < 1)\n\t\treturn;\n"
                          "\tswitch (block->ipar[0])\n\t{\n"
                          "\t\tdefault:\n\t\t\tbreak;\n\t}\n}\n"));
}

// A block file that cannot be written stops the run before any machine is
// loaded, in the words of the writer that would meet it.
void TestSmMicroDAQGenerator::unwritableBlockFile()
{
    // A folder standing at the block file's own path makes it impossible to open for writing;
    // mkpath also creates the parent out.
    QVERIFY(QDir().mkpath(QStringLiteral("out/orvane_block.c")));
    SmMicroDAQGenerator generator;
    describe(generator, "1 " + Batch::document("heater.xml").toLatin1() + "\n", "10 1\n", {"-path", "out"});
    QVERIFY(!generator.generate());
    QCOMPARE(generator.errorString(), QStringLiteral("Cannot open the block file out/orvane_block.c (it is a folder, "
                                                     "not a regular file)"));
    // generate() reports through errorString() and leaves the log empty, unlike
    // readDescriptions(), which logs its failure itself.
    QCOMPARE(LogCapture::instance().take(), QStringList());
    // The folder made above is the sole entry in out, so no file of the machine was written before
    // the stop.
    QCOMPARE(Batch::fileNames(dir_->filePath("out")), QStringList{"orvane_block.c"});
}

// A complete run through run(), which parses the arguments and reads the descriptions itself. The
// option -output names the common header ctl.h, while machine files are named by machine number
// and all of them go to the -path folder.
void TestSmMicroDAQGenerator::runWritesHeaderThenBlockFile()
{
    QVERIFY(QDir().mkdir(QStringLiteral("out")));
    const QByteArray machines = "1 " + Batch::document("heater.xml").toLatin1() + "\n2 " +
                                Batch::document("mixer.xml").toLatin1() + "\n";
    QVERIFY(Batch::writeDescriptions(dir_->path(), machines, "10 1\n11 2\n12 2\n"));
    SmMicroDAQGenerator generator;
    generator.setArguments({"Orvane", "-microdaq", "-descr", "machines.txt", "blocks.txt", "-output", "ctl", "-path",
                            "out"});
    QVERIFY(generator.run(false));
    QCOMPARE(Batch::fileNames(dir_->filePath("out")),
             QStringList({"ctl.h", "orvane_1.c", "orvane_1.h", "orvane_1_inout.h", "orvane_1_utils.h", "orvane_2.c",
                          "orvane_2.h", "orvane_2_inout.h", "orvane_2_utils.h", "orvane_block.c"}));
    QCOMPARE(generator.initWrappers().keys(), QList<int>({1, 2}));
    QCOMPARE(generator.stepWrappers().keys(), QList<int>({1, 2}));
    const QByteArray block = read(QStringLiteral("out/orvane_block.c"));
    // Machine 2 serves blocks 11 and 12, so its input is indexed by blockId; machine 1 serves
    // block 10 alone, so the next check expects no index.
    QVERIFY(block.contains("\t\t\torvane_2_in[blockId].gains[k] = ((double*)GetInPortPtrs(block, 3))[k];\n"));
    QVERIFY(block.contains("\torvane_1_in.temp = *((double*)GetInPortPtrs(block, 2));\n"));
}

// Machine 2 names a document that does not exist. Files already written for machine 1 remain,
// machine 3 is not reached, and the common header and block file, which depend on all machines,
// are absent.
void TestSmMicroDAQGenerator::failureLeavesNoHeaderAndNoBlockFile()
{
    const QByteArray machines = "1 " + Batch::document("heater.xml").toLatin1() + "\n2 absent.xml\n3 " +
                                Batch::document("mixer.xml").toLatin1() + "\n";
    QVERIFY(Batch::writeDescriptions(dir_->path(), machines, "10 1\n11 2\n12 3\n"));
    SmMicroDAQGenerator generator;
    generator.setArguments({"Orvane", "-microdaq", "-descr", "machines.txt", "blocks.txt"});
    QVERIFY(!generator.run(false));
    QVERIFY(QFile::exists(dir_->filePath("orvane_1.c")));
    QVERIFY(!QFile::exists(dir_->filePath("orvane_3.c")));
    // No -output is given in this run, so the common header is looked for as orv.h.
    QVERIFY(!QFile::exists(dir_->filePath("orv.h")));
    QVERIFY(!QFile::exists(dir_->filePath("orvane_block.c")));
}

// Uses an edited copy of mixer.xml that lists one external C file for generation but not for
// simulation, and expects a make fragment for it rather than a .pri file.
void TestSmMicroDAQGenerator::externalFilesGetMakeFragment()
{
    QVERIFY(writeFile(dir_->filePath("helper.c"), "int helper(void) { return 1; }\n"));
    QFile mixer(Batch::document(QStringLiteral("mixer.xml")));
    QVERIFY(mixer.open(QIODevice::ReadOnly));
    QByteArray document = mixer.readAll();
    // Works only while the document holds the exact text <SourceFiles/>: replace() leaves the
    // bytes unchanged when nothing matches, and the machine would then list no external file.
    document.replace("<SourceFiles/>", "<SourceFiles>\n   <Attribute file=\"" + dir_->filePath("helper.c").toLatin1() +
                                           "\" onSimulation=\"0\" onGeneration=\"1\"/>\n  </SourceFiles>");
    QVERIFY(writeFile(dir_->filePath("mixer.xml"), document));
    QVERIFY(Batch::writeDescriptions(dir_->path(), "1 mixer.xml\n", "10 1\n"));
    SmMicroDAQGenerator generator;
    generator.setArguments({"Orvane", "-microdaq", "-descr", "machines.txt", "blocks.txt"});
    QVERIFY(generator.run(false));
    QVERIFY(read(QStringLiteral("orvane-ext-files/orvane-ext-files.mk")).contains("MODULES += "));
    QVERIFY(!QFile::exists(dir_->filePath("orvane-ext-files/orvane-ext-files.pri")));
}

// The .moc include must stay below the class: Q_OBJECT in a .cpp file needs its meta-object code
// compiled in the same unit, where the class is already defined.
ORV_TEST_MAIN(TestSmMicroDAQGenerator)
#include "tst_smmicrodaqgenerator.moc"
