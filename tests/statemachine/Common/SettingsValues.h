/*
 * Gathers the program's settings into one plain value that can be read from and written to the
 * settings object, turned into JSON and back, and compared. JSON is the form in which the values
 * travel between two processes, so toJson() and fromJson() have to mirror each other. A new
 * setting needs a line in each of these functions and in the comparison.
 */
#ifndef ORV_TESTS_SETTINGSVALUES_H
#define ORV_TESTS_SETTINGSVALUES_H

#include "Common/ApplicationSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Every value of the program's settings at once, to carry them between the
// settings test and the settings probe, a process of its own.
struct SettingsValues
{
    QString compilerPath;
    QString compilerType;
    QString destinationPath;
    QStringList recentFiles;
    QByteArray windowGeometry;
    QByteArray windowState;

    // Filled by position, in the order of the fields. The first three are strings, so swapping two
    // of them would still compile.
    static SettingsValues read(const ApplicationSettings &settings)
    {
        return {settings.compilerPath(),    settings.compilerType(),   settings.destinationPath(),
                settings.recentFiles(),     settings.windowGeometry(), settings.windowState()};
    }

    void write(ApplicationSettings &settings) const
    {
        settings.setCompilerPath(compilerPath);
        settings.setCompilerType(compilerType);
        settings.setDestinationPath(destinationPath);
        settings.setRecentFiles(recentFiles);
        settings.setWindowGeometry(windowGeometry);
        settings.setWindowState(windowState);
    }

    QJsonObject toJson() const
    {
        // JSON strings hold text, not arbitrary bytes, so the two window values go out as Base64,
        // which is plain ASCII.
        return {{"compilerPath", compilerPath},
                {"compilerType", compilerType},
                {"destinationPath", destinationPath},
                {"recentFiles", QJsonArray::fromStringList(recentFiles)},
                {"windowGeometry", QString::fromLatin1(windowGeometry.toBase64())},
                {"windowState", QString::fromLatin1(windowState.toBase64())}};
    }

    static SettingsValues fromJson(const QJsonObject &json)
    {
        // A key that is absent gives an empty string, list or byte array, not an error.
        QStringList files;
        for (const QJsonValue &file : json.value("recentFiles").toArray())
            files.append(file.toString());
        return {json.value("compilerPath").toString(),
                json.value("compilerType").toString(),
                json.value("destinationPath").toString(),
                files,
                QByteArray::fromBase64(json.value("windowGeometry").toString().toLatin1()),
                QByteArray::fromBase64(json.value("windowState").toString().toLatin1())};
    }

    bool operator==(const SettingsValues &other) const
    {
        return compilerPath == other.compilerPath && compilerType == other.compilerType
            && destinationPath == other.destinationPath && recentFiles == other.recentFiles
            && windowGeometry == other.windowGeometry && windowState == other.windowState;
    }
};

// Lets QCOMPARE print both sides.
inline char *toString(const SettingsValues &values)
{
    // Qt Test releases the text with delete[], which matches the allocation made by qstrdup().
    return qstrdup(QJsonDocument(values.toJson()).toJson(QJsonDocument::Compact).constData());
}

#endif
