#ifndef ORV_CODEGENERATOR_BATCHGENERATOR_SMTARGETGENERATOR_H
#define ORV_CODEGENERATOR_BATCHGENERATOR_SMTARGETGENERATOR_H

#include "Common/CodeGenerator/ExternalCopyNames.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class DataModel;
class TopStateData;

// The "-target" batch run: reads the options of the command line, a machines
// description file ("<index> <document>" lines) and a blocks description file
// ("<block> <index>" lines, one per instance), generates target C for every
// machine in ascending index order (the flat generator for machines without
// super states, the hierarchical one otherwise) and a common header that
// includes every machine header. The first failure ends the run. Files go
// into the "-path" folder as given, which must exist: a mistyped folder fails
// the run instead of growing a new tree.
//
// Progress goes to the process logger at the information level; a failure is
// also printed on stderr and kept in errorString().
class SmTargetGenerator : public QObject
{
    Q_OBJECT
public:
    explicit SmTargetGenerator(QObject *parent = nullptr);
    ~SmTargetGenerator() override;

    // The whole run: options, description files, generation. The
    // application's quit is posted after a failure, and after a success when
    // quitWhenDone is true.
    bool run(bool quitWhenDone);

    // Fills the options from the arguments; false at the first bad option.
    bool parseArguments();
    virtual bool readDescriptions();
    virtual bool generate();
    // The header named after "-output" that includes every machine header,
    // written alone.
    bool writeCommonHeader();
    // Posts the application's quit: the program ends when its loop runs.
    void quit();

    // The arguments are the application's unless set here (program first).
    void setArguments(const QStringList &arguments) { arguments_ = arguments; }

    QString compilerPath() const { return compilerPath_; }
    QString typesFile() const { return typesFile_; }
    QString outputPath() const { return outputPath_; }
    QString machinesDescription() const { return machinesDescription_; }
    QString blocksDescription() const { return blocksDescription_; }
    QString outputName() const { return outputName_; }
    bool debug() const { return debug_; }
    bool optimized() const { return optimized_; }
    const QMap<int, QString> &headerFiles() const { return headerFiles_; }
    const QMap<int, QString> &documentFiles() const { return documentFiles_; }
    const QMap<int, int> &instanceCounts() const { return instanceCounts_; }

    // The failure that ended the last run; empty after a success.
    QString errorString() const { return errorString_; }
    // The common header's path: "<output>.h" in the output folder.
    QString commonHeaderPath() const;
    // path in the output folder.
    QString outputFilePath(const QString &fileName) const;

protected:
    // Called for every blocks line (counted from 0) whose numbers are good;
    // counts one instance of the machine. False refuses the file, with why
    // in refusal, said after the file's name.
    virtual bool addBlock(int blockId, int machine, int line, QString *refusal);
    // Called right after the machine was generated and its header entered.
    virtual void machineGenerated(int index, const DataModel *dataModel);

    // Generates every machine in index order, for a MicroDAQ build or not.
    bool generateMachines(bool microDaq);

    // Logs message at the information level.
    static void log(const QString &message);
    // What the generator of document warned of, on stderr; the run goes on.
    static void warn(const QString &document, const std::vector<std::string> &warnings);
    // A failure: message goes to stderr and into errorString(); false.
    bool report(const QString &message);
    // A failure that is also logged.
    bool fail(const QString &message);

    // A file of the run itself, not of a machine, and what names it in
    // messages.
    struct RunFile
    {
        QString what;
        QString path;
    };
    // The run's files in the order of their texts: the common header.
    virtual std::vector<RunFile> runFiles() const;
    // The common header's text; false when a machine has no header.
    bool commonHeaderText(QByteArray *text);
    // Writes the first texts.size() run files together, whole: when one
    // cannot be written, none is, and every earlier file stays.
    bool writeRunFiles(const QList<QByteArray> &texts);

    // A file that the run writes into the output folder, and the machine it
    // belongs to (0 for a file of the run).
    struct OutputFile
    {
        QString name;
        int machine;
    };
    // Every file and folder that the run writes into the output folder but
    // the common header: each machine's four files and the folder of the
    // copies of external files.
    virtual std::vector<OutputFile> outputFiles() const;

    QStringList arguments_;
    QString compilerPath_;
    QString typesFile_;
    QString outputPath_;
    QString machinesDescription_;
    QString blocksDescription_;
    QString outputName_;
    bool debug_ = false;
    bool optimized_ = false;
    QMap<int, QString> headerFiles_;
    QMap<int, QString> documentFiles_;
    QMap<int, int> instanceCounts_;

private:
    // The value after option, or false when it has none.
    bool optionValue(const QString &option, QString *value) const;
    // The "-path" folder is not made: a missing one (or a file) ends the run
    // before anything is written.
    bool checkOutputFolder();
    // The common header, written last, would replace a machine's header of
    // the same name, or take its include guard: such a name is refused
    // before anything is written. Names are compared ignoring letter case,
    // as some file systems and every guard do.
    bool checkOutputName();
    // A run file, a machine's file or the list of external files whose path
    // cannot take a file (no regular file, read-only), or a folder of them
    // whose landing lock cannot be taken (see LandingLocks::checkPath), is
    // refused before any file of the run is written, as the writer would
    // refuse it after the machines of lower index. The utils headers and the
    // list are read before they are replaced: a named pipe there would wait
    // for a writer.
    bool checkRunFiles(bool microDaq);
    bool runFileFailed(const QString &step, const RunFile &file, const QString &reason);
    // The four files of machine index.
    static QStringList machineFileNames(int index);
    bool generateMachine(int index, bool customTypes, bool microDaq);
    // Machines may share an external file, but two different files of one
    // name, of one machine or of two, would overwrite each other in the
    // shared copy folder; a name that the build cannot carry is refused, and
    // so is the name of a file of the output folder, which "#include" would
    // find first.
    bool checkExternalFiles(int index, const TopStateData *machine, bool microDaq);
    // Keeps the names of the output folder from the copies of external files.
    void reserveOutputNames();
    bool blocksFileError(const QString &what);

    ExternalCopyNames externalCopies_;
    QString errorString_;
};

#endif
