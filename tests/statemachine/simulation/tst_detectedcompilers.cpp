/*
 * Checks how compilers are detected through a probe and what is derived from the result:
 * executable paths, command lines and the environment for the compiler process. Two file helpers,
 * for source suffixes and for time stamps, are tested here as well. Most tests take the fully
 * equipped fake from machine(), change single entries and only then pass it to detect(), which
 * takes the probe over. The Windows paths are plain strings held by the fake, so the tests run
 * without those folders. Only the system probe test needs a real g++ on PATH.
 */
#include "simulation/CompilerFiles.h"
#include "simulation/CompilerType.h"
#include "simulation/DetectedCompilers.h"

#include "FakeCompilerProbe.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

using OrvTest::FakeCompilerProbe;

namespace {

// Some of these folders end with a backslash and some do not. Both forms have to give paths
// without a doubled or missing separator, so keep the mixture.
const QString vs10 = QStringLiteral("D:\\VS10\\");
const QString vs14 = QStringLiteral("C:\\Program Files\\VS14");
const QString sdk = QStringLiteral("C:\\SDK\\v7.1\\");
const QString kits = QStringLiteral("C:\\Kits\\10");

void addVisualStudio(FakeCompilerProbe *probe, const QString &product)
{
    // "D:\VS10\" stays as it is, while "C:\Program Files\VS14" gets a backslash, so the entries
    // below have exactly one separator.
    QString base = product.endsWith(QLatin1Char('\\')) ? product : product + QLatin1Char('\\');
    probe->addPath(base + QStringLiteral("VC\\bin\\cl.exe"));
    // cl.exe is enough for detection. These folders serve configureEnvironment(), which fails, for
    // example, when Common7\IDE is absent.
    probe->addPath(base + QStringLiteral("VC\\VCPackages"));
    probe->addPath(base + QStringLiteral("VC\\INCLUDE"));
    probe->addPath(base + QStringLiteral("VC\\LIB"));
    probe->addPath(base + QStringLiteral("Common7\\IDE"));
}

// VC2010 from the registry, VC2015 with a Windows 10 Kit, MinGW on C: and E:
// (D: has an empty MinGw\bin), g++ on PATH, the Windows SDK.
FakeCompilerProbe *machine()
{
    auto *probe = new FakeCompilerProbe;
    probe->registry.insert(QStringLiteral("VisualStudio/10.0/Setup/VS/ProductDir"), vs10);
    probe->registry.insert(QStringLiteral("VisualStudio/14.0/Setup/VS/ProductDir"), vs14);
    probe->registry.insert(QStringLiteral("Microsoft SDKs/Windows/CurrentInstallFolder"), sdk);
    probe->registry.insert(QStringLiteral("Windows Kits/Installed Roots/KitsRoot10"), kits);
    addVisualStudio(probe, vs10);
    addVisualStudio(probe, vs14);
    probe->addPath(sdk + QStringLiteral("INCLUDE"));
    probe->addPath(sdk + QStringLiteral("LIB"));
    // This kit has INCLUDE but no LIB. Only 10.0.10240.0 has both, so it is the one complete kit,
    // and removing its LIB folder leaves none.
    probe->addPath(kits + QStringLiteral("\\INCLUDE\\10.0.10150.0\\UCRT"));
    probe->addPath(kits + QStringLiteral("\\INCLUDE\\10.0.10240.0\\UCRT"));
    probe->addPath(kits + QStringLiteral("\\LIB\\10.0.10240.0\\UCRT"));
    probe->folders.insert(kits + QStringLiteral("\\INCLUDE"),
                          {QStringLiteral("10.0.10240.0"), QStringLiteral("10.0.10150.0")});
    probe->drives = QStringList{QStringLiteral("C:/"), QStringLiteral("D:/"), QStringLiteral("E:/")};
    probe->addPath(QStringLiteral("C:\\MinGw\\bin\\g++.exe"));
    // The folder exists but has no g++.exe, so D: must not count as a MinGW installation.
    probe->addPath(QStringLiteral("D:\\MinGw\\bin"));
    probe->addPath(QStringLiteral("E:\\MinGw\\bin\\g++.exe"));
    probe->onPath.insert(QStringLiteral("g++"), QStringLiteral("/usr/bin/g++"));
    // Environments are built from these values and not from those of the test process, which keeps
    // the expected strings fixed.
    probe->environment.insert(QStringLiteral("PATH"), QStringLiteral("C:\\Windows"));
    probe->environment.insert(QStringLiteral("HOME"), QStringLiteral("C:\\Users\\me"));
    return probe;
}

// The shared pointer takes ownership, so a probe may be passed in only once and has to be changed
// before the call.
DetectedCompilers detect(FakeCompilerProbe *probe)
{
    return DetectedCompilers(QSharedPointer<const CompilerProbe>(probe));
}

} // namespace

