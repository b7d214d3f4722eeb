/*
 * Drives the external files dialog through its widgets and compares the header and source lists it
 * gives back with what went in. Folders supplies a temporary tree of real files, entry() builds
 * the entries a dialog is opened on, and addFile() plays the user's choice of a file through
 * ScriptedPrompts. The tests cover loaded entries, added files with their shown paths, refused
 * suffixes, repeated and cancelled choices, and removal. Each test makes its own dialog and
 * folders, so none depends on what another left behind.
 */
#include "app/dialogs/ExternalFilesDlg.h"
#include "ui_ExternalFilesDlg.h"

#include "Common/DataStructures/ExternalFiles.h"

#include "DialogTestSupport.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using DialogTest::ScriptedPrompts;

namespace {

// A document folder with files in it and below it, and a folder beside it.
class Folders
{
public:
    // The folders have to exist first, because opening a QFile for writing creates the file but
    // not its parent folders. The files stay empty; only their names and places matter to the
    // tests.
    Folders()
    {
        QDir root(dir_.path());
        root.mkpath(QStringLiteral("model/inc"));
        root.mkpath(QStringLiteral("lib"));
        for (const char *name : {"model/ctrl.c", "model/inc/io.h", "lib/util.h", "lib/util.c", "lib/NOTE.H",
                                 "lib/readme.txt"}) {
            QFile file(root.filePath(QString::fromLatin1(name)));
            file.open(QIODevice::WriteOnly);
        }
    }
    // The result is an absolute path inside the temporary folder, whether or not anything exists
    // there.
    QString path(const char *relative) const { return QDir(dir_.path()).filePath(QString::fromLatin1(relative)); }
    // Only a path: no such file is created. Its folder, model, is what the tests expect shown
    // paths to be relative to.
    QString document() const { return path("model/pump.orv"); }

private:
    // Deletes the whole tree when the object goes, so a Folders has to live as long as its paths
    // are used as real files.
    QTemporaryDir dir_;
};

ExternalFile entry(const QString &relative, const QString &absolute, bool simulation, bool generation)
{
    ExternalFile file;
    file.relativePath = relative;
    file.absolutePath = absolute;
    file.onSimulation = simulation;
    file.onGeneration = generation;
    return file;
}

// Compares by position and in all four fields, so the same entries in another order count as
// different.
bool sameFiles(const std::vector<ExternalFile> &a, const std::vector<ExternalFile> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].relativePath != b[i].relativePath || a[i].absolutePath != b[i].absolutePath
            || a[i].onSimulation != b[i].onSimulation || a[i].onGeneration != b[i].onGeneration)
            return false;
    }
    return true;
}

