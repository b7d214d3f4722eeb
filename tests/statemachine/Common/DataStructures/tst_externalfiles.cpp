/*
 * Checks a list of external header and source files in three respects: how the stored path is
 * rebuilt for a new document place, how files that do not exist are reported, and how file names
 * are derived from paths. The absolute path is the fixed point from which the relative one is
 * worked out. Path tests work on text alone, while the test of check() creates real files in a
 * temporary folder and removes the reasons for failure step by step.
 */
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/OrvErrorList.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Empties the list as it reads, since takeFirst() removes what it returns; the loop ends because
// of that. After the call the list has no errors left.
QStringList takeMessages(OrvErrorList &errors)
{
    QStringList texts;
    while (errors.hasErrors())
        texts << QString::fromStdString(errors.takeFirst().message);
    return texts;
}

// Uses the absolute path for the relative field as well, because the tests calling this never look
// at the relative one.
ExternalFile entry(const QString &absolutePath, bool onSimulation = true, bool onGeneration = true)
{
    return ExternalFile{absolutePath, absolutePath, onSimulation, onGeneration};
}

// The folders come first because opening a file for writing does not create them. Returns false if
// either step fails, and empties a file that already exists.
bool touch(const QString &path)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly);
}

} // namespace

class TestExternalFiles : public QObject
{
    Q_OBJECT
private slots:
    void relativePath_data();
    void relativePath();
    void rebasesOnTheNewDocumentFolder();
    void emptyDocumentPathChangesNothing();
    void checkReportsMissingFiles();
    void emptyListPasses();
    void fileNames_data();
    void fileNames();

private:
    // Shared by two tests, which keep apart by using different paths under it. The folder and its
    // contents are deleted with the test object.
    QTemporaryDir dir_;
};

void TestExternalFiles::relativePath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("under the folder") << "/home/user/models" << "/home/user/models/inc/io.h" << "inc/io.h";
    QTest::newRow("directly in the folder") << "/home/user/models" << "/home/user/models/io.h" << "io.h";
    QTest::newRow("outside stays absolute") << "/home/user/models" << "/usr/include/io.h" << "/usr/include/io.h";
    // The folder's text is also the start of "/home/user/models2", so the path counts as related
    // and gets a "../" form. A path that does not start with the folder's text, like
    // "/usr/include/io.h", stays absolute.
    QTest::newRow("prefix is compared as text") << "/home/user/models" << "/home/user/models2/a.h" << "../models2/a.h";
    QTest::newRow("case matters") << "/home/user/models" << "/home/user/Models/a.h" << "/home/user/Models/a.h";
}

void TestExternalFiles::relativePath()
{
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(ExternalFiles::relativePath(QDir(folder), path), expected);
}

void TestExternalFiles::rebasesOnTheNewDocumentFolder()
{
    QVERIFY(dir_.isValid());
    const QString root = dir_.path();
    ExternalFiles files;
    // The old relative path does not fit the absolute one on purpose: the result "inc/io.h" can
    // then only come from the absolute path. None of these files is created, so rebasing must not
    // depend on their existence.
    files.headerFiles.push_back(ExternalFile{"old/io.h", root + "/doc/inc/io.h", true, false});
    files.headerFiles.push_back(ExternalFile{"lib.h", root + "/lib/lib.h", false, true});
    files.sourceFiles.push_back(ExternalFile{"../ctrl.c", root + "/doc/ctrl.c", false, false});

    // Takes the path of the document, not of its folder: for doc/machine.xml the files are related
    // to doc.
    files.makeRelativeTo(root + "/doc/machine.xml");

    QCOMPARE(files.headerFiles[0].relativePath, QStringLiteral("inc/io.h"));
    QCOMPARE(files.headerFiles[1].relativePath, root + "/lib/lib.h");
    QCOMPARE(files.sourceFiles[0].relativePath, QStringLiteral("ctrl.c"));
    // Only the stored form changes.
    QCOMPARE(files.headerFiles[0].absolutePath, root + "/doc/inc/io.h");
    QVERIFY(files.headerFiles[0].onSimulation && !files.headerFiles[0].onGeneration);
    QVERIFY(!files.headerFiles[1].onSimulation && files.headerFiles[1].onGeneration);

    // A relative document path is taken from the working folder.
    QVERIFY(QDir::setCurrent(root));
    // Resolves to the lib folder under root, which swaps the two headers' roles: lib.h becomes
    // relative, and inc/io.h, now outside, goes back to its absolute path.
    files.makeRelativeTo(QStringLiteral("lib/copy.xml"));
    QCOMPARE(files.headerFiles[0].relativePath, root + "/doc/inc/io.h");
    QCOMPARE(files.headerFiles[1].relativePath, QStringLiteral("lib.h"));
}