// Kinds appear here as plain numbers: 2 is VC2010, 4 is VC2013, 5 is VC2015, 6 is MinGW and 7 is
// GCC.
class TestDetectedCompilers : public QObject
{
    Q_OBJECT
private slots:
    void detectsEveryKindOfTheMachine();
    void nothingOnAnEmptyMachine();
    void visualStudioValueWithoutCompilerHidesExpress();
    void expressValueUsedWhenVisualStudioIsMissing();
    void systemProbeFindsGccOnPath();
    void arguments_data();
    void arguments();
    void unknownKindEmptiesTheArguments();
    void gccKeepsTheEnvironment();
    void minGwPath_data();
    void minGwPath();
    void minGwNotDetectedFails();
    void visualCppEnvironment();
    void visualCpp2015UsesFirstCompleteKit();
    void visualCppEnvironmentFailures_data();
    void visualCppEnvironmentFailures();
    void sourceFiles_data();
    void sourceFiles();
    void upToDate();
};

void TestDetectedCompilers::detectsEveryKindOfTheMachine()
{
    const DetectedCompilers compilers = detect(machine());
    QCOMPARE(compilers.detectedTypes(), QVector<int>({2, 5, 6, 7}));
    // Executable paths come back with forward slashes, although the probe holds them with
    // backslashes.
    QCOMPARE(compilers.executablePath(2), QStringLiteral("D:/VS10/VC/bin/cl.exe"));
    QCOMPARE(compilers.executablePath(5), QStringLiteral("C:/Program Files/VS14/VC/bin/cl.exe"));
    // C: has a g++.exe as well, so among several drives the last one that has it wins.
    QCOMPARE(compilers.executablePath(6), QStringLiteral("E:/MinGw/bin/g++.exe"));
    QCOMPARE(compilers.executablePath(7), QStringLiteral("/usr/bin/g++"));
    // 1 is a valid kind that this machine lacks, the others are not kinds at all. All four give an
    // empty string that is not null.
    for (int type : {0, 1, 8, 9})
        QVERIFY(compilers.executablePath(type).isEmpty() && !compilers.executablePath(type).isNull());
    QCOMPARE(compilerTypeName(7), QStringLiteral("GCC")); // construction fills the names
}

void TestDetectedCompilers::nothingOnAnEmptyMachine()
{
    const DetectedCompilers compilers(OrvTest::emptyMachine());
    QVERIFY(compilers.detectedTypes().isEmpty());
}

void TestDetectedCompilers::visualStudioValueWithoutCompilerHidesExpress()
{
    FakeCompilerProbe *probe = machine();
    // Replaces the working VC2010 folder by one without cl.exe. The Express value below points to
    // the working folder, yet kind 2 stays undetected: a Visual Studio value that is present keeps
    // Express from being used, even if it leads nowhere.
    probe->registry.insert(QStringLiteral("VisualStudio/10.0/Setup/VS/ProductDir"), QStringLiteral("F:\\Empty"));
    probe->addPath(QStringLiteral("F:\\Empty\\VC"));
    probe->registry.insert(QStringLiteral("VCExpress/10.0/Setup/VS/ProductDir"), vs10);
    QVERIFY(!detect(probe).detectedTypes().contains(2));
}

