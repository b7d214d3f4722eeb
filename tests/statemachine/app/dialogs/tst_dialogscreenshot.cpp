// Renders the state, transition, code editor and data model dialogs with a
// little content offscreen and saves them side by side as editor-dialogs.png
// beside the test program, or at the path in ORV_DIALOGS_SCREENSHOT. The
// picture in docs/ is made by this test.

#include "app/dialogs/CodeEditorDlg.h"
#include "app/dialogs/DataModelDlg.h"
#include "app/dialogs/StatePreferencesDialog.h"
#include "app/dialogs/TransitionPreferencesDialog.h"
#include "ui_DataModelDlg.h"

#include "Common/DataModel.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TransitionData.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QPainter>

// Qt Test runs each private slot as a test, so render() is run as one, while the static helper
// shot() is not a slot and is only called from it.
class TestDialogScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void render();

private:
    // The size is set before show(), so that the dialog is laid out at it, and the pending events
    // are handled before grab() so that the picture has the finished layout. The dialog stays open
    // afterwards and remains the caller's.
    static QPixmap shot(QDialog *dialog, const QSize &size)
    {
        dialog->resize(size);
        dialog->show();
        QCoreApplication::processEvents();
        return dialog->grab();
    }
};

void TestDialogScreenshot::render()
{
    // The dialog is given a pointer to state, so state is filled first and declared before it,
    // which also makes it outlive the dialog.
    StateData state;
    state.setName("Filling");
    state.setType(StateData::SuperOr);
    state.setEntryAction("Out(valve) = 1;");
    state.setExitAction("Out(valve) = 0;");
    state.setWhileAction("Var(volume) = Var(volume) + In(flow);");
    state.hmi().width = 160;
    state.hmi().height = 90;
    state.hmi().fontFamily = "DejaVu Sans";
    state.hmi().fontSize = 10;
    StatePreferencesDialog stateDialog(&state);

    TransitionData transition;
    transition.setEvents("start");
    transition.setGuard("In(level) < 80");
    transition.setAction("Event(pumpOn);");
    transition.setPriority(1);
    transition.hmi().visible = true;
    transition.hmi().fontFamily = "DejaVu Sans";
    transition.hmi().fontSize = 9;
    TransitionPreferencesDialog transitionDialog(2, false);
    transitionDialog.setTransitionData(transition);

    CodeEditorDlg codeEditor;
    codeEditor.setWindowTitle(QStringLiteral("Entry Action"));
    codeEditor.setCode(QStringLiteral("if (In(level) > 90)\n    Out(valve) = 0;\nVar(count) = Var(count) + 1;\n"
                                      "InPort(0) = OutPort(1);"));

    DataModel model;
    model.inputs_.add(1, 2, "level");
    model.inputs_.add(1, 6, "flow");
    model.inputs_.add(16, 4, "samples");
    model.outputs_.add(1, 0, "valve");
    DataModelDlg dataModelDialog(&model);

    // Two columns: the state and data model dialogs, the transition dialog
    // and the code editor.
    const QList<QList<QPixmap>> columns = {
        {shot(&stateDialog, QSize(380, 430)), shot(&dataModelDialog, QSize(440, 230))},
        {shot(&transitionDialog, QSize(380, 300)), shot(&codeEditor, QSize(380, 230))}};
    const int gap = 12;
    // Starts with the left margin only; each column then adds its widest picture and one gap, and
    // the tallest column sets the height. If the pictures have the sizes asked for, the width is
    // 12 + 440 + 12 + 380 + 12 = 856 and the height is 12 + 430 + 12 + 230 + 12 = 696.
    QSize total(gap, 0);
    for (const QList<QPixmap> &column : columns) {
        int width = 0;
        int height = gap;
        for (const QPixmap &pixmap : column) {
            width = qMax(width, pixmap.width());
            height += pixmap.height() + gap;
        }
        total = QSize(total.width() + width + gap, qMax(total.height(), height));
    }
    QImage image(total, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the gaps and the space under the shorter column
    // need this fill.
    image.fill(QColor(235, 235, 235));
    QPainter painter(&image);
    // Walks the columns with the same steps as the measuring loop above, so both must change
    // together or pictures get cut off. With the sizes asked for, the second column starts at x =
    // 12 + 440 + 12 = 464.
    int x = gap;
    for (const QList<QPixmap> &column : columns) {
        int y = gap;
        int width = 0;
        for (const QPixmap &pixmap : column) {
            painter.drawPixmap(x, y, pixmap);
            y += pixmap.height() + gap;
            width = qMax(width, pixmap.width());
        }
        x += width + gap;
    }
    painter.end();

    // Unset and empty are treated alike: both lead to the default path.
    QString path = qEnvironmentVariable("ORV_DIALOGS_SCREENSHOT");
    if (path.isEmpty())
        path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("editor-dialogs.png"));
    QVERIFY(image.save(path));
}

ORV_TEST_MAIN(TestDialogScreenshot)
#include "tst_dialogscreenshot.moc"
