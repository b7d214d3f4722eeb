// Reads or writes the program's settings in a process of its own, as a later
// or earlier run of the program would.
//   settings_probe read    prints every value as a JSON object
//   settings_probe write   sets every value from a JSON object on stdin
#include "Common/ApplicationSettings.h"

#include "SettingsValues.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    ApplicationSettings settings;
    settings.initialise(ApplicationSettings::OrganisationName, ApplicationSettings::ApplicationName);

    if (arguments.value(1) == QLatin1String("read")) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly))
            return 2;
        out.write(QJsonDocument(SettingsValues::read(settings).toJson()).toJson());
        return 0;
    }
    if (arguments.value(1) == QLatin1String("write")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return 2;
        const QJsonDocument document = QJsonDocument::fromJson(in.readAll());
        if (!document.isObject())
            return 2;
        SettingsValues::fromJson(document.object()).write(settings);
        return 0;
    }
    std::fprintf(stderr, "usage: settings_probe read|write\n");
    return 2;
}