void TestDetectedCompilers::expressValueUsedWhenVisualStudioIsMissing()
{
    FakeCompilerProbe *probe = machine();
    // An empty value counts as missing, so here the Express value is used.
    probe->registry.insert(QStringLiteral("VisualStudio/12.0/Setup/VS/ProductDir"), QString());
    probe->registry.insert(QStringLiteral("VCExpress/12.0/Setup/VS/ProductDir"), QStringLiteral("G:\\Express12"));
    addVisualStudio(probe, QStringLiteral("G:\\Express12"));
    const DetectedCompilers compilers = detect(probe);
    QCOMPARE(compilers.executablePath(4), QStringLiteral("G:/Express12/VC/bin/cl.exe"));
    QProcessEnvironment environment;
    QVERIFY(compilers.configureEnvironment(environment, 4));
    QCOMPARE(environment.value(QStringLiteral("VSINSTALLDIR")), QStringLiteral("G:\\Express12"));
}

void TestDetectedCompilers::systemProbeFindsGccOnPath()
{
    // The default constructor looks at the real system instead of a fake.
    const DetectedCompilers compilers;
    const QString gxx = QStandardPaths::findExecutable(QStringLiteral("g++"));
    QVERIFY2(!gxx.isEmpty(), "the tests need g++ on PATH");
    QCOMPARE(compilers.detectedTypes(), QVector<int>({7}));
    QCOMPARE(compilers.executablePath(7), gxx);
}

void TestDetectedCompilers::arguments_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QStringList>("expected");
    // What is left of the five files passed in arguments(), in their original order.
    const QStringList sources{QStringLiteral("/gen/pump.cpp"), QStringLiteral("/gen/data.c")};
    const QStringList link{"-Wl,--no-undefined", "-shared", "-o", "/gen/pump_3.so",
                           "-Xlinker", "-Map=/gen/pump_3.so.map"};
    // The order is sources, compiler options, linker options. Debug only swaps -O2 for -g, and
    // -fPIC and -fno-gnu-unique are for GCC and not for MinGW.
    QTest::newRow("GCC release") << 7 << false
                                 << sources + QStringList{"-O2", "-Wall", "-fPIC", "-fno-gnu-unique"} + link;
    QTest::newRow("GCC debug") << 7 << true << sources + QStringList{"-g", "-Wall", "-fPIC", "-fno-gnu-unique"} + link;
    QTest::newRow("MinGW release") << 6 << false << sources + QStringList{"-O2", "-Wall"} + link;
    QTest::newRow("MinGW debug") << 6 << true << sources + QStringList{"-g", "-Wall"} + link;
    // /link has to come before /DLL and /out, because cl.exe hands everything after it to the
    // linker.
    QTest::newRow("VC2008 release") << 1 << false
                                    << sources + QStringList{"/Ox", "/EHsc", "/link", "/DLL", "/out:/gen/pump_3.so"};
    QTest::newRow("VC2015 debug") << 5 << true
                                  << sources + QStringList{"/Zi", "/EHsc", "/link", "/DLL", "/out:/gen/pump_3.so"};
}

void TestDetectedCompilers::arguments()
{
    QFETCH(int, type);
    QFETCH(bool, debug);
    QFETCH(QStringList, expected);
    // An empty machine will do: the arguments depend on the kind passed in, not on what was
    // detected.
    const DetectedCompilers compilers(OrvTest::emptyMachine());
    // The header, the text file and Model.CPP must be dropped, the last because suffixes are
    // matched in lower case only.
    const QStringList sources{"/gen/pump.cpp", "/gen/pump.h", "/gen/data.c", "/gen/notes.txt", "/gen/Model.CPP"};
    QStringList args{QStringLiteral("-DREAL=float")};
    compilers.compilerArguments(type, sources, QStringLiteral("/gen/pump_3.so"), debug, args);
    // The caller's own argument stays in front and the new ones are appended.
    QCOMPARE(args, QStringList{QStringLiteral("-DREAL=float")} + expected);
}

void TestDetectedCompilers::unknownKindEmptiesTheArguments()
{
    const DetectedCompilers compilers(OrvTest::emptyMachine());
    for (int type : {0, 8}) {
        QStringList args{QStringLiteral("-DINT8=int8_t")};
        compilers.compilerArguments(type, {QStringLiteral("/gen/a.c")}, QStringLiteral("/gen/a.so"), false, args);
        // Even the argument the caller had put in is removed, so an unknown kind leaves no
        // half-built command line.
        QVERIFY(args.isEmpty());
    }
}

