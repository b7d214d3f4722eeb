/*
 * Runs the interactive editor: without a display it stops before creating any window, otherwise it
 * creates the splash, opens the panel file in an Editor and enters the event loop.
 */
#include "app/EditorMode.h"

#include "app/AppParameters.h"
#include "app/DisplayPlatform.h"
#include "app/StartupMessages.h"
#include "types/Resources.h"
#include "window/Editor.h"

#include "appinfo/SplashScreenWrapper.h"

#include <QApplication>
#include <QPixmap>

#include <memory>

int runEditorMode(const AppParameters &parameters)
{
    // A window that no one sees would wait for its user for ever.
    if (runsWithoutDisplay()) {
        StartupMessages::print(QStringLiteral("Error"),
                               QStringLiteral("The editor needs a display: neither DISPLAY nor "
                                              "WAYLAND_DISPLAY is set."));
        return -1;
    }
    initDesignerResources();
    // Deletes itself when the splash closes.
    auto *splash = new SplashScreenWrapper(QPixmap(QStringLiteral(":/images/LumetraGUI_logo.png")),
                                           QPixmap(QStringLiteral(":/images/vantreso_logo.png")));
    Resources::init();
    // Owned here, so the editor is destroyed after the event loop ends but while the application
    // object still exists.
    std::unique_ptr<Editor> editor(new Editor);
    editor->open(parameters.fileName());
    splash->finishAfter(1, editor.get());
    return QApplication::exec();
}
