#ifndef ORV_TESTS_FAKECOMPILERPROBE_H
#define ORV_TESTS_FAKECOMPILERPROBE_H

// Header only: include it from tests that link the simulation layer.

#include "simulation/CompilerProbe.h"

#include <QMap>
#include <QSet>
#include <QSharedPointer>

namespace OrvTest {

// A machine made up by a test: registry values, drives, existing paths.
class FakeCompilerProbe : public CompilerProbe
{
public:
    QMap<QString, QString> registry;
    QStringList drives;
    QSet<QString> paths;
    QMap<QString, QStringList> folders;
    QMap<QString, QString> onPath;
    QProcessEnvironment environment;

    // Adds the path and every folder above it (split at "\" and "/").
    void addPath(const QString &path)
    {
        for (int i = 0; i < path.size(); ++i) {
            if (path.at(i) == QLatin1Char('\\') || path.at(i) == QLatin1Char('/'))
                paths.insert(path.left(i));
        }
        paths.insert(path);
    }

    QString registryValue(const QString &key) const override { return registry.value(key); }
    QStringList driveRoots() const override { return drives; }
    bool exists(const QString &path) const override
    {
        // Windows paths: a trailing separator names the same folder.
        QString p = path;
        while (p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/')))
            p.chop(1);
        return paths.contains(p);
    }
    QStringList subFolders(const QString &path) const override { return folders.value(path); }
    QString executableOnPath(const QString &name) const override { return onPath.value(name); }
    QProcessEnvironment systemEnvironment() const override { return environment; }
};

inline QSharedPointer<const CompilerProbe> emptyMachine()
{
    return QSharedPointer<const CompilerProbe>(new FakeCompilerProbe);
}

} // namespace OrvTest

#endif
