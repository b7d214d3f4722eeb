/*
 * Clicks the buttons of an ImagePathEditor while ScriptedPrompts supplies the answers to its file
 * dialogs and records the boxes it shows. Each test then compares the resulting path, the boxes
 * and the files on disk. An image inside the panel's folder or the default library is taken as a
 * relative path; one from elsewhere has to be copied into the panel's folder first. The folders
 * are made once in initTestCase and shared, so files copied by one test are still there for the
 * next.
 */
#include "editors/ImagePathEditor.h"

#include "files/LandingLocks.h"

#include "EditedPanel.h"
#include "HeldLandingLock.h"
#include "NonRegularFiles.h"
#include "ScriptedPrompts.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>

using LxTest::ScriptedPrompts;

namespace {

// Finds a button by its exact tool tip, the only handle the tests have on it; a changed tool tip
// has to be changed here too.
QPushButton *button(ImagePathEditor &editor, const QString &toolTip)
{
    for (QPushButton *candidate : editor.findChildren<QPushButton *>()) {
        if (candidate->toolTip() == toolTip)
            return candidate;
    }
    return nullptr;
}

} // namespace

class TestImagePathEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void imageInsideTheResources();
    void defaultLibraryAcceptsOnlyItsImages();
    void copyIntoTheResources();
    void copyIntoALockedFolder_data();
    void copyIntoALockedFolder();
    void clearing();

private:
    // Holds the three places below and is deleted with them when the test object goes.
    QTemporaryDir root_;
    QString resources_;
    QString library_;
    QString outside_;
};

void TestImagePathEditor::initTestCase()
{
    LxTest::prepareDesigner();
    resources_ = root_.filePath("panel");
    library_ = root_.filePath("library");
    outside_ = root_.filePath("elsewhere/picture.png");
    // mkpath() creates the parents too, so the "sub" entry also makes the resources folder itself.
    for (const QString &folder : {resources_ + "/sub", library_, QFileInfo(outside_).path()})
        QVERIFY(QDir().mkpath(folder));
    QVERIFY(OrvTest::writeFile(resources_ + "/sub/image.png", "png"));
    QVERIFY(OrvTest::writeFile(library_ + "/knob.png", "png"));
    // The content differs from that of the other images, so a test can tell from the bytes whether
    // the copy has landed.
    QVERIFY(OrvTest::writeFile(outside_, "new"));
    // A static setting: it holds for every editor created in this program, not for one of them.
    ImagePath::setDefaultBasePath(QDir(library_));
    // Were the copy to wait for a taken lock, it would give up soon.
    LandingLocks::setWaitBound(2000);
}

void TestImagePathEditor::imageInsideTheResources()
{
    ScriptedPrompts prompts;
    ImagePathEditor editor{QDir(resources_), nullptr};
    QSignalSpy changed(&editor, &ImagePathEditor::imagePathChanged);
    // One answer for each of the two clicks.
    prompts.opened = QStringList{resources_ + "/sub/image.png", resources_ + "/sub/image.png"};
    button(editor, "Choose Image")->click();
    // Stored relative to the editor's folder: the resources folder is cut off and "sub/image.png"
    // remains.
    QCOMPARE(editor.imagePath(), ImagePath("sub/image.png", ImagePath::XMLFolder));
    // The second label shows only for images of the default library. The editor is never shown on
    // screen, so isVisible() would be false either way; isVisibleTo() tells whether the label
    // itself is hidden.
    QVERIFY(!editor.findChildren<QLabel *>().at(1)->isVisibleTo(&editor));
    // The same image again is announced again.
    button(editor, "Choose Image")->click();
    QCOMPARE(changed.count(), 2);
}

void TestImagePathEditor::defaultLibraryAcceptsOnlyItsImages()
{
    ScriptedPrompts prompts;
    ImagePathEditor editor{QDir(resources_), nullptr};
    // A single click uses up both answers: the image outside the library brings an error box and
    // the dialog is asked again.
    prompts.opened = QStringList{outside_, library_ + "/knob.png"};
    button(editor, "Choose Image From Default Library")->click();
    QCOMPARE(prompts.boxes, QStringList{"Error"});
    QCOMPARE(editor.imagePath(), ImagePath("knob.png", ImagePath::DefaultFolder));
    QVERIFY(editor.findChildren<QLabel *>().at(1)->isVisibleTo(&editor));
}

