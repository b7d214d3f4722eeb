#ifndef DESIGNER_CODEGEN_PROJECT_H
#define DESIGNER_CODEGEN_PROJECT_H

#include "codegen/DataTypeNames.h"
#include "codegen/ResourceSet.h"

#include "files/GeneratedFiles.h"

#include <QDir>
#include <QObject>
#include <QStringList>

class QTextStream;

// How a file-header comment is framed in one file language.
struct CommentStyle
{
    QString open;
    QString close;
    QString linePrefix;
    QString lineSuffix;
};

// The qmake project of one generation run: the output folder, the files
// generated into it (in the order they were registered), the C type names
// and the default resource set shared by all panels. The files are held in
// files() until the run writes them together.
class Project : public QObject
{
    Q_OBJECT

public:
    static const CommentStyle cStyle;
    static const CommentStyle xmlStyle;
    static const CommentStyle hashStyle;

    explicit Project(const QDir &outputFolder, QObject *parent = nullptr);

    const QDir &outputFolder() const { return outputFolder_; }
    DataTypeNames &typeNames() { return typeNames_; }
    ResourceSet &defaultResources() { return defaultResources_; }
    GeneratedFiles &files() { return files_; }

    // Each lists the file name and returns its path in the output folder.
    QString addHeader(const QString &fileName);
    QString addSource(const QString &fileName);
    QString addResource(const QString &fileName);

    const QStringList &headers() const { return headers_; }
    const QStringList &sources() const { return sources_; }
    const QStringList &resources() const { return resources_; }

    // The comment that opens every generated file; the source line is left
    // out when source is empty.
    static void writeFileHeader(QTextStream &out, const CommentStyle &style, const QString &fileName,
                                const QString &source);

    // Adds "<modelName>.pro" and a copy of the panel library tree beside it.
    bool addProjectFile(const QString &modelName, bool hasPanels, QString *error);

private:
    QDir outputFolder_;
    DataTypeNames typeNames_;
    ResourceSet defaultResources_;
    GeneratedFiles files_;
    QStringList headers_;
    QStringList sources_;
    QStringList resources_;
};

#endif
