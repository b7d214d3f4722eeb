#include "app/DisplayPlatform.h"
#include "app/Startup.h"

#include "Common/ImageFile.h"
#include "Common/ProgramSettings.h"

#include "files/BoundedRead.h"
#include "files/SettingsFile.h"
#include "files/WholeFile.h"

#include <QApplication>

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
        [](const QString &key, const QVariant &value) { return SettingsFile::application().setValue(key, value); });
    selectOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    return startDesigner();
}