void TestImagePathEditor::copyIntoTheResources()
{
    ScriptedPrompts prompts;
    ImagePathEditor editor{QDir(resources_), nullptr};
    QVERIFY(OrvTest::writeFile(resources_ + "/picture.png", "old"));
    prompts.opened = QStringList{outside_};
    // The first target lies outside the resources and is refused with an error; the second is
    // accepted and replaces the file holding "old".
    prompts.saved = QStringList{root_.filePath("outside.png"), resources_ + "/picture.png"};
    button(editor, "Choose Image")->click();
    QCOMPARE(prompts.boxes, (QStringList{"Import Image", "Error"}));
    QCOMPARE(editor.imagePath(), ImagePath("picture.png", ImagePath::XMLFolder));
    QCOMPARE(OrvTest::readFile(resources_ + "/picture.png"), QByteArray("new"));

    // A copy that cannot be written keeps the existing file whole.
    prompts.boxes.clear();
    prompts.opened = QStringList{root_.filePath("missing.png")};
    prompts.saved = QStringList{resources_ + "/picture.png"};
    button(editor, "Choose Image")->click();
    QCOMPARE(prompts.boxes, (QStringList{"Import Image", "Error"}));
    QCOMPARE(OrvTest::readFile(resources_ + "/picture.png"), QByteArray("new"));

    prompts.boxes.clear();
    // The answer is given to the import question, so no copy is made and the path from the first
    // part stays.
    prompts.answer = 2; // Cancel
    prompts.opened = QStringList{outside_};
    button(editor, "Choose Image")->click();
    QCOMPARE(editor.imagePath(), ImagePath("picture.png", ImagePath::XMLFolder));
}

void TestImagePathEditor::copyIntoALockedFolder_data()
{
    QTest::addColumn<bool>("live"); // a run's lock, else a user's file of its name
    QTest::newRow("lock of a live run") << true;
    QTest::newRow("a user's file that names no process") << false;
}

// A copy into a folder whose landing lock another run holds is refused at
// once, naming the lock and its holder: the window is not kept waiting.
// Nothing lands, and the lock stays as it was.
void TestImagePathEditor::copyIntoALockedFolder()
{
    QFETCH(bool, live);
    ScriptedPrompts prompts;
    ImagePathEditor editor{QDir(resources_), nullptr};
    const QString lockPath = LandingLocks::lockPath(resources_);
    // The user's file goes too; a run's lock goes as it is released.
    const auto removeLock = qScopeGuard([&] { QFile::remove(lockPath); });
    // Declared after the guard and so destroyed before it: the lock is released first, and the
    // guard then removes what is left.
    const OrvTest::HeldLandingLock held(lockPath, live);
    QVERIFY(held.isTaken());
    // Taken with the lock already in place, so the comparison at the end covers the lock file as
    // well as any copy.
    const QMap<QString, QByteArray> before = OrvTest::NonRegular::entries(resources_);
    const QString target = resources_ + "/copy.png";
    prompts.opened = QStringList{outside_};
    prompts.saved = QStringList{target};
    button(editor, "Choose Image")->click();
    QCOMPARE(prompts.boxes, (QStringList{"Import Image", "Error"}));
    const QString said = prompts.messages.last();
    // All four values go into one arg() call, which fills the places in a single pass; a percent
    // sign within a path is not taken for another place.
    QVERIFY2(said == QString("Error: Unable to save a copy of the image to:\n%1\nPlease choose another location.\n\n"
                             "Cannot put the files in place in \"%2\": its lock \"%3\" is taken (%4)")
                         .arg(target, resources_, lockPath, held.holder()),
             qPrintable(said));
    QCOMPARE(editor.imagePath(), ImagePath());
    QCOMPARE(OrvTest::NonRegular::entries(resources_), before);
}

void TestImagePathEditor::clearing()
{
    ImagePathEditor editor{QDir(resources_), nullptr};
    QSignalSpy changed(&editor, &ImagePathEditor::imagePathChanged);
    button(editor, "Remove Image")->click();
    // There was no image to remove, so nothing is announced.
    QCOMPARE(changed.count(), 0);
    editor.setImagePath(ImagePath("a.png", ImagePath::DefaultFolder));
    button(editor, "Remove Image")->click();
    // One signal for the path set by code and one for its removal.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(editor.imagePath(), ImagePath());
    QVERIFY(!editor.findChildren<QLabel *>().at(1)->isVisibleTo(&editor));
}

ORV_TEST_MAIN(TestImagePathEditor)

#include "tst_imagepatheditor.moc"
