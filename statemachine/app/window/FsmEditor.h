#ifndef ORV_APP_WINDOW_FSMEDITOR_H
#define ORV_APP_WINDOW_FSMEDITOR_H

#include "app/window/Alignment.h"

#include "Common/Common.h"
#include "Common/DataStructures/OrvError.h"
#include "GraphicItems/EditorCommon.h"
#include "editor/FsmManager.h"
#include "editor/History.h"

#include <QGraphicsScene>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointF>
#include <QString>

#include <array>

class AboutDlg;
class CheckReportWdg;
class CodeGenerationDlg;
class DataModel;
class PaletteWidget;
class QAction;
class QCloseEvent;
class SimulationDlg;
class Ui_FsmEditor;

// The state-machine editor window: one document, shown on a canvas and edited
// through the window's editing model and undo history, with the document's
// lifecycle (new, open, recent files, save, save as, the unsaved-changes
// question), the editing, check and export commands, generating and building
// the simulation library, simulating it with the diagram locked, and the
// alignment of selected states.
class FsmEditor : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int MaxRecentFiles = 5;

    explicit FsmEditor(QWidget *parent = nullptr);
    // Writes the window settings.
    ~FsmEditor() override;

    // Loads the document and binds the window to it for good: New, Open,
    // Save As and the recent files are disabled and Simulate is hidden. A
    // document that does not load is reported; the window then keeps its
    // empty untitled document.
    void openFile(const QString &path);

    Ui_FsmEditor *form() const { return ui_; }
    FsmManager *fsmManager() { return &fsmManager_; }
    const QString &currentFile() const { return currentFile_; }
    bool isModified() const { return modified_; }
    CheckReportWdg *checkReport() const { return checkReportWdg_; }
    AboutDlg *aboutDialog() const { return aboutDlg_; }

    // Asks whether unsaved changes are to be saved: true when there are none,
    // on No, or on Yes when the save succeeds; false on Cancel.
    bool maybeSave();
    // Hides the window with its check report, as the document goes: the
    // write of the window's settings that follows may wait for another
    // run's lock.
    void hideWindows();
    // The simulation block's server that Simulate connects to; without one
    // the simulation dialog only shows the diagram, and its log says why.
    void setSimulationChannel(const QString &channel);

signals:
    void SI_Closed();
    void SI_BringToBack();
    // A new document is shown or the data model was replaced.
    void SI_FsmEditor(const DataModel *model);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void SL_New();
    void SL_Open();
    bool SL_Save();
    bool SL_SaveAs();
    void SL_ExportTo();
    void SL_openRecentFile();
    void SL_clearAllRecentFile();
    void SL_DataModel();
    void SL_ExternalFiles();
    void SL_Preferences();
    void SL_GenerateAndBuildCode();
    void SL_Simulate();
    void SL_CodeGenerationError(OrvError err);
    void SL_CurrentState(const int *ids, int size);
    void SL_CurrentTransition(const int *ids, int size);
    void SL_RepositionGuardsAndActions();
    void SL_PageAlignment();
    void SL_AlignLeft();
    void SL_AlignRight();
    void SL_AlignTop();
    void SL_AlignBottom();
    void SL_CenterHorizontally();
    void SL_CenterVertically();
    void SL_History(HistoryAction action);
    void SL_AddItem(EditorItemId item, QPointF position);
    void SL_Undo();
    void SL_Redo();
    void SL_Cancel();
    void SL_Copy();
    void SL_Cut();
    void SL_Paste();
    void SL_CloseSuperState();
    void SL_illegalTransition();
    void SL_checkError(StateId sid);
    void SL_checkError(TransitionId tid);
    void SL_modified();

private:
    void createPalette();
    void createLogoButton();
    void createRecentFileActions();
    void createConnections();
    void readSettings();
    void writeSettings();
    void updateWindowTitle();
    void setCurrentFile(const QString &path);
    void addRecentFile(const QString &path);
    void setRecentFileAction(QAction *action, const QString &path);
    void clearRecentFileAction(QAction *action, bool disableEmptyMenu);
    void removeRecentFile(const QString &path);
    QStringList recentFiles() const;
    // Writes the document to path and binds the window to it; a failure is
    // reported and changes nothing.
    bool saveFile(const QString &path);
    // A library is loaded and not older than the saved document.
    bool isLibraryUpToDate() const;
    // Loads path in place of the shown document; reports a failure.
    bool loadDocument(const QString &path);
    QMessageBox::StandardButton message(QMessageBox::Icon icon, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    // The rectangle that page alignment aligns to, in scene units.
    QRectF alignmentArea() const;
    // The visible part of the canvas from the scene origin, in scene units.
    QSizeF visiblePage() const;
    void align(Alignment::Command command);

    Ui_FsmEditor *ui_;
    QGraphicsScene scene_;
    History history_;
    FsmManager fsmManager_;
    QString currentFile_;
    bool modified_ = false;
    CheckReportWdg *checkReportWdg_ = nullptr;
    CodeGenerationDlg *codeGenerationDlg_ = nullptr;
    SimulationDlg *simulationDlg_ = nullptr;
    std::array<QAction *, MaxRecentFiles> recentFileActions_{};
    bool pageAlignment_ = false;
    AboutDlg *aboutDlg_ = nullptr;
    PaletteWidget *palette_ = nullptr;
    bool oldVersion_ = false;
    // Bound to one document for good (openFile): the recent files stay off.
    bool singleFile_ = false;
};

#endif
