#include "app/DisplayPlatform.h"
#include "app/Startup.h"
#include "app/StartupMessages.h"

#include "Common/ImageFile.h"
#include "Common/ProgramSettings.h"

#include "files/BoundedRead.h"
#include "files/SettingsFile.h"
#include "files/WholeFile.h"

#include <QApplication>
#include <QSet>

namespace {

// Once a run for each picture, however many elements show it.
void printRefusedPicture(const QString &path, const QString &reason)
{
    static QSet<QString> named;
    if (named.contains(path))
        return;
    named.insert(path);
    StartupMessages::print(QStringLiteral("Warning"),
                           QStringLiteral("Picture \"%1\" is not shown: %2").arg(path, reason));
}

} // namespace

int main(int argc, char *argv[])
{
    WholeFile::ignoreFileSizeSignal();
    ImageFile::setReader(BoundedRead::readAll);
    // The settings of the program and of its panels in one file, read within
    // bounds and written whole.
    ProgramSettings::setStore(
        [](const QString &key, const QVariant &defaultValue) {
            return SettingsFile::application().value(key, defaultValue);
        },
        [](const QVariantMap &values) { return SettingsFile::application().setValues(values); });
    ImageFile::setRefusal(printRefusedPicture);
    selectOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    return startDesigner();
}
