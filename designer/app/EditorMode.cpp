#include "app/EditorMode.h"

#include "app/AppParameters.h"
#include "types/Resources.h"
#include "window/Editor.h"

#include "appinfo/SplashScreenWrapper.h"

#include <QApplication>
#include <QPixmap>

#include <memory>

int runEditorMode(const AppParameters &parameters)
{
    initDesignerResources();
    // Deletes itself when the splash closes.
    auto *splash = new SplashScreenWrapper(QPixmap(QStringLiteral(":/images/LumetraGUI_logo.png")),
                                           QPixmap(QStringLiteral(":/images/vantreso_logo.png")));
    Resources::init();
    std::unique_ptr<Editor> editor(new Editor);
    editor->open(parameters.fileName());
    splash->finishAfter(1, editor.get());
    return QApplication::exec();
}
