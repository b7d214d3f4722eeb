#ifndef ORV_SIMULATION_SYSTEMCOMPILERPROBE_H
#define ORV_SIMULATION_SYSTEMCOMPILERPROBE_H

#include "simulation/CompilerProbe.h"

// The probe of the machine the program runs on.
class SystemCompilerProbe : public CompilerProbe
{
public:
    QString registryValue(const QString &key) const override;
    QStringList driveRoots() const override;
    bool exists(const QString &path) const override;
    QStringList subFolders(const QString &path) const override;
    QString executableOnPath(const QString &name) const override;
    QProcessEnvironment systemEnvironment() const override;
};

#endif
