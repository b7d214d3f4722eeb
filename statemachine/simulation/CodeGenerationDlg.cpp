/*
 * Runs the dialog that generates simulation code for a state machine, has it compiled and loads
 * the library that results. Control passes from generateCode to buildCode, which starts the
 * builder and returns; the builder's result signal later enters buildResult, which loads the
 * library and accepts the dialog, or cleans up. The builder's file list and the loaded library are
 * shared by all these steps. The library has to be unloaded before its files are cleaned away, so
 * cleaning goes through cleanDestinationFolder except after a failed generation.
 */
#include "simulation/CodeGenerationDlg.h"
#include "ui_CodeGenerationDlg.h"

#include "simulation/CompilerFiles.h"
#include "simulation/GenerationFolder.h"
#include "simulation/InstallerDialog.h"
#include "simulation/SimulationLibrary.h"
#include "simulation/SimulationResources.h"

#include "Common/ApplicationSettings.h"
#include "Common/CodeGenerator/SimulationCodeGenerator.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/TopStateData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// An empty message or chooseFolder falls back to the function in Prompts, so both members can be
// called without a test. The machine may be null; generateCode then does nothing until
// setStateMachine gives one.
CodeGenerationDlg::CodeGenerationDlg(TopStateData *machine, const QString &documentPath, QWidget *parent,
                                     MessageFunction message, FolderFunction chooseFolder)
    : QDialog(parent),
      ui_(new Ui::CodeGenerationDlg),
      machine_(machine),
      library_(new SimulationLibrary(std::string())),
      builder_(new EngineBuilder),
      extension_(QStringLiteral("so")),
      message_(message ? std::move(message) : MessageFunction(Prompts::message)),
      chooseFolder_(chooseFolder ? std::move(chooseFolder)
                                 : FolderFunction([](QWidget *parent, const QString &startFolder) {
                                       return Prompts::folderName(parent, QString(), startFolder);
                                   }))
{
    initSimulationResources();
    ui_->setupUi(this);

    QString destination = ApplicationSettings::instance()->destinationPath();
    if (destination.isEmpty())
        destination = QDir::currentPath();
    ui_->dstFolderLe->setText(destination);
    if (machine_)
        setStateMachine(machine_, documentPath);
    // Every build is a release build.
    ui_->debugCBox->hide();
    ui_->dbgCompilationLbl->hide();
    ui_->debugCBox->setChecked(false);

    connect(ui_->generateBtn, &QPushButton::clicked, this, &CodeGenerationDlg::generateCode);
    connect(ui_->closeBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(ui_->searchCompilerBtn, &QPushButton::clicked, this, &CodeGenerationDlg::searchCompiler);
    connect(ui_->openDstFolderBtn, &QToolButton::clicked, this, &CodeGenerationDlg::openDstFolder);
    connect(builder_, &EngineBuilder::result, this, &CodeGenerationDlg::buildResult);
}

CodeGenerationDlg::~CodeGenerationDlg()
{
    // Stores the folder as entered, without the generation folder that buildPath adds. This and
    // the cleaning must come before the deletes: the cleaning uses the library and the builder,
    // and may write to the log.
    ApplicationSettings::instance()->setDestinationPath(ui_->dstFolderLe->text());
    // The library of the last build goes with the editor.
    cleanDestinationFolder();
    delete ui_;
    delete library_;
    delete builder_;
}

void CodeGenerationDlg::setStateMachine(TopStateData *machine, const QString &documentPath)
{
    machine_ = machine;
    documentPath_ = documentPath;
    name_ = machine_ ? QString::fromLatin1(machine_->name().c_str()) : QString();
    setWindowTitle(name_);
}

int CodeGenerationDlg::exec()
{
    // A library loaded in an earlier run does not count as the result of this one.
    libraryLoaded_ = false;
    // The editor window makes the dialog before the start-up check may
    // configure a compiler: each run shows the one configured now.
    updateCompiler();
    return QDialog::exec();
}

bool CodeGenerationDlg::isLibraryLoaded() const
{
    // The flag alone is not enough: cleanDestinationFolder unloads the library without resetting
    // it.
    return libraryLoaded_ && library_->isValid();
}

bool CodeGenerationDlg::libraryLastModified(QDateTime &time) const
{
    if (!library_->isValid())
        return false;
    // When the file does not exist, time is overwritten with an invalid date and the answer is
    // false.
    time = QFileInfo(QFile::decodeName(QByteArray::fromStdString(library_->fileName()))).lastModified();
    return !time.isNull() && time.isValid();
}

// Only an empty field is replaced: by the current folder, or by the home folder when the current
// one is not writable. A folder that was entered is used as it is. The field itself is not
// changed, so the choice is made anew on each call.
QString CodeGenerationDlg::buildPath(bool endsWithSeparator)
{
    QString destination = ui_->dstFolderLe->text();
    if (destination.isEmpty()) {
        destination = QDir::currentPath();
        if (!QFileInfo(destination).isWritable())
            destination = QDir::homePath();
    }
    QString path = generationFolder(destination);
    if (endsWithSeparator)
        path += QLatin1Char('/');
    return path;
}

void CodeGenerationDlg::generateCode()
{
    if (!machine_)
        return;
    // The library of the previous run is released before its files are
    // replaced.
    cleanDestinationFolder();
    SimulationCodeGenerator generator(machine_);
    generator.setDocumentPath(documentPath_);
    appendLog(tr("Start code generation for %1").arg(name_), Progress);
    const QString path = buildPath(false);
    if (!QFileInfo(path).isDir() && !QDir().mkpath(path)) {
        appendLog(tr("Cannot create the destination folder %1").arg(path), Failure);
        return;
    }
    appendLog(tr("Start generation in %1").arg(path), Progress);
    if (!generator.generate(path)) {
        const OrvError error = generator.lastError();
        // The editor learns the state or transition from the error signal.
        appendLog(tr("Error: %1").arg(generator.errorText()), Failure);
        // A failed run may have written some files: they go with the folder.
        builder_->setLibrary(name_, buildPath(true));
        builder_->sourceFiles() = generator.generatedFiles();
        builder_->clean();
        // Emitted last, once the log is written and the files are gone. The local variable hides
        // the signal of the same name, hence the explicit this.
        emit this->error(error);
        return;
    }
    buildCode(generator.generatedFiles());
}

// Expects a non-null machine_, which generateCode has checked. When the build does not start, the
// files are cleaned here; otherwise they must stay in place until buildResult arrives.
void CodeGenerationDlg::buildCode(QStringList files)
{
    if (!library_->unload())
        appendLog(tr("Cannot unload library: %1").arg(QString::fromStdString(library_->lastError())), Notice);
    builder_->sourceFiles().clear();
    builder_->setLibrary(name_, buildPath(true));
    // Every file written is listed, so that the cleaning finds them all; the
    // builder compiles only the sources among them.
    builder_->sourceFiles() = files;
    builder_->setHasExternalSources(machine_->externalFiles()->hasSimulationSources());
    if (!builder_->build(ui_->debugCBox->isChecked())) {
        appendLog(tr("Cannot build library: %1").arg(builder_->errorString()), Failure);
        cleanDestinationFolder();
        return;
    }
    // A second generation would clean the folder whose sources the compiler
    // reads: Generate waits for the build's result.
    ui_->generateBtn->setEnabled(false);
}

// Only a build whose library has loaded returns early and keeps its files. Every other outcome, a
// failed load included, falls through to the cleaning at the end.
void CodeGenerationDlg::buildResult(EngineBuilder::Result res)
{
    ui_->generateBtn->setEnabled(true);
    switch (res.status) {
    case EngineBuilder::Done:
        appendLog(QStringLiteral("Build done"), Progress);
        loadLibrary();
        // loadLibrary returns nothing and logs its own failures, so the library itself is asked
        // whether it worked.
        if (library_->isValid()) {
            accept();
            return;
        }
        break;
    case EngineBuilder::Failed:
        appendLog(tr("Build failed: %1\n%2").arg(res.errorOutput, res.output), Failure);
        if (!res.explanation.isEmpty())
            appendLog(res.explanation, Failure);
        break;
    case EngineBuilder::Error: appendLog(tr("Build error: %1").arg(res.message), Failure); break;
    case EngineBuilder::Stopped: appendLog(res.message, Notice); break;
    default: appendLog(QStringLiteral("Build result undefined"), Notice); break;
    }
    cleanDestinationFolder();
}

void CodeGenerationDlg::loadLibrary()
{
    appendLog(tr("Start loading library %1.%2").arg(name_, extension_), Progress);
    // The path is encoded the way Qt encodes file names for the system; libraryLastModified
    // decodes it with the matching call.
    library_->setFileName(QFile::encodeName(builder_->libraryFile(true)).toStdString());
    if (!library_->load()) {
        appendLog(tr("Cannot load library: %1").arg(QString::fromStdString(library_->lastError())), Failure);
        return;
    }
    appendLog(QStringLiteral("Library loaded"), Progress);
    if (!library_->resolve())
        appendLog(tr("Cannot resolve callbacks: %1").arg(QString::fromStdString(library_->lastError())), Failure);
    libraryLoaded_ = true;
}

// If the library cannot be unloaded, the files stay, as one of them is still in use. The first
// call, with nothing built yet, takes the same path.
void CodeGenerationDlg::cleanDestinationFolder()
{
    if (!library_->unload()) {
        appendLog(tr("Error while unloading the library, cannot clean (%1)")
                      .arg(QString::fromStdString(library_->lastError())),
                  Failure);
        return;
    }
    builder_->clean();
}

// Runs at the start of each exec and after a compiler was chosen. A configured path that no longer
// names a file is treated like none at all: compilerPath_ ends up empty and the user is told.
void CodeGenerationDlg::updateCompiler()
{
    compilerPath_ = builder_->compilerExecutable();
    if (!compilerPath_.isEmpty() && QFileInfo(compilerPath_).isFile()) {
        ui_->compilerLe->setText(compilerPath_);
        return;
    }
    compilerPath_.clear();
    message_(this, QMessageBox::Critical, QStringLiteral("ERROR"),
             QStringLiteral("Compiler not found, please select the compiler to simulate."), QMessageBox::Ok);
    ui_->compilerLe->setText(QStringLiteral("Not found!"));
}

void CodeGenerationDlg::searchCompiler()
{
    InstallerDialog dialog;
    // Passes the message function on, so that a replacement given to this dialog answers there
    // too.
    dialog.setMessageBox(message_);
    dialog.setWindowTitle(QStringLiteral("Select Compiler"));
    if (dialog.exec() == QDialog::Accepted)
        updateCompiler();
}

void CodeGenerationDlg::openDstFolder()
{
    // Takes the generation folder's name off again, so that the choice starts in the destination
    // itself. Otherwise accepting the proposed folder would nest a generation folder inside
    // another, since buildPath adds the name each time.
    const QString start = buildPath(true).remove(QLatin1String(GenerationFolderName) + QLatin1Char('/'));
    const QString chosen = chooseFolder_(this, start);
    if (!chosen.isEmpty())
        ui_->dstFolderLe->setText(QDir::fromNativeSeparators(chosen));
}

void CodeGenerationDlg::appendLog(const QString &text, int level)
{
    // Indexed by level, so the order must follow the level values, and a new level up to Failure
    // needs its colour here.
    static const char *const colours[] = {"black", "#008000", "red"};
    // Escaping comes first: done after the replacement, it would turn the inserted line breaks
    // into visible text. Compiler output often holds angle brackets, which would otherwise be read
    // as markup.
    QString shown = text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    if (level >= Progress && level <= Failure)
        shown = QStringLiteral("<font color=%1>%2</font>").arg(QLatin1String(colours[level]), shown);
    ui_->logTe->appendHtml(shown);
    ui_->logTe->ensureCursorVisible();
}
