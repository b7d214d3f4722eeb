/*
 * Looks for Visual C++, MinGW and g++ through a probe, then turns a compiler kind into an argument
 * list and a process environment. Detection runs in the constructor and fills two maps by kind,
 * which the const methods read later, so a compiler installed afterwards is seen only by a new
 * object. Folders are still checked again when an environment is prepared. Stored executables use
 * "/", and the Windows logic turns them back to backslashes before it takes them apart.
 */
#include "simulation/DetectedCompilers.h"

#include "simulation/CompilerFiles.h"
#include "simulation/CompilerType.h"
#include "simulation/SystemCompilerProbe.h"

#include <QDir>
#include <QObject>

namespace {

// The Visual C++ logic builds Windows paths whatever the platform it runs on.
const QChar backslash('\\');

// An empty folder becomes a lone backslash, so callers must test for empty on the original value,
// not on the result.
QString withBackslash(const QString &folder)
{
    return folder.endsWith(backslash) ? folder : folder + backslash;
}

// Replaces explicitly, because QDir::fromNativeSeparators leaves backslashes alone on platforms
// other than Windows.
QString toSlashes(QString path)
{
    return path.replace(backslash, QLatin1Char('/'));
}

QString toBackslashes(QString path)
{
    return path.replace(QLatin1Char('/'), backslash);
}

// Registry versions of the Visual C++ kinds VC2008 to VC2015.
const char *const visualCppVersions[] = {"9.0", "10.0", "11.0", "12.0", "14.0"};

} // namespace

DetectedCompilers::DetectedCompilers()
    : DetectedCompilers(QSharedPointer<const CompilerProbe>(new SystemCompilerProbe))
{
}

DetectedCompilers::DetectedCompilers(QSharedPointer<const CompilerProbe> probe)
    : probe_(std::move(probe))
{
    registerCompilerTypeNames();
    detect();
}

QString DetectedCompilers::executablePath(int type) const
{
    return executables_.value(type, QStringLiteral(""));
}

// QMap keeps its keys sorted, which gives the ascending order.
QVector<int> DetectedCompilers::detectedTypes() const
{
    return executables_.keys().toVector();
}

void DetectedCompilers::detect()
{
    detectVisualCpp();
    detectMinGW();
    detectGcc();
}

void DetectedCompilers::detectVisualCpp()
{
    // Counts in step with visualCppVersions: "9.0" is VC2008 and the fifth entry, "14.0", is
    // VC2015. The array and the CompilerType values must keep the same order without gaps.
    int type = CompilerType::VC2008;
    for (const char *version : visualCppVersions) {
        // The first %1 stays open for the product, giving for example
        // "VisualStudio/9.0/Setup/VS/ProductDir". The Express product is asked only when that
        // value is empty.
        const QString key = QStringLiteral("%1/") + QLatin1String(version) + QStringLiteral("/Setup/VS/ProductDir");
        QString dir = probe_->registryValue(key.arg(QStringLiteral("VisualStudio")));
        if (dir.isEmpty())
            dir = probe_->registryValue(key.arg(QStringLiteral("VCExpress")));
        const QString base = withBackslash(dir);
        const QString cl = base + QStringLiteral("VC\\bin\\cl.exe");
        // Without the test for empty, base would be a lone backslash and the checks would look in
        // the root of the current drive.
        if (!dir.isEmpty() && probe_->exists(base + QStringLiteral("VC")) && probe_->exists(cl)) {
            executables_.insert(type, toSlashes(cl));
            installDirs_.insert(type, dir);
        }
        // Also advances past a version that was not found, else the later ones would be stored
        // under the wrong kind.
        ++type;
    }
}

void DetectedCompilers::detectMinGW()
{
    // Every drive is looked at: the last one holding MinGW wins.
    const QStringList roots = probe_->driveRoots();
    for (const QString &root : roots) {
        // Relies on the root ending in a separator, since none is added: "C:/" gives
        // "C:\MinGw\bin".
        const QString bin = toBackslashes(root) + QStringLiteral("MinGw\\bin");
        const QString gxx = bin + QStringLiteral("\\g++.exe");
        if (probe_->exists(bin) && probe_->exists(gxx))
            executables_.insert(CompilerType::MinGW, toSlashes(gxx));
    }
}

