#ifndef DESIGNER_WINDOW_EDITOR_H
#define DESIGNER_WINDOW_EDITOR_H

#include "panelfile/SkippedObject.h"

#include <QList>
#include <QMainWindow>
#include <QMap>

class Element;
class FrameScene;
class GUI;
class Port;
class PropertiesDelegate;
class PropertiesModel;
class QAction;
class QUndoStack;
class TypedObject;
class Ui_Editor;

// The designer's window: one panel file for the window's whole life, shown
// in the elements tree, the two port tables, the canvas and the property
// table, which share one selection. Every edit is a command on the window's
// undo stack, whose clean state is the saved state of the file; a panel that
// opening corrected has none until it is saved.
class Editor : public QMainWindow
{
    Q_OBJECT

public:
    Editor();
    ~Editor() override;

    // Once, right after construction: the file that Save writes. A missing
    // file is created with an empty panel; one that cannot be read is
    // reported, kept as it is and shown as an empty panel.
    void open(const QString &fileName);

    GUI *gui() const { return gui_; }
    FrameScene *scene() const { return scene_; }
    QUndoStack *undoStack() const { return undoStack_; }
    const QList<TypedObject *> &selection() const { return selection_; }

public slots:
    void showAbout();
    void exportImage();
    void save();
    void setSelection(TypedObject *object);
    void setSelection(QList<TypedObject *> objects);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void updateSelection();
    void updateFrameSelection();
    void selectElement(Element *element);
    void selectPort(Port *port);
    void updateState(bool clean);
    void moveSelectionUp();
    void moveSelectionDown();
    void removeSelection();
    void addElement();
    void addPort();
    void undo();
    void redo();
    void setEditPending(bool pending);

private:
    void createEditActions();
    // Every table of the window: an open cell editor closes, uncommitted.
    void discardOpenEditors();
    // Every table of the window: an open cell editor closes, its value taken.
    // False, with the message that says why, while the property table's
    // editor holds what its cell cannot take: it stays open.
    bool commitOpenEditors();
    void createTypeActions();
    void createBanner();
    void connectPanes();
    // The key of a window setting: "Editor/geometry".
    QString settingsKey(const char *name) const;
    void restoreGeometrySettings();
    // True when the panel is in the file; false when writing failed or the
    // user kept the file as it is.
    bool write(const QString &fileName);
    // The newer version, the skipped objects and the ports without a name of
    // their own of a file that loaded.
    void reportWhatTheLoadLeftOut();
    bool mayReplaceUnreadFile();
    bool mayDropSkippedObjects();
    void clearPropertyTable();
    void showInPropertyTable(TypedObject *object);
    void moveSelection(int step);

    Ui_Editor *ui_;
    GUI *gui_ = nullptr;
    FrameScene *scene_;
    QUndoStack *undoStack_;
    QList<TypedObject *> selection_;
    QString fileName_;
    PropertiesDelegate *delegate_;
    PropertiesModel *propertiesModel_ = nullptr;

    QAction *moveUpAction_ = nullptr;
    QAction *moveDownAction_ = nullptr;
    QAction *deleteAction_ = nullptr;
    // By action text: the order of the Insert menu and the add buttons.
    QMap<QString, QAction *> elementActions_;
    QMap<QString, QAction *> inputPortActions_;
    QMap<QString, QAction *> outputPortActions_;
    // The file existed but could not be read: it is not written over
    // without the user's consent.
    bool unreadFile_ = false;
    // A cell editor holds typing not yet taken: Save takes and writes it.
    bool editPending_ = false;
    // What the load left out of the panel: writing the file loses it.
    QList<SkippedObject> skippedObjects_;
};

#endif
