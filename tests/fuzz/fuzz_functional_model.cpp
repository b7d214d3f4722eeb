// The functional model reader of the panel code generator, as the generate
// mode runs it: the model names the panels of the example folder (or any
// other file), and a generation either writes the project file or says why
// it failed.
//
// Input: the model; after a NUL byte, a panel file that the model may name
// "panel.xml", in place of the example folder.

#include "PanelFuzzSupport.h"

#include "codegen/CodeText.h"
#include "codegen/Generator.h"
#include "codegen/LibraryPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <algorithm>

namespace {

bool failureReported = false;

// Messages are only counted: thousands of runs a second would flood the log.
void countFailures(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtCriticalMsg)
        failureReported = true;
}

// The settings and the panel library to copy live in the input folder, never
// in the user's settings.
void startGenerator()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    OrvFuzz::startPanelLibrary();
    QCoreApplication::setOrganizationName(QStringLiteral("LxFuzz"));
    QCoreApplication::setApplicationName(QStringLiteral("functional_model"));
    const QDir folder(OrvFuzz::inputFolderPath());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath(QStringLiteral("settings")));
    const QString library = folder.filePath(QStringLiteral("library/Support"));
    if (!QDir().mkpath(library))
        OrvFuzz::fail("cannot create the library folder", library.toStdString());
    OrvFuzz::writeInputFile("library/Support/LxGUILib.pri", QByteArray("# library\n"));
    setLibraryPath(QDir(folder.filePath(QStringLiteral("library"))));
    qInstallMessageHandler(countFailures);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    startGenerator();
    const char *text = reinterpret_cast<const char *>(data);
    const char *end = text + size;
    const char *panel = std::find(text, end, '\0');
    const QString model = QFile::decodeName(OrvFuzz::writeInputFile("model.xml", text, size_t(panel - text)).c_str());
    QDir panels(QStringLiteral(LX_EXAMPLE_PANELS_DIR));
    if (panel != end) {
        OrvFuzz::writeInputFile("panel.xml", panel + 1, size_t(end - panel - 1));
        panels.setPath(OrvFuzz::inputFolderPath());
    }
    QDir output(OrvFuzz::inputFolderPath() + QStringLiteral("/out"));
    output.removeRecursively();

    failureReported = false;
    Generator generator(model, panels, output);
    if (generator.generate()) {
        if (!isCIdentifier(generator.modelName()))
            OrvFuzz::fail("a model name that is no identifier names a project", generator.modelName().toStdString());
        if (!QFile::exists(output.filePath(generator.modelName() + QLatin1String(".pro"))))
            OrvFuzz::fail("a generation without project file succeeds", generator.modelName().toStdString());
    } else if (!failureReported) {
        OrvFuzz::fail("a failed generation says nothing", model.toStdString());
    }
    OrvFuzz::flushDeletions();
    return 0;
}