// The name is queued before the click because the scripted answer has to be ready when the click
// asks for a file. A click without a queued name stands for a cancelled choice.
void addFile(ExternalFilesDlg &dialog, ScriptedPrompts &prompts, const QString &name)
{
    prompts.files.enqueue(name);
    QTest::mouseClick(dialog.form()->btnAddFile, Qt::LeftButton);
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name without that
// ending once for each row.
class TestExternalFilesDlg : public QObject
{
    Q_OBJECT
private slots:
    void form();
    void okWithoutChangesKeepsEveryEntry();
    void addedFiles_data();
    void addedFiles();
    void unsupportedSuffixIsRefused_data();
    void unsupportedSuffixIsRefused();
    void sameFileTwiceAndCancelledChoice();
    void removal();
};

void TestExternalFilesDlg::form()
{
    // Opens without a list and without a document path, the barest case the dialog has to accept.
    ExternalFilesDlg dialog(nullptr, QString());
    const Ui::ExternalFilesDlg *form = dialog.form();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("External Files"));
    QCOMPARE(form->twExternalFiles->columnCount(), 3);
    QCOMPARE(form->twExternalFiles->horizontalHeaderItem(1)->text(), QStringLiteral("Simulation"));
    QCOMPARE(form->twExternalFiles->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(form->btnRemoveAll->toolTip(), QStringLiteral("Remove all external files"));
    QVERIFY(!form->btnAddFile->icon().isNull());
}

// Loaded entries keep their kind, flags and paths, whatever their suffix.
void TestExternalFilesDlg::okWithoutChangesKeepsEveryEntry()
{
    Folders folders;
    ExternalFiles files;
    files.headerFiles.push_back(entry("inc/io.h", folders.path("model/inc/io.h"), true, false));
    // An .hpp suffix, and the absolute path in both fields as for a file outside the document's
    // folder. Folders does not create this file.
    files.headerFiles.push_back(entry(folders.path("lib/io.hpp"), folders.path("lib/io.hpp"), false, true));
    files.sourceFiles.push_back(entry("ctrl.c", folders.path("model/ctrl.c"), true, true));
    // Differs from the entry before only in case and flags, so a dialog that merged names
    // regardless of case would fail here.
    files.sourceFiles.push_back(entry("CTRL.C", folders.path("model/CTRL.C"), false, false));
    ExternalFilesDlg dialog(&files, folders.document());
    QCOMPARE(dialog.form()->twExternalFiles->rowCount(), 4);
    // Row 0 is the first header entry, with simulation on and generation off; unequal flags show
    // that columns 1 and 2 are not swapped.
    QCOMPARE(dialog.form()->twExternalFiles->item(0, 1)->checkState(), Qt::Checked);
    QCOMPARE(dialog.form()->twExternalFiles->item(0, 2)->checkState(), Qt::Unchecked);
    QVERIFY(sameFiles(dialog.getHeaderFiles(), files.headerFiles));
    QVERIFY(sameFiles(dialog.getSourceFiles(), files.sourceFiles));
}

void TestExternalFilesDlg::addedFiles_data()
{
    QTest::addColumn<bool>("saved"); // the document has a path
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("shown"); // empty: the absolute path
    QTest::addColumn<bool>("header");

    QTest::newRow("untitled document") << false << "model/inc/io.h" << "" << true;
    QTest::newRow("in the document's folder") << true << "model/ctrl.c" << "ctrl.c" << false;
    QTest::newRow("below the document's folder") << true << "model/inc/io.h" << "inc/io.h" << true;
    QTest::newRow("outside the document's folder") << true << "lib/util.c" << "" << false;
}

void TestExternalFilesDlg::addedFiles()
{
    QFETCH(bool, saved);
    QFETCH(QString, file);
    QFETCH(QString, shown);
    QFETCH(bool, header);

    Folders folders;
    ScriptedPrompts prompts;
    ExternalFilesDlg dialog(nullptr, saved ? folders.document() : QString());
    // path() takes a C string; the temporary byte array behind constData() lives until the end of
    // this statement, long enough for the call.
    const QString absolute = folders.path(file.toLatin1().constData());
    addFile(dialog, prompts, absolute);
    QVERIFY(prompts.boxes.isEmpty());
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().at(0), QStringLiteral("Select file"));
    // The file choice starts in the document's folder, or gets an empty start folder when the
    // document is untitled.
    QCOMPARE(prompts.fileRequests.first().at(1), saved ? folders.path("model") : QString());
    QCOMPARE(prompts.fileRequests.first().at(2), QStringLiteral("Header files (*.h);;Source files (*.c)"));

    const std::vector<ExternalFile> headers = dialog.getHeaderFiles();
    const std::vector<ExternalFile> sources = dialog.getSourceFiles();
    // A failed QCOMPARE leaves the test, so the front() call below is reached only when the
    // expected list holds its one entry.
    QCOMPARE(headers.size(), std::size_t(header ? 1 : 0));
    QCOMPARE(sources.size(), std::size_t(header ? 0 : 1));
    const ExternalFile &added = header ? headers.front() : sources.front();
    // For lib/util.c, outside model, shown is empty and the absolute path is expected here too;
    // for model/inc/io.h the expected text is inc/io.h.
    QCOMPARE(added.relativePath, shown.isEmpty() ? absolute : shown);
    QCOMPARE(added.absolutePath, absolute);
    QVERIFY(!added.onSimulation && !added.onGeneration);
}

