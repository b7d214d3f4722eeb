/*
 * Runs an editor manager without a user. Warnings, menus and dialogs go to functions that record
 * or answer them on the spot, so a test must set its menu choice or dialog actions before the step
 * that opens them. Machines pass through files in a temporary folder: loadMachine() brings one in,
 * savedDocument() writes the current one out as canonical text, and undoRedoGives() compares such
 * texts around history steps.
 */
#include "EditorFixture.h"

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/Xml/XmlDataManager.h"

#include "TestFiles.h"
#include "XmlDocuments.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTest>

#include <memory>

namespace OrvTest {

void placeState(StateData *state, double x, double y, double width, double height, double radius)
{
    StateHmi &hmi = state->hmi();
    hmi.x = x;
    hmi.y = y;
    hmi.width = width;
    hmi.height = height;
    hmi.radius = radius;
}

void drawLine(TransitionData *transition, const QPointF &start, const QPointF &end)
{
    TransitionHmi &hmi = transition->hmi();
    hmi.startPoint = start;
    hmi.controlPoint = (start + end) / 2;
    hmi.endPoint = end;
}

EditorFixture::EditorFixture() : manager(&history, &scene)
{
    manager.setWarningFunction(
        [this](const QString &title, const QString &text) { warnings << title + QLatin1String(": ") + text; });
    manager.setMenuFunction([this](QMenu *menu, const QPoint &) {
        QStringList entries;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (!action->isEnabled())
                disabledEntries << action->text();
            else if (!action->isSeparator() && !menuChoice.isEmpty() && action->text() == menuChoice)
                chosen = action;
        }
        menus << entries.join(QLatin1Char('|'));
        // Null when no enabled entry matched, which stands for a menu closed without a choice.
        return chosen;
    });
    manager.setDialogFunction([](QDialog *) { return int(QDialog::Rejected); });
}

EditorFixture::~EditorFixture() = default;

QString EditorFixture::newPath(const QString &name)
{
    // A generated name is new each time (document1.xml, document2.xml), but a given name yields
    // the same path again.
    return folder_.filePath(name.isEmpty() ? QStringLiteral("document%1.xml").arg(++files_) : name);
}

void EditorFixture::answerDialogs(QList<DialogAction> actions)
{
    // The mutable lambda keeps its own copy of the list, so each dialog uses up one action.
    manager.setDialogFunction([actions](QDialog *dialog) mutable {
        if (actions.isEmpty())
            return int(QDialog::Rejected);
        // As exec() runs it: shown, and cancelled unless the user accepts.
        dialog->setResult(QDialog::Rejected);
        // Unlike exec(), show() returns at once, which lets the action work on a visible dialog
        // within this call.
        dialog->show();
        actions.takeFirst()(dialog);
        // Accepting or rejecting hides a dialog, so one still visible was not closed by its
        // action.
        if (dialog->isVisible()) {
            dialog->reject();
            QTest::qFail("a dialog was left open", __FILE__, __LINE__);
        }
        return dialog->result();
    });
}

bool EditorFixture::loadMachine(TopStateData *machine)
{
    // Takes ownership first, so the machine is deleted on the failing returns too.
    std::unique_ptr<TopStateData> owned(machine);
    const QString path = newPath();
    std::string error;
    if (!XmlDataManager::save(&error, owned.get(), pathText(path))) {
        QTest::qFail(error.c_str(), __FILE__, __LINE__);
        return false;
    }
    QString message;
    if (!manager.load(path, nullptr, &message)) {
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        return false;
    }
    return true;
}

QString EditorFixture::savedDocument()
{
    const QString path = newPath();
    QString error;
    // The failure comes back as text, so a comparison with an expected document shows the reason.
    if (!manager.save(path, &error))
        return QLatin1String("not saved: ") + error;
    return canonicalXml(readFile(path));
}

bool EditorFixture::undoRedoGives(const QString &before, const QString &after)
{
    // The second round checks that a redo leaves an entry that can be undone again. On success the
    // history ends in the redone state.
    for (int round = 0; round < 2; ++round) {
        history.undo();
        if (!QTest::qCompare(savedDocument(), before, "savedDocument() after undo", "before", __FILE__, __LINE__))
            return false;
        history.redo();
        if (!QTest::qCompare(savedDocument(), after, "savedDocument() after redo", "after", __FILE__, __LINE__))
            return false;
    }
    return true;
}

} // namespace OrvTest