void TestDetectedCompilers::gccKeepsTheEnvironment()
{
    const DetectedCompilers compilers = detect(machine());
    QProcessEnvironment environment;
    QVERIFY(compilers.configureEnvironment(environment, 7));
    // Nothing is copied from the probe for GCC, unlike for MinGW and Visual C++, whose
    // environments also receive HOME.
    QVERIFY(environment.isEmpty());
    environment.insert(QStringLiteral("X"), QStringLiteral("1"));
    // An unknown kind is no failure here: the call succeeds and leaves the variables alone.
    QVERIFY(compilers.configureEnvironment(environment, 8));
    QCOMPARE(environment.keys(), QStringList{QStringLiteral("X")});
}

void TestDetectedCompilers::minGwPath_data()
{
    QTest::addColumn<QString>("systemPath");
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "C:\\Windows" << "C:\\Windows;E:\\MinGw\\bin\\";
    // The separator is added only where one is needed: a trailing semicolon is not doubled, and an
    // empty PATH gets none in front.
    QTest::newRow("ends with ;") << "C:\\Windows;" << "C:\\Windows;E:\\MinGw\\bin\\";
    QTest::newRow("empty") << "" << "E:\\MinGw\\bin\\";
}

void TestDetectedCompilers::minGwPath()
{
    QFETCH(QString, systemPath);
    QFETCH(QString, path);
    FakeCompilerProbe *probe = machine();
    probe->environment.insert(QStringLiteral("PATH"), systemPath);
    QProcessEnvironment environment;
    QVERIFY(detect(probe).configureEnvironment(environment, 6));
    QCOMPARE(environment.value(QStringLiteral("PATH")), path);
    QCOMPARE(environment.value(QStringLiteral("HOME")), QStringLiteral("C:\\Users\\me"));
}

void TestDetectedCompilers::minGwNotDetectedFails()
{
    FakeCompilerProbe *probe = machine();
    // Without drives there is nowhere to look for MinGW, so the kind is not detected and the call
    // has to fail.
    probe->drives.clear();
    QProcessEnvironment environment;
    QVERIFY(!detect(probe).configureEnvironment(environment, 6));
}

void TestDetectedCompilers::visualCppEnvironment()
{
    QProcessEnvironment environment;
    QVERIFY(detect(machine()).configureEnvironment(environment, 2));
    // VSINSTALLDIR and WindowsSdkDir keep the registry value unchanged, with its trailing
    // backslash, while VCINSTALLDIR is joined from it with a single one.
    QCOMPARE(environment.value("VSINSTALLDIR"), vs10);
    QCOMPARE(environment.value("WindowsSdkDir"), sdk);
    QCOMPARE(environment.value("VCINSTALLDIR"), QStringLiteral("D:\\VS10\\VC"));
    // The compiler folders are appended to the system PATH, so its own entries are searched first.
    QCOMPARE(environment.value("PATH"),
             QStringLiteral("C:\\Windows;D:\\VS10\\Common7\\IDE;D:\\VS10\\VC\\bin;D:\\VS10\\VC\\VCPackages"));
    // In INCLUDE and LIB the SDK folder comes before that of the compiler.
    QCOMPARE(environment.value("INCLUDE"), QStringLiteral("C:\\SDK\\v7.1\\INCLUDE;D:\\VS10\\VC\\INCLUDE"));
    QCOMPARE(environment.value("LIB"), QStringLiteral("C:\\SDK\\v7.1\\LIB;D:\\VS10\\VC\\LIB"));
    QCOMPARE(environment.value("HOME"), QStringLiteral("C:\\Users\\me"));
}

void TestDetectedCompilers::visualCpp2015UsesFirstCompleteKit()
{
    QProcessEnvironment environment;
    QVERIFY(detect(machine()).configureEnvironment(environment, 5));
    QCOMPARE(environment.value("VSINSTALLDIR"), vs14);
    QCOMPARE(environment.value("VCINSTALLDIR"), QStringLiteral("C:\\Program Files\\VS14\\VC"));
    // VC2015 also needs the UCRT folders of the Windows Kit, which come last. The version is
    // 10.0.10240.0 because the other kit lacks LIB.
    QCOMPARE(environment.value("INCLUDE"), QStringLiteral("C:\\SDK\\v7.1\\INCLUDE;C:\\Program Files\\VS14\\VC\\INCLUDE;"
                                                          "C:\\Kits\\10\\INCLUDE\\10.0.10240.0\\UCRT"));
    // X86 is appended to the kit's UCRT folder. The machine has no entry for X86 itself, so its
    // absence does not fail the call.
    QCOMPARE(environment.value("LIB"), QStringLiteral("C:\\SDK\\v7.1\\LIB;C:\\Program Files\\VS14\\VC\\LIB;"
                                                      "C:\\Kits\\10\\LIB\\10.0.10240.0\\UCRT\\X86"));
}

