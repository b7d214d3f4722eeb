#ifndef ORV_TESTS_EDITORFIXTURE_H
#define ORV_TESTS_EDITORFIXTURE_H

#include "editor/FsmManager.h"
#include "editor/History.h"

#include <QGraphicsScene>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class QDialog;
class QPointF;
class StateData;
class TopStateData;
class TransitionData;

namespace OrvTest {

// Gives a state a drawing: centre (x, y), size and corner radius.
void placeState(StateData *state, double x, double y, double width = 144.0, double height = 80.0,
                double radius = 8.0);
// Gives a transition a straight drawing from start to end, its control
// point half way.
void drawLine(TransitionData *transition, const QPointF &start, const QPointF &end);

// One editing model with its own scene and history, as an editor window
// holds it, and a folder for the documents a test saves and loads. The
// editor's warnings are recorded in place of message boxes.
class EditorFixture
{
public:
    EditorFixture();
    ~EditorFixture();

    // Saves the machine (then deletes it) and loads the document into the
    // editor; fails the calling test (QVERIFY) when either step fails.
    bool loadMachine(TopStateData *machine);
    // The editor's machine as a saved document, in canonical XML
    // (canonicalXml): compare two of them to compare machines.
    QString savedDocument();
    // Undoes and redoes the last history entry twice: every undo must give
    // the document before and every redo the one after (a difference fails
    // the calling test).
    bool undoRedoGives(const QString &before, const QString &after);
    // A new path in the fixture's folder.
    QString newPath(const QString &name = QString());

    // Answers the editor's next modal dialogs in order, as a user does:
    // each action gets the shown dialog and closes it (accepting or
    // cancelling it); a dialog left open is cancelled and fails the calling
    // test. Dialogs beyond the actions are cancelled.
    using DialogAction = std::function<void(QDialog *)>;
    void answerDialogs(QList<DialogAction> actions);

    QGraphicsScene scene;
    History history;
    FsmManager manager;
    // The warnings the editor showed, as "title: text"; no box is shown.
    QStringList warnings;
    // The context menus the editor opened, each as its entries' texts
    // joined by "|" ("-" for a separator), and the texts of their disabled
    // entries; none is shown. The enabled entry whose text is menuChoice is
    // chosen, none when it is empty. Dialogs are cancelled unless a test
    // answers them (answerDialogs).
    QStringList menus;
    QStringList disabledEntries;
    QString menuChoice;

private:
    QTemporaryDir folder_;
    int files_ = 0;
};

} // namespace OrvTest

#endif
