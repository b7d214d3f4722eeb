#ifndef LX_TESTS_EDITEDPANEL_H
#define LX_TESTS_EDITEDPANEL_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>

class Element;
class GUI;
class Port;
class TypedObject;

namespace LxTest {

// Registers the library's types and loads the type descriptions, once.
void prepareDesigner();

// "frame", "element N" or "input N" (from 1) of a panel; null when there is
// no such object.
TypedObject *objectAt(const GUI *gui, const QString &where);

// A panel loaded from a panel file's content (the children of "gui") and the
// undo stack that edits it; edits are checked through the file it saves.
class EditedPanel
{
public:
    explicit EditedPanel(const QByteArray &content);
    ~EditedPanel();

    bool isLoaded() const { return gui_ != nullptr; }
    GUI *gui() const { return gui_.get(); }
    QUndoStack *stack() { return &stack_; }
    Element *element(int index) const;
    Port *input(int index) const;

    // The panel file that saving now writes, attributes sorted.
    QString saved() const;
    // The folder of the panel file.
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<GUI> gui_;
    QUndoStack stack_;
};

} // namespace LxTest

#endif