void DetectedCompilers::detectGcc()
{
    const QString gxx = probe_->executableOnPath(QStringLiteral("g++"));
    if (!gxx.isEmpty())
        executables_.insert(CompilerType::GCC, QDir::fromNativeSeparators(gxx));
}

void DetectedCompilers::compilerArguments(int type, const QStringList &sources, const QString &output,
                                          bool debug, QStringList &args) const
{
    for (const QString &source : sources) {
        // The caller's list may hold headers too, which must not be compiled on their own.
        if (isSourceFile(source))
            args << QDir::fromNativeSeparators(source);
    }
    const QString library = QDir::fromNativeSeparators(output);
    if (CompilerType::isVisualCpp(type)) {
        // cl hands everything after /link to the linker, so compiler options must come before it.
        args << (debug ? QStringLiteral("/Zi") : QStringLiteral("/Ox")) << QStringLiteral("/EHsc")
             << QStringLiteral("/link") << QStringLiteral("/DLL") << QObject::tr("/out:%1").arg(library);
    } else if (CompilerType::isGnu(type)) {
        args << (debug ? QStringLiteral("-g") : QStringLiteral("-O2")) << QStringLiteral("-Wall");
        if (type == CompilerType::GCC) {
            // Position independent code for a shared object, and no unique
            // symbols that would pin the library in memory when it is
            // unloaded for a rebuild.
            args << QStringLiteral("-fPIC") << QStringLiteral("-fno-gnu-unique");
        }
        // A symbol that nothing defines fails the build, named by the
        // linker, instead of the load or a step of the simulation.
        args << QStringLiteral("-Wl,--no-undefined") << QStringLiteral("-shared") << QStringLiteral("-o") << library;
        // The symbols that each object defines, for the reason of a failed
        // link (-Xlinker passes a path with a comma whole).
        args << QStringLiteral("-Xlinker") << QStringLiteral("-Map=") + linkMapFile(library);
    } else {
        // Drops what the caller had put in as well, such as the type definitions of a synchronous
        // build.
        args.clear();
    }
}

// Keeps the library's extension: "engine.so" gives "engine.so.map". The linker option and
// EngineBuilder's reading and removal of the map all take the name from here, so they agree.
QString DetectedCompilers::linkMapFile(const QString &output)
{
    return output + QStringLiteral(".map");
}

bool DetectedCompilers::configureEnvironment(QProcessEnvironment &environment, int type) const
{
    if (CompilerType::isVisualCpp(type) || type == CompilerType::MinGW)
        return setUpEnvironment(environment, type);
    // The environment stays as passed. EngineBuilder passes an empty one and then sets none on the
    // process, which inherits the program's own.
    return true;
}

bool DetectedCompilers::setUpEnvironment(QProcessEnvironment &environment, int type) const
{
    // Overwrites the caller's environment before anything is checked, so after a false return its
    // content must not be used.
    environment = probe_->systemEnvironment();
    if (!executables_.contains(type))
        return false;
    if (CompilerType::isVisualCpp(type))
        return setUpVisualCppEnvironment(environment, type);

    QString path = environment.value(QStringLiteral("PATH"));
    if (!path.isEmpty() && !path.endsWith(QLatin1Char(';')))
        path += QLatin1Char(';');
    const QString gxx = toBackslashes(executables_.value(type));
    // Keeps the trailing backslash: "C:\MinGw\bin\g++.exe" gives "C:\MinGw\bin\". A path without
    // any backslash gives an empty folder, which is refused below.
    const QString folder = gxx.left(gxx.lastIndexOf(backslash) + 1);
    if (folder.isEmpty() || !probe_->exists(folder))
        return false;
    // Appended last, so folders already in PATH are searched first.
    environment.insert(QStringLiteral("PATH"), path + folder);
    return true;
}

