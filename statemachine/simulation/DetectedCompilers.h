#ifndef ORV_SIMULATION_DETECTEDCOMPILERS_H
#define ORV_SIMULATION_DETECTEDCOMPILERS_H

#include "simulation/CompilerProbe.h"

#include <QMap>
#include <QProcessEnvironment>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

// The compilers found on this machine, detected once by the constructor: for
// each kind found its executable (with "/" separators) and, for Visual C++,
// its Visual Studio product folder as the registry holds it. Also knows how
// each kind is invoked: its argument list and its environment.
class DetectedCompilers
{
public:
    // Detects with the probe of this machine.
    DetectedCompilers();
    explicit DetectedCompilers(QSharedPointer<const CompilerProbe> probe);

    // The executable of a detected kind, else an empty text.
    QString executablePath(int type) const;

    // The detected kinds in ascending order.
    QVector<int> detectedTypes() const;

    // Appends to args the filtered sources and the options of the kind for
    // the output library; an unknown kind empties args altogether.
    void compilerArguments(int type, const QStringList &sources, const QString &output, bool debug,
                           QStringList &args) const;
    // The linker's map that a GNU build of output writes next to it.
    static QString linkMapFile(const QString &output);

    // Prepares the compiler's environment; false when it cannot be prepared.
    // Kinds without an environment of their own leave it untouched.
    bool configureEnvironment(QProcessEnvironment &environment, int type) const;

private:
    void detect();
    void detectVisualCpp();
    void detectMinGW();
    void detectGcc();
    bool setUpEnvironment(QProcessEnvironment &environment, int type) const;
    bool setUpVisualCppEnvironment(QProcessEnvironment &environment, int type) const;
    bool findUniversalCrt(QString *include, QString *lib) const;

    QMap<int, QString> executables_;
    QMap<int, QString> installDirs_;
    QSharedPointer<const CompilerProbe> probe_;
};

#endif
