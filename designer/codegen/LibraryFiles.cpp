#include "codegen/LibraryFiles.h"

#include "Elements/Element.h"
#include "Ports/Port.h"

#include <QFileInfo>

namespace {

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
    QStringList needed = projectIncludes(true) + projectIncludes(false);
    needed << panelHeaderInclude() << glueInclude();
    for (const QStringList &block :
         panelSourceIncludes(classNames(Port::portTypes()), classNames(Element::elementTypes())))
        needed += block;
    QStringList missing;
    for (const QString &name : needed) {
        if (!QFileInfo(library.filePath(name)).isFile())
            missing << name;
    }
    missing.sort();
    return missing;
}

} // namespace LibraryFiles
