#ifndef ORV_SIMULATION_CODEGENERATIONDLG_H
#define ORV_SIMULATION_CODEGENERATIONDLG_H

#include "simulation/EngineBuilder.h"
#include "simulation/MessageFunction.h"

#include "Common/DataStructures/OrvError.h"

#include <QDateTime>
#include <QDialog>

#include <functional>

class SimulationLibrary;
class TopStateData;

namespace Ui {
class CodeGenerationDlg;
}

// Turns the editor's machine into a loaded simulation library: generates its
// sources into the work folder "tmp_orv_gen_files" below the destination,
// builds them in the background with the configured compiler and loads the
// result, logging every step in colour. A library that loads and resolves
// stays loaded and the dialog accepts, so that Simulate can run it; the work
// folder is cleaned before the next generation and when the dialog goes.
// Generate waits while a build runs; each run of the dialog shows the
// compiler configured then.
class CodeGenerationDlg : public QDialog
{
    Q_OBJECT
public:
    // Asks for a folder, starting in the given one; empty when cancelled.
    using FolderFunction = std::function<QString(QWidget *parent, const QString &startFolder)>;

    // documentPath: the machine's document, as messages name it. Empty
    // functions ask through Prompts (message boxes, folder choice).
    CodeGenerationDlg(TopStateData *machine, const QString &documentPath, QWidget *parent = nullptr,
                      MessageFunction message = {}, FolderFunction chooseFolder = {});
    ~CodeGenerationDlg() override;

    void setStateMachine(TopStateData *machine, const QString &documentPath);
    int exec() override;

    // A library was loaded by the last run of the dialog and is usable.
    bool isLibraryLoaded() const;
    // The loaded library file's time; false without a usable library.
    bool libraryLastModified(QDateTime &time) const;

signals:
    void error(OrvError err);

private slots:
    void generateCode();
    void buildCode(QStringList files);
    void loadLibrary();
    void searchCompiler();
    void openDstFolder();
    void buildResult(EngineBuilder::Result res);
    void cleanDestinationFolder();
    QString buildPath(bool endsWithSeparator);

private:
    enum LogLevel { Progress = 0, Notice = 1, Failure = 2 };

    void updateCompiler();
    void appendLog(const QString &text, int level);

    Ui::CodeGenerationDlg *ui_;
    TopStateData *machine_;
    QString documentPath_;
    QString name_;
    SimulationLibrary *library_;
    EngineBuilder *builder_;
    QString compilerPath_;
    QString extension_;
    bool libraryLoaded_ = false;
    MessageFunction message_;
    FolderFunction chooseFolder_;
};

#endif
