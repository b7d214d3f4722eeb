#ifndef ORV_SIMULATION_COMPILERPROBE_H
#define ORV_SIMULATION_COMPILERPROBE_H

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What compiler detection and the compiler environment need to know about the
// machine. The Windows side reads the registry and the drives; elsewhere the
// registry and the drive list are empty, and only g++ on PATH is found.
class CompilerProbe
{
public:
    virtual ~CompilerProbe() = default;

    // A string value below HKEY_LOCAL_MACHINE\Software\Microsoft, the key path
    // written with "/" and ending in the value name; empty when missing.
    virtual QString registryValue(const QString &key) const = 0;

    // The roots of all drives, in drive letter order ("C:/").
    virtual QStringList driveRoots() const = 0;

    // Whether a file or folder of that name exists.
    virtual bool exists(const QString &path) const = 0;

    // The names of the sub-folders of a folder, sorted case-sensitively.
    virtual QStringList subFolders(const QString &path) const = 0;

    // The absolute path of an executable found on PATH, or empty.
    virtual QString executableOnPath(const QString &name) const = 0;

    // The environment the program itself runs with.
    virtual QProcessEnvironment systemEnvironment() const = 0;
};

#endif
