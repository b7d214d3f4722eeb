#include "app/DisplayPlatform.h"
#include "app/Startup.h"
#include "app/StartupMessages.h"

#include "Common/ImageFile.h"

#include "files/BoundedRead.h"
#include "files/WholeFile.h"

#include <QApplication>

namespace {

void printRefusedPicture(const QString &path, const QString &reason)
{
    StartupMessages::print(QStringLiteral("Warning"),
                           QStringLiteral("Picture \"%1\" is not shown: %2").arg(path, reason));
}

} // namespace

int main(int argc, char *argv[])
{
    WholeFile::ignoreFileSizeSignal();
    ImageFile::setReader(BoundedRead::readAll);
    ImageFile::setRefusal(printRefusedPicture);
    selectOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    return startDesigner();
}
