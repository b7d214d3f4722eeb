/*
 * Opens the designer's window on a panel file in a temporary folder and works it as a user would,
 * with key presses and cell editors. Both public ways in, from content or from a copied file, meet
 * in the private constructor. Changing a cell goes through openCellEditor, typing, and
 * confirmCellEditor, in that order, and save then writes the file that fileBytes and reopened
 * read.
 */
#include "EditorWindow.h"

#include "EditedPanel.h"
#include "PanelFiles.h"
#include "TestFiles.h"

#include "properties/PropertiesDelegate.h"
#include "window/Editor.h"

#include "panelfile/GUIReader.h"

#include "Common/TypedObject.h"
#include "GUI/GUI.h"

#include "appinfo/Version.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>

namespace LxTest {

void setDesignerIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Vantreso"));
    QCoreApplication::setApplicationName(QStringLiteral("LumetraGUI"));
    QCoreApplication::setApplicationVersion(versionString());
}

EditorWindow::EditorWindow(const QByteArray &content, const QString &fileName)
    : EditorWindow(fileName, content.isNull() ? QByteArray() : panelFile(content), FileBytes())
{
}

std::unique_ptr<EditorWindow> EditorWindow::onCopyOf(const QString &file)
{
    return std::unique_ptr<EditorWindow>(
        new EditorWindow(QFileInfo(file).fileName(), OrvTest::readFile(file), FileBytes()));
}

EditorWindow::EditorWindow(const QString &fileName, const QByteArray &bytes, FileBytes)
{
    // Types and identity come before the editor is made, so that it finds the types registered and
    // its settings under the designer's name.
    prepareDesigner();
    setDesignerIdentity();
    path_ = dir_.filePath(fileName);
    if (!bytes.isNull())
        OrvTest::writeFile(path_, bytes);
    editor_.reset(new Editor);
    editor_->open(path_);
    editor_->show();
    // Key presses that work as shortcuts, such as the one in save, need an active window.
    QApplication::setActiveWindow(editor_.get());
    if (!QTest::qWaitForWindowExposed(editor_.get()))
        qWarning("the designer window was not exposed");
}

EditorWindow::~EditorWindow() = default;

QByteArray EditorWindow::fileBytes() const
{
    return OrvTest::readFile(path_);
}

void EditorWindow::save() const
{
    QTest::keyClick(editor_.get(), Qt::Key_S, Qt::ControlModifier);
}

QString EditorWindow::modifiedMarks() const
{
    QStringList marks;
    if (editor_->windowTitle().startsWith(QLatin1Char('*')))
        marks << QStringLiteral("title");
    for (const QAction *action : editor_->findChildren<QAction *>()) {
        if (action->objectName() == QLatin1String("actionSave") && action->isEnabled())
            marks << QStringLiteral("Save");
        // Undo is known by its shortcut, Save by its object name; an enabled action counts as a
        // mark.
        if (action->shortcut() == QKeySequence::Undo && action->isEnabled())
            marks << QStringLiteral("Undo");
    }
    return marks.join(QStringLiteral(", "));
}

std::unique_ptr<GUI> EditorWindow::reopened() const
{
    std::unique_ptr<GUI> gui(loadGUIFile(path_));
    if (!gui)
        qWarning("%s", qPrintable(guiLoadError()));
    return gui;
}

QWidget *EditorWindow::openCellEditor(const QString &property) const
{
    auto *table = editor_->findChild<QTableView *>(QStringLiteral("tableView"));
    // Looks for the name in column 0 of the table, from the first row on; the value is beside it
    // in column 1.
    const QModelIndexList rows =
        table->model()->match(table->model()->index(0, 0), Qt::DisplayRole, property, 1, Qt::MatchExactly);
    if (rows.size() != 1)
        return nullptr;
    const QModelIndex value = rows.first().siblingAtColumn(1);
    table->setCurrentIndex(value);
    table->edit(value);
    // Null when the table opened no editor for the cell.
    QWidget *editor = table->indexWidget(value);
    if (editor)
        editor->setFocus();
    return editor;
}

bool EditorWindow::confirmCellEditor(QWidget *field) const
{
    auto *table = editor_->findChild<QTableView *>(QStringLiteral("tableView"));
    // The cell that openCellEditor made current, taken before Return can move the current index.
    const QModelIndex value = table->currentIndex();
    QTest::keyClick(field, Qt::Key_Return);
    // The table commits and closes the editor from its event loop.
    return QTest::qWaitFor([&] { return !table->indexWidget(value); });
}

bool EditorWindow::typeIntoCell(const QString &property, const QString &typed) const
{
    QWidget *field = openCellEditor(property);
    if (!field)
        return false;
    // Selects the old text, so that the first key typed replaces it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, typed);
    return confirmCellEditor(field);
}

QAction *EditorWindow::action(const QString &text) const
{
    for (QAction *candidate : editor_->findChildren<QAction *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

QStringList EditorWindow::entries(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *entry : menu->actions())
        texts << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    return texts;
}

QLineEdit *textFieldOf(QWidget *cellEditor)
{
    auto *field = qobject_cast<QLineEdit *>(cellEditor);
    // Null when the editor neither is nor contains a line edit.
    return field ? field : cellEditor->findChild<QLineEdit *>();
}

QString cellText(const TypedObject *object, const QString &property)
{
    // The delegate makes the text as it does for the table; the C locale keeps it the same on
    // every machine.
    return PropertiesDelegate().displayText(object->property(qPrintable(property)), QLocale::c());
}

} // namespace LxTest
