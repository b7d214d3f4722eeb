#ifndef LX_TESTS_EDITORWINDOW_H
#define LX_TESTS_EDITORWINDOW_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class Editor;
class GUI;
class QAction;
class QLineEdit;
class QMenu;
class QWidget;
class TypedObject;

namespace LxTest {

// The designer's window, shown, on a panel file of a folder of its own,
// written from content (the children of "gui") unless content is null.
class EditorWindow
{
public:
    explicit EditorWindow(const QByteArray &content, const QString &fileName = QStringLiteral("panel.xml"));
    ~EditorWindow();

    // The window on a copy of a panel file, of the same name.
    static std::unique_ptr<EditorWindow> onCopyOf(const QString &file);

    Editor *editor() const { return editor_.get(); }
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }
    QByteArray fileBytes() const;
    // Ctrl+S in the window, as the user saves.
    void save() const;
    // The marks of a modified panel that the window shows: "title, Save,
    // Undo" for each that it shows.
    QString modifiedMarks() const;
    // The panel file read anew; null, with the reader's error warned, when
    // it does not open.
    std::unique_ptr<GUI> reopened() const;

    // Opens the editor of the property's value cell in the property table,
    // as a double-click does; null when the table shows no such property.
    QWidget *openCellEditor(const QString &property) const;
    // Return in the open cell editor field; true once the table has taken
    // the value and closed the editor.
    bool confirmCellEditor(QWidget *field) const;
    // Types over the whole text of the property's value cell with real keys
    // and confirms it; true once the table has taken the value.
    bool typeIntoCell(const QString &property, const QString &typed) const;

    // One of the window's actions by its text (the first found), or null.
    QAction *action(const QString &text) const;
    // The texts of a menu's entries, "-" for a separator.
    static QStringList entries(const QMenu *menu);

private:
    struct FileBytes
    {
    };
    EditorWindow(const QString &fileName, const QByteArray &bytes, FileBytes);

    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<Editor> editor_;
};

// The text field of a cell editor: the editor itself or its field.
QLineEdit *textFieldOf(QWidget *cellEditor);
// The property's value as the property table shows it.
QString cellText(const TypedObject *object, const QString &property);

// The identity that the designer's start-up sets: settings land where it
// stores them.
void setDesignerIdentity();

} // namespace LxTest

#endif