bool DetectedCompilers::setUpVisualCppEnvironment(QProcessEnvironment &environment, int type) const
{
    const QString product = installDirs_.value(type);
    if (product.isEmpty() || !probe_->exists(product))
        return false;
    const QString base = withBackslash(product);
    const QString vc = base + QStringLiteral("VC");
    const QString ide = base + QStringLiteral("Common7\\IDE");
    const QString sdk = probe_->registryValue(QStringLiteral("Microsoft SDKs/Windows/CurrentInstallFolder"));
    if (!probe_->exists(vc) || !probe_->exists(ide) || sdk.isEmpty() || !probe_->exists(sdk))
        return false;
    // Set before the remaining folders are checked, so a later failure leaves these three in place
    // without the matching INCLUDE and LIB.
    environment.insert(QStringLiteral("VSINSTALLDIR"), product);
    environment.insert(QStringLiteral("WindowsSdkDir"), sdk);
    environment.insert(QStringLiteral("VCINSTALLDIR"), vc);

    const QString vcBin = vc + QStringLiteral("\\bin");
    const QString vcPackages = vc + QStringLiteral("\\VCPackages");
    const QString sdkInclude = withBackslash(sdk) + QStringLiteral("INCLUDE");
    const QString vcInclude = vc + QStringLiteral("\\INCLUDE");
    const QString sdkLib = withBackslash(sdk) + QStringLiteral("LIB");
    const QString vcLib = vc + QStringLiteral("\\LIB");
    // One missing folder fails the whole set-up.
    for (const QString &folder : {vcBin, vcPackages, sdkInclude, vcInclude, sdkLib, vcLib}) {
        if (!probe_->exists(folder))
            return false;
    }
    QString path = environment.value(QStringLiteral("PATH"));
    if (!path.isEmpty() && !path.endsWith(QLatin1Char(';')))
        path += QLatin1Char(';');
    path += ide + QLatin1Char(';') + vcBin + QLatin1Char(';') + vcPackages;
    QString include = sdkInclude + QLatin1Char(';') + vcInclude;
    QString lib = sdkLib + QLatin1Char(';') + vcLib;
    // From Visual C++ 2015 on, the C run time's headers and libraries come with the Windows 10 Kit
    // and no longer lie below VC.
    if (type == CompilerType::VC2015 && !findUniversalCrt(&include, &lib))
        return false;
    environment.insert(QStringLiteral("PATH"), path);
    // INCLUDE and LIB replace inherited values, whereas PATH extends the inherited one.
    environment.insert(QStringLiteral("INCLUDE"), include);
    environment.insert(QStringLiteral("LIB"), lib);
    return true;
}

// Appends the universal C run time of the first Windows 10 Kit version that
// has it both below Include and below Lib.
bool DetectedCompilers::findUniversalCrt(QString *include, QString *lib) const
{
    QString kit = probe_->registryValue(QStringLiteral("Windows Kits/Installed Roots/KitsRoot10"));
    if (kit.isEmpty() || !probe_->exists(kit))
        return false;
    kit = withBackslash(kit);
    const QString kitInclude = kit + QStringLiteral("INCLUDE");
    const QString kitLib = kit + QStringLiteral("LIB");
    if (!probe_->exists(kitInclude) || !probe_->exists(kitLib))
        return false;
    QStringList versions = probe_->subFolders(kitInclude);
    // Text order makes the choice independent of the order the probe lists: with "10.0.10240.0"
    // and "10.0.10586.0" both complete, the first, older one is taken.
    versions.sort(Qt::CaseSensitive);
    for (const QString &version : versions) {
        const QString crtInclude = kitInclude + backslash + version + QStringLiteral("\\UCRT");
        const QString crtLib = kitLib + backslash + version + QStringLiteral("\\UCRT");
        if (probe_->exists(crtInclude) && probe_->exists(crtLib)) {
            *include += QLatin1Char(';') + crtInclude;
            *lib += QLatin1Char(';') + crtLib + QStringLiteral("\\X86");
            // Both lists grow together or not at all, so a false return leaves them unchanged.
            return true;
        }
    }
    return false;
}
