// The designer window's roads that only a real window system takes: the
// palette button's own drag, run in the window system's drag loop and fed
// with mouse events, dropped on the canvas; the add button's pop-up menu,
// chosen from with the mouse; and its real message boxes, placed on the
// screen. Runs under Xvfb.

#include "canvas/FrameScene.h"
#include "panelfile/GUIReader.h"
#include "window/Editor.h"
#include "window/PaletteButton.h"

#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"

#include "EditorWindow.h"
#include "TestEnvironment.h"
#include "ViewMouse.h"

#include <QAbstractButton>
#include <QGraphicsView>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <memory>

using LxTest::EditorWindow;

namespace {

const QByteArray Panel = "<frame><name>Tank</name><size x='320' y='200'/>"
                         "<element type='text'><name>title</name>"
                         "<position x='10' y='10'/><size x='100' y='30'/></element>"
                         "</frame>";

// The saved panel's elements as "type x,y".
QStringList savedElements(const QString &path)
{
    std::unique_ptr<GUI> gui(loadGUIFile(path));
    QStringList elements;
    for (const Element *element : gui->frame()->elements())
        elements << QStringLiteral("%1 %2,%3")
                        .arg(element->type())
                        .arg(element->position().x())
                        .arg(element->position().y());
    return elements;
}

void save(Editor *editor)
{
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
}

// A message box of the window as it was shown.
struct ShownBox
{
    QRect frame;
    QRect answer; // the button that closed it
    QString text;
    QString details;
};

// Answers each modal message box that the window shows with OK, or its
// escape button, clicked; records the box first.
class BoxAnswers : public QObject
{
public:
    BoxAnswers() { startTimer(50); }

    QList<ShownBox> boxes;

protected:
    void timerEvent(QTimerEvent *) override
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        QAbstractButton *answer = box->button(QMessageBox::Ok);
        if (!answer)
            answer = box->escapeButton();
        boxes << ShownBox{box->frameGeometry(), QRect(answer->mapToGlobal(QPoint(0, 0)), answer->size()),
                          box->text(), box->detailedText()};
        QTest::mouseClick(answer, Qt::LeftButton);
    }
};

} // namespace

class TestDesignerDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paletteDragOntoTheCanvas();
    void addButtonMenu();
    void longListsFitTheScreen();
};

void TestDesignerDisplay::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
}

void TestDesignerDisplay::paletteDragOntoTheCanvas()
{
    EditorWindow window(Panel);
    Editor *editor = window.editor();
    auto *view = editor->findChild<QGraphicsView *>("graphicsView");
    PaletteButton *needle = nullptr;
    for (PaletteButton *button : editor->findChildren<PaletteButton *>()) {
        if (button->type().typeName == QLatin1String("needle"))
            needle = button;
    }
    QVERIFY(needle);

    // Inside the drag loop: over the canvas, then let go on the frame.
    OrvTest::ViewMouse mouse(view);
    const QPointF target(150, 90);
    bool fed = false;
    QTimer::singleShot(100, [&] {
        for (const QPointF &point : {QPointF(40, 150), QPointF(100, 120), target}) {
            mouse.move(point);
            QTest::qWait(30);
        }
        mouse.release(target);
        fed = true;
    });
    QTest::mousePress(needle, Qt::LeftButton, Qt::NoModifier, needle->rect().center());
    QVERIFY(fed);

    save(editor);
    QCOMPARE(savedElements(window.path()), (QStringList{"text 10,10", "needle 150,90"}));
}

void TestDesignerDisplay::addButtonMenu()
{
    EditorWindow window(Panel);
    Editor *editor = window.editor();
    // The elements page is the one shown.
    QToolButton *add = nullptr;
    for (QToolButton *button : editor->findChildren<QToolButton *>("addButton")) {
        if (button->isVisible())
            add = button;
    }
    QVERIFY(add);
    // The button's instant pop-up runs its own loop: choose from it there.
    QString chosen;
    QTimer::singleShot(300, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->text() == QLatin1String("Needle")) {
                chosen = action->text();
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
            }
        }
    });
    QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
    QTRY_COMPARE(chosen, QString("Needle"));
    save(editor);
    QCOMPARE(savedElements(window.path()).size(), 2);
    QVERIFY(savedElements(window.path()).last().startsWith("needle "));
}

// Forty elements that opening moves into the frame and forty it skips: the
// warning on opening and the question on saving each fit a screen 1000
// pixels high, the button that answers them on it, and the whole lists are in
// their details.
void TestDesignerDisplay::longListsFitTheScreen()
{
    QByteArray elements;
    for (int i = 1; i <= 40; ++i) {
        elements += "\n<element type='panel'><name>moved" + QByteArray::number(i) +
                    "</name><position x='150' y='150'/><size x='100' y='100'/></element>"
                    "<element type='swtich'><name>skipped" + QByteArray::number(i) + "</name></element>";
    }
    BoxAnswers answers;
    EditorWindow window("<frame><size x='200' y='200'/>" + elements + "\n</frame>");
    save(window.editor());

    QCOMPARE(answers.boxes.size(), 2);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const ShownBox &box : answers.boxes) {
        QVERIFY2(box.frame.height() <= 1000 && screen.contains(box.frame),
                 qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                .arg(box.frame.width())
                                .arg(box.frame.height())
                                .arg(box.frame.x())
                                .arg(box.frame.y())));
        QVERIFY(screen.contains(box.answer));
        QVERIFY(box.details.contains("\"skipped40\""));
    }
    QVERIFY(answers.boxes.at(0).details.contains("Element 40 \"moved40\" at line 42 kept inside the frame"));
    QVERIFY(answers.boxes.at(1).text.startsWith("Elements or ports of this file could not be read and would be lost"));
    QVERIFY(answers.boxes.at(1).text.endsWith("\nSave anyway?"));
}

ORV_DISPLAY_TEST_MAIN(TestDesignerDisplay)
#include "display_editorwindow.moc"