void TestExternalFilesDlg::unsupportedSuffixIsRefused_data()
{
    QTest::addColumn<QString>("file");
    // The suffix check for added files is case-sensitive: .H is refused although .h is accepted.
    QTest::newRow("upper-case header") << "lib/NOTE.H";
    QTest::newRow("text file") << "lib/readme.txt";
}

void TestExternalFilesDlg::unsupportedSuffixIsRefused()
{
    QFETCH(QString, file);
    Folders folders;
    ScriptedPrompts prompts;
    ExternalFilesDlg dialog(nullptr, folders.document());
    addFile(dialog, prompts, folders.path(file.toLatin1().constData()));
    QCOMPARE(dialog.form()->twExternalFiles->rowCount(), 0);
    QCOMPARE(prompts.boxes.size(), 1);
    QCOMPARE(prompts.boxes.first().icon, QMessageBox::Warning);
    // The warning names the file with the platform's own separators, so the expected path is
    // converted in the same way.
    QVERIFY(prompts.boxes.first().text.contains(QDir::toNativeSeparators(folders.path(file.toLatin1().constData()))));
}

void TestExternalFilesDlg::sameFileTwiceAndCancelledChoice()
{
    Folders folders;
    ScriptedPrompts prompts;
    ExternalFilesDlg dialog(nullptr, folders.document());
    addFile(dialog, prompts, folders.path("lib/util.h"));
    addFile(dialog, prompts, folders.path("lib/util.h"));
    QTest::mouseClick(dialog.form()->btnAddFile, Qt::LeftButton); // cancelled: no name
    // Folders creates no such file. With it, three names and one cancelled choice leave two header
    // entries, and no message box appears.
    addFile(dialog, prompts, folders.path("lib/missing.h"));
    QCOMPARE(dialog.getHeaderFiles().size(), std::size_t(2));
    QVERIFY(prompts.boxes.isEmpty());
}

void TestExternalFilesDlg::removal()
{
    Folders folders;
    ScriptedPrompts prompts;
    ExternalFiles files;
    files.headerFiles.push_back(entry("inc/io.h", folders.path("model/inc/io.h"), true, false));
    files.sourceFiles.push_back(entry("ctrl.c", folders.path("model/ctrl.c"), true, true));
    ExternalFilesDlg dialog(&files, folders.document());
    QTableWidget *table = dialog.form()->twExternalFiles;

    // Without a selection the button must leave both rows in place and show no message.
    QTest::mouseClick(dialog.form()->btnRemoveFile, Qt::LeftButton); // nothing selected
    QCOMPARE(table->rowCount(), 2);
    // Row 0 is the header entry, so afterwards the header list is empty and the source entry is
    // still there.
    table->selectRow(0);
    QTest::mouseClick(dialog.form()->btnRemoveFile, Qt::LeftButton);
    QCOMPARE(table->rowCount(), 1);
    QVERIFY(dialog.getHeaderFiles().empty());
    QCOMPARE(dialog.getSourceFiles().size(), std::size_t(1));

    QTest::mouseClick(dialog.form()->btnRemoveAll, Qt::LeftButton);
    QCOMPARE(table->rowCount(), 0);
    // A second click on the now empty table must also pass without a message.
    QTest::mouseClick(dialog.form()->btnRemoveAll, Qt::LeftButton);
    QVERIFY(prompts.boxes.isEmpty());
    // The list the dialog was opened on is never touched.
    QCOMPARE(files.headerFiles.size(), std::size_t(1));
}

ORV_TEST_MAIN(TestExternalFilesDlg)
#include "tst_externalfilesdlg.moc"
