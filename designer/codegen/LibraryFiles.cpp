/*
 * Names the library files that generated projects depend on and checks a library folder for them.
 * The generator's include lines and the check in missingFrom draw on the same functions, so a
 * header added to one of these lists is also looked for in an installation. The check goes further
 * than one project: it takes the registered port and element types and the files listed in the
 * library's own qmake files. Paths are relative to the library folder throughout.
 */
#include "codegen/LibraryFiles.h"

#include "Elements/Element.h"
#include "Ports/Port.h"

#include "files/BoundedRead.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Relies on a header being named after its class: folder "Ports" and class "IntPort" give
// "Ports/IntPort.h". The sort is needed because a QSet has no fixed order.
QStringList sortedIncludes(const QString &folder, const QSet<QString> &classNames)
{
    QStringList list;
    for (const QString &name : classNames)
        list << QStringLiteral("%1/%2.h").arg(folder, name);
    list.sort();
    return list;
}

QSet<QString> classNames(const QList<Type> &types)
{
    QSet<QString> names;
    for (const Type &type : types)
        names.insert(QString::fromUtf8(type.metaObject->className()));
    return names;
}

// The files that the library's qmake include files name, as paths inside
// the library: "$$LXGUI_ROOT/Elements/PlotElement.cpp" from the library's
// folder, "$$PWD/LxGUIFiles.pri" from the qmake folder. A pattern, a name
// built from variables, the library's folder itself ("$$PWD/..") and a place
// outside it name no file of the library and are passed over; an unreadable
// include file names nothing, and is itself reported as missing.
QStringList listedInQmakeFiles(const QDir &library)
{
    // The first group tells which folder the path starts from, the second is the path. It ends at
    // white space, a parenthesis or a backslash, so a line continuation does not become part of
    // the name.
    static const QRegularExpression reference(QStringLiteral("\\$\\$(LXGUI_ROOT|PWD)/([^\\s()\\\\]+)"));
    const QString folder = QStringLiteral("qmake/");
    const QDir qmake(library.filePath(folder));
    QStringList listed;
    for (const QString &name : qmake.entryList({QStringLiteral("*.pri")}, QDir::Files)) {
        QByteArray bytes;
        QString ignored;
        if (!BoundedRead::readAll(qmake.filePath(name), &bytes, &ignored)) {
            listed << folder + name;
            continue;
        }
        for (const QString &line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
            // Cuts the line at its first "#", so a file named in a qmake comment is not asked for.
            QRegularExpressionMatchIterator matches = reference.globalMatch(line.section(QLatin1Char('#'), 0, 0));
            while (matches.hasNext()) {
                const QRegularExpressionMatch match = matches.next();
                // Cleaning lets the tests below see where the path really leads:
                // "$$PWD/../GUI/GUI.cpp" becomes "qmake/../GUI/GUI.cpp" and then "GUI/GUI.cpp",
                // while "$$PWD/.." becomes ".".
                const QString path = QDir::cleanPath(
                    (match.captured(1) == QLatin1String("PWD") ? folder : QString()) + match.captured(2));
                if (path.contains(QLatin1Char('$')) || path.contains(QLatin1Char('*')) || path == QLatin1String(".")
                    || path.startsWith(QLatin1String("..")))
                    continue;
                listed << path;
            }
        }
    }
    return listed;
}

} // namespace

namespace LibraryFiles {

QStringList projectIncludes(bool hasPanels)
{
    if (hasPanels)
        return {QStringLiteral("qmake/LxGUILib.pri"), QStringLiteral("qmake/QtBuild.pri")};
    return {QStringLiteral("qmake/NonQtBuild.pri")};
}

QString panelHeaderInclude()
{
    return QStringLiteral("Support/gui_handle.h");
}

QList<QStringList> panelSourceIncludes(const QSet<QString> &portClasses, const QSet<QString> &elementClasses)
{
    // The blocks are separate lists so that the caller can tell the groups apart; a panel without
    // elements gives an empty third block.
    return {{QStringLiteral("Common/CustomTypes.h"), QStringLiteral("GUI/GUI.h"), QStringLiteral("GUI/PortsList.h"),
             QStringLiteral("GUI/Frame.h")},
            sortedIncludes(QStringLiteral("Ports"), portClasses),
            sortedIncludes(QStringLiteral("Elements"), elementClasses),
            {QStringLiteral("Support/GUIChannel.h")}};
}

QString glueInclude()
{
    return QStringLiteral("Common/SetupTypes.h");
}

QStringList missingFrom(const QDir &library)
{
    // Both kinds of project are asked for, as the library has to serve models with and without
    // panels.
    QStringList needed = projectIncludes(true) + projectIncludes(false);
    needed << panelHeaderInclude() << glueInclude();
    for (const QStringList &block :
         panelSourceIncludes(classNames(Port::portTypes()), classNames(Element::elementTypes())))
        needed += block;
    needed += listedInQmakeFiles(library);
    // The qmake files may list headers already named above; without this step a missing one would
    // be reported twice.
    needed.removeDuplicates();
    QStringList missing;
    for (const QString &name : needed) {
        const QFileInfo file(library.filePath(name));
        // A folder under the expected name counts as missing, as does a file without read
        // permission.
        if (!file.isFile() || !file.isReadable())
            missing << name;
    }
    missing.sort();
    return missing;
}

} // namespace LibraryFiles
