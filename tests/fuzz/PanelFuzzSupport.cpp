#include "PanelFuzzSupport.h"

#include "Common/SetupTypes.h"

#include <QApplication>
#include <QEvent>

namespace OrvFuzz {

void startPanelLibrary()
{
    static QApplication *application = nullptr;
    if (application)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    application = new QApplication(argc, argv);
    SetupGUITypes();
}

void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace OrvFuzz
