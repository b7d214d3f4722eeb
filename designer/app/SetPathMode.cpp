#include "app/SetPathMode.h"

#include "app/AppParameters.h"
#include "app/StartupMessages.h"

#include "codegen/LibraryFiles.h"
#include "codegen/LibraryPath.h"

#include "Common/ImagePath.h"
#include "Common/ProgramSettings.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Changes into the installation's sub-folder; says which one is missing
// when it cannot, since this mode runs from a terminal or an installer.
bool enter(QDir &folder, const QString &name)
{
    if (folder.cd(name))
        return true;
    StartupMessages::print(QStringLiteral("Error"),
                           QCoreApplication::translate("SetPathMode", "The folder %1 has no sub-folder \"%2\".")
                               .arg(QDir::toNativeSeparators(folder.absolutePath()), name));
    return false;
}

// A library that lacks what generated projects include would be stored
// without a word, and only make would fail, in every project generated.
bool holdsWhatProjectsInclude(const QDir &library)
{
    const QStringList missing = LibraryFiles::missingFrom(library);
    if (missing.isEmpty())
        return true;
    StartupMessages::print(
        QStringLiteral("Error"),
        QCoreApplication::translate("SetPathMode", "The folder %1 lacks what generated projects include: %2.")
            .arg(QDir::toNativeSeparators(library.absolutePath()), missing.join(QStringLiteral(", "))));
    return false;
}

} // namespace

int runSetPathMode(const AppParameters &parameters)
{
    const QDir folder(parameters.path());
    if (!folder.exists()) {
        StartupMessages::print(QStringLiteral("Error"),
                               QCoreApplication::translate("SetPathMode", "The folder %1 does not exist.")
                                   .arg(QDir::toNativeSeparators(folder.absolutePath())));
        return -1;
    }
    // Both are found and the library checked before either is stored: half
    // an installation would leave the settings naming images of one and a
    // library of another.
    QDir images(folder);
    QDir library(folder);
    if (!enter(images, QStringLiteral("default-images")) || !enter(library, QStringLiteral("gui-lib")) ||
        !holdsWhatProjectsInclude(library))
        return -1;
    // In one write: a run killed or failing between two, or another run at
    // once, would leave the images of one installation with the library of
    // another. The settings file says itself why it was not written.
    QVariantMap paths = ImagePath::defaultBasePathSetting(images);
    paths.insert(libraryPathSetting(library));
    return ProgramSettings::setValues(paths) ? 0 : -1;
}
