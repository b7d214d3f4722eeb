#ifndef ORV_COMMON_INSTALLCONFIGURATION_H
#define ORV_COMMON_INSTALLCONFIGURATION_H

#include <QString>

// The installation's configuration file: "Configuration.ini" in the folder
// that the environment variable ZAZAVAVUDO names, a key-value file whose key
// "Compiler" names the compiler of the installation.
class InstallConfiguration
{
public:
    // The one of the process, made on the first call and never destroyed.
    static InstallConfiguration *instance();

    // Takes the path from the environment as it is now.
    InstallConfiguration();

    // Reads the file and takes its compiler; false when the file cannot be
    // read (errorText() says why) or has no key "Compiler" (errorText() is
    // then empty).
    bool load();

    QString filePath() const { return filePath_; }
    QString compiler() const { return compiler_; }
    QString errorText() const { return errorText_; }

private:
    QString filePath_;
    QString fileName_;
    QString separator_;
    QString errorText_;
    QString compiler_;
};

#endif
