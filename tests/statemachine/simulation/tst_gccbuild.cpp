/*
 * Compiles small sources with the real g++ and runs the result inside the test process. The
 * builder writes a library, QLibrary loads it, and the functions resolved from it tell which
 * source and which definitions went into it. Building twice at the same path works only if the
 * first library is unloaded before the second is loaded.
 */
#include "simulation/EngineBuilder.h"

#include "Common/ApplicationSettings.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QLibrary>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// One function whose answer changes from one version to the next, and one
// that shows which C type the build gave REAL (the asynchronous build
// defines no data types).
QByteArray source(int version)
{
    return "extern \"C\" int engine_version(void) { return " + QByteArray::number(version) +
           "; }\n"
           "#ifdef REAL\n"
           "extern \"C\" int real_size(void) { return (int)sizeof(REAL); }\n"
           "#else\n"
           "extern \"C\" int real_size(void) { return 0; }\n"
           "#endif\n";
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

using IntFunction = int (*)();

} // namespace

class TestGccBuild : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void builtLibraryLoadsAndReloadsAfterRebuild();
    void compileErrorIsReported();
};

void TestGccBuild::initTestCase()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->initialise(ApplicationSettings::OrganisationName, ApplicationSettings::ApplicationName);
    settings->setCompilerType(QStringLiteral("GCC"));
    settings->setCompilerPath(QString()); // the g++ found on PATH
}

void TestGccBuild::builtLibraryLoadsAndReloadsAfterRebuild()
{
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("engine.cpp"));
    QVERIFY(writeFile(file, source(1)));
    EngineBuilder builder;
    builder.setLibrary(QStringLiteral("engine_1"), work.path());
    builder.sourceFiles() << file;
    const QString libraryPath = builder.libraryFile(true);
    QCOMPARE(libraryPath, work.path() + QStringLiteral("/engine_1.so"));

    // No debug, but simulation types: REAL becomes double, so real_size() has to return
    // sizeof(double).
    const EngineBuilder::Result first = builder.buildAndWait(false, true);
    QVERIFY2(first.status == 0, qPrintable(first.message + first.errorOutput));
    {
        QLibrary library(libraryPath);
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        const auto version = reinterpret_cast<IntFunction>(library.resolve("engine_version"));
        const auto realSize = reinterpret_cast<IntFunction>(library.resolve("real_size"));
        QVERIFY(version && realSize);
        QCOMPARE(version(), 1);
        QCOMPARE(realSize(), int(sizeof(double)));
        // Must succeed before the rebuild. While the old library stays mapped, the loader may hand
        // it out again for the same path, and version() would still return 1.
        QVERIFY(library.unload());
    }

    // Other code at the same path, built the other way.
    QVERIFY(writeFile(file, source(2)));
    QSignalSpy spy(&builder, &EngineBuilder::result);
    QVERIFY2(builder.build(true), qPrintable(builder.errorString()));
    // A real compiler can need longer than the default wait of five seconds.
    QVERIFY(spy.wait(60000));
    const auto second = spy.at(0).at(0).value<EngineBuilder::Result>();
    QVERIFY2(second.status == 0, qPrintable(second.message + second.errorOutput));
    QLibrary library(libraryPath);
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    const auto version = reinterpret_cast<IntFunction>(library.resolve("engine_version"));
    const auto realSize = reinterpret_cast<IntFunction>(library.resolve("real_size"));
    QVERIFY(version && realSize);
    // The 2 proves that the new file was loaded. The 0 below comes from the #else branch, as
    // build() leaves REAL undefined.
    QCOMPARE(version(), 2);
    QCOMPARE(realSize(), 0);
    QVERIFY(library.unload());

    // The source goes as well, since it lies in the working folder, although it was added by its
    // absolute path.
    builder.clean();
    QVERIFY(!QFile::exists(libraryPath));
    QVERIFY(!QFile::exists(file));
}

void TestGccBuild::compileErrorIsReported()
{
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("broken.c"));
    // The missing semicolon after return makes this a syntax error in C.
    QVERIFY(writeFile(file, "int broken(void) { return }\n"));
    EngineBuilder builder;
    builder.setLibrary(QStringLiteral("broken"), work.path());
    builder.sourceFiles() << file;
    const EngineBuilder::Result res = builder.buildAndWait(false, false);
    // Status 1 says that the compiler ran and refused the source; its own text, with the file
    // name, is in errorOutput. No library may be left behind.
    QCOMPARE(res.status, 1);
    QVERIFY2(res.errorOutput.contains(QStringLiteral("broken.c")), qPrintable(res.errorOutput));
    QVERIFY(!QFile::exists(builder.libraryFile(true)));
}

ORV_TEST_MAIN(TestGccBuild)
#include "tst_gccbuild.moc"