void TestDetectedCompilers::visualCppEnvironmentFailures_data()
{
    QTest::addColumn<QString>("removedPath");
    QTest::addColumn<QString>("removedValue");
    QTest::addColumn<bool>("vc2010");
    QTest::addColumn<bool>("vc2015");
    QTest::newRow("complete") << "" << "" << true << true;
    // The folder belongs to VC2010 alone, so VC2015 still works.
    QTest::newRow("no IDE folder") << "D:\\VS10\\Common7\\IDE" << "" << false << true;
    // Both kinds need the SDK, whereas the kit in the next two rows matters to VC2015 only.
    QTest::newRow("no SDK value") << "" << "Microsoft SDKs/Windows/CurrentInstallFolder" << false << false;
    QTest::newRow("no kit value") << "" << "Windows Kits/Installed Roots/KitsRoot10" << true << false;
    QTest::newRow("no complete kit") << "C:\\Kits\\10\\LIB\\10.0.10240.0\\UCRT" << "" << true << false;
}

void TestDetectedCompilers::visualCppEnvironmentFailures()
{
    QFETCH(QString, removedPath);
    QFETCH(QString, removedValue);
    QFETCH(bool, vc2010);
    QFETCH(bool, vc2015);
    FakeCompilerProbe *probe = machine();
    // Both removals have to happen before detect(), which hands the probe over as const.
    probe->paths.remove(removedPath);
    probe->registry.remove(removedValue);
    const DetectedCompilers compilers = detect(probe);
    QProcessEnvironment environment;
    QCOMPARE(compilers.configureEnvironment(environment, 2), vc2010);
    QCOMPARE(compilers.configureEnvironment(environment, 5), vc2015);
    // The machine has no registry value for VC2013, and configuring a kind that was not detected
    // fails.
    QVERIFY(!compilers.configureEnvironment(environment, 4)); // not detected
}

void TestDetectedCompilers::sourceFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("source");
    QTest::newRow("cpp") << "/gen/pump.cpp" << true;
    QTest::newRow("cxx") << "pump.cxx" << true;
    QTest::newRow("cc") << "pump.cc" << true;
    QTest::newRow("c") << "/gen/data.c" << true;
    QTest::newRow("header") << "/gen/pump.h" << false;
    QTest::newRow("text") << "notes.txt" << false;
    QTest::newRow("upper case CPP") << "Model.CPP" << false;
    QTest::newRow("upper case C") << "Model.C" << false;
    // Only the end of the path counts, so ".c" in a folder name does not make a source file.
    QTest::newRow("folder named .c") << "/gen.c/readme" << false;
}

void TestDetectedCompilers::sourceFiles()
{
    QFETCH(QString, path);
    QFETCH(bool, source);
    QCOMPARE(isSourceFile(path), source);
}

void TestDetectedCompilers::upToDate()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first"));
    const QString second = dir.filePath(QStringLiteral("second"));
    // Neither file exists yet, and a missing file is not up to date.
    QVERIFY(!isUpToDate(first, second));
    for (const QString &path : {first, second}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Taken once and given to both files, so the comparison below is for equal times, which count
    // as up to date.
    const QDateTime time = QDateTime::currentDateTime();
    for (const QString &path : {first, second}) {
        QFile file(path);
        // setFileTime() works only on an open file.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    QVERIFY(isUpToDate(first, second));
    // It is enough that one of the two files is missing, whichever argument it is.
    QVERIFY(!isUpToDate(first, dir.filePath(QStringLiteral("missing"))));
    QVERIFY(!isUpToDate(dir.filePath(QStringLiteral("missing")), second));
}

ORV_TEST_MAIN(TestDetectedCompilers)
#include "tst_detectedcompilers.moc"