void TestExternalFiles::emptyDocumentPathChangesNothing()
{
    ExternalFiles files;
    files.headerFiles.push_back(ExternalFile{"inc/io.h", "/home/user/models/inc/io.h", true, true});
    // An empty path must not be read as the working folder; that would turn the stored path into
    // an absolute one wherever the file lies outside that folder.
    files.makeRelativeTo(QString());
    QCOMPARE(files.headerFiles[0].relativePath, QStringLiteral("inc/io.h"));
}

void TestExternalFiles::checkReportsMissingFiles()
{
    QVERIFY(dir_.isValid());
    const QString root = dir_.path() + "/check";
    ExternalFiles files;
    // The missing header has both of its flags off and is still reported, so check() looks at
    // files whether or not they are used.
    files.headerFiles = {entry(root + "/missing.h", false, false), entry(root + "/present.h")};
    files.sourceFiles = {entry(root + "/present.c"), entry(root + "/missing.c")};
    QVERIFY(touch(root + "/present.h"));
    QVERIFY(touch(root + "/present.c"));
    // An error left from earlier must not show up among the results, so check() has to start from
    // an empty list.
    files.errors->add(OrvError("stale"));

    // The second round shows that a repeated check reports the same two files again. The numbers
    // in the messages count from 0 within their own list: the missing header is 0, the missing
    // source is 1.
    for (int run = 0; run < 2; ++run) {
        QVERIFY(!files.check());
        QCOMPARE(takeMessages(*files.errors), QStringList({"External header file 0 (" + root + "/missing.h) does not exist",
                                                          "External source file 1 (" + root + "/missing.c) does not exist"}));
    }

    QVERIFY(touch(root + "/missing.h"));
    QVERIFY(touch(root + "/missing.c"));
    QVERIFY(files.check());
    QVERIFY(!files.errors->hasErrors());
}

void TestExternalFiles::emptyListPasses()
{
    ExternalFiles files;
    QVERIFY(files.check());
    QVERIFY(!files.errors->hasErrors());
    files.makeRelativeTo(QStringLiteral("/home/user/models/m.xml"));
    QVERIFY(files.headerFiles.empty() && files.sourceFiles.empty());
}

void TestExternalFiles::fileNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cppName");

    QTest::newRow("C source") << "/lib/src/ctrl.c" << "ctrl.c" << "ctrl.cpp";
    QTest::newRow("C++ source") << "/lib/src/ctrl.cpp" << "ctrl.cpp" << "ctrl.cpp";
    // Only a lower-case ".c" ending is replaced by ".cpp"; "CTRL.C" keeps its name.
    QTest::newRow("upper-case suffix") << "/lib/src/CTRL.C" << "CTRL.C" << "CTRL.C";
    QTest::newRow("header") << "/lib/inc/io.h" << "io.h" << "io.h";
}

void TestExternalFiles::fileNames()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, cppName);

    ExternalFiles files;
    // The same path goes into both lists, so one row covers the header name, the source name and
    // the C++ name.
    files.headerFiles.push_back(entry(path));
    files.sourceFiles.push_back(entry(path));
    QCOMPARE(files.headerFileName(0), name);
    QCOMPARE(files.sourceFileName(0), name);
    QCOMPARE(files.cppSourceFileName(0), cppName);
}

ORV_TEST_MAIN(TestExternalFiles)
#include "tst_externalfiles.moc"
