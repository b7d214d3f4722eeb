/*
 * Gathers the names of the generated files and turns them into a qmake project. The add methods
 * record a name in its list and return the full path, but write nothing themselves. addProjectFile
 * puts the three lists into the .pro text, so whatever registers a file, ResourceSet::addTo
 * included, has to run before it. The finished texts and the library copy collect in files_.
 */
#include "codegen/Project.h"

#include "codegen/CodeText.h"
#include "codegen/GeneratedFile.h"
#include "codegen/LibraryFiles.h"
#include "codegen/LibraryPath.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

// The C style frames the whole header as one comment, while the other two mark each line: the XML
// style gives "<!-- File: x.qrc -->".
const CommentStyle Project::cStyle = {QStringLiteral("/*"), QStringLiteral("*/"), QStringLiteral("* "), QString()};
const CommentStyle Project::xmlStyle = {QString(), QString(), QStringLiteral("<!-- "), QStringLiteral(" -->")};
const CommentStyle Project::hashStyle = {QString(), QString(), QStringLiteral("# "), QString()};

namespace {

void writeBlock(QTextStream &out, const char *opening, const QStringList &files)
{
    if (files.isEmpty())
        return;
    out << opening << " \\" << Qt::endl;
    for (const QString &file : files)
        out << "    " << file << " \\" << Qt::endl;
    // The last name ends in a backslash too, so this empty line is what ends the list; without it
    // qmake would read the next assignment as part of this one.
    out << Qt::endl;
}

} // namespace

Project::Project(const QDir &outputFolder, QObject *parent) : QObject(parent), outputFolder_(outputFolder)
{
}

QString Project::addHeader(const QString &fileName)
{
    // Duplicates are not filtered: a name registered twice is listed twice in the .pro file.
    headers_.append(fileName);
    return outputFolder_.filePath(fileName);
}

QString Project::addSource(const QString &fileName)
{
    sources_.append(fileName);
    return outputFolder_.filePath(fileName);
}

QString Project::addResource(const QString &fileName)
{
    resources_.append(fileName);
    return outputFolder_.filePath(fileName);
}

void Project::writeFileHeader(QTextStream &out, const CommentStyle &style, const QString &fileName,
                              const QString &source)
{
    const auto line = [&](const QString &text) {
        out << style.linePrefix << commentText(text) << style.lineSuffix << Qt::endl;
    };
    // For styles without an opening mark this leaves an empty line, as the closing one does below.
    out << style.open << Qt::endl;
    line(QStringLiteral("File: ") + fileName);
    line(QString());
    line(QStringLiteral("Code generated automatically by LumetraGUI."));
    line(QString());
    line(QStringLiteral("Generator                     : LumetraGUI version ")
         + QCoreApplication::applicationVersion());
    // The time of the run makes the text differ from run to run even when the model has not
    // changed.
    line(QStringLiteral("Source code generated on      : ")
         + QDateTime::currentDateTime().toString(Qt::TextDate));
    if (!source.isEmpty())
        line(QStringLiteral("Source code generated from    : ") + source);
    line(QString());
    out << style.close << Qt::endl;
}

bool Project::addProjectFile(const QString &modelName, bool hasPanels, QString *error)
{
    const QString fileName = modelName + QLatin1String(".pro");
    addTextFile(files_, outputFolder_.filePath(fileName), [&](QTextStream &out) {
        writeFileHeader(out, hashStyle, fileName, QString());
        out << "TEMPLATE = app" << Qt::endl;
        out << "TARGET = " << modelName << Qt::endl;
        out << Qt::endl;
        if (hasPanels) {
            out << "QT += core gui" << Qt::endl;
            // Since Qt 5 the widgets are a module of their own; in Qt 4 they belong to gui.
            out << "greaterThan(QT_MAJOR_VERSION, 4): QT += widgets" << Qt::endl;
            out << Qt::endl;
        } else {
            out << "CONFIG += console" << Qt::endl;
            out << "CONFIG -= app_bundle" << Qt::endl;
            out << "CONFIG -= qt" << Qt::endl;
            out << Qt::endl;
        }
        // "gui-lib" here has to match the sub-folder that addLibraryCopy fills.
        for (const QString &name : LibraryFiles::projectIncludes(hasPanels))
            out << "include(gui-lib/" << name << ")" << Qt::endl;
        out << Qt::endl;
        writeBlock(out, "SOURCES +=", sources_);
        writeBlock(out, "HEADERS +=", headers_);
        writeBlock(out, "RESOURCES +=", resources_);
    });
    // The .pro text has already been handed over at this point, and a failed copy does not take it
    // back out of files_.
    return addLibraryCopy(libraryPath(), outputFolder_, files_, error);
}
