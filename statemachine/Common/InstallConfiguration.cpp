/*
 * Builds the path of the configuration file once, in the constructor, and reads the compiler's
 * name from that file on each load().
 */
#include "Common/InstallConfiguration.h"

#include "Common/ConfigFile.h"

#include <QFile>

InstallConfiguration *InstallConfiguration::instance()
{
    static InstallConfiguration *configuration = new InstallConfiguration;
    return configuration;
}

InstallConfiguration::InstallConfiguration()
    : fileName_(QStringLiteral("Configuration.ini")), separator_(QStringLiteral("/"))
{
    filePath_ = qEnvironmentVariable("ZAZAVAVUDO");
    // Trims every trailing separator so that exactly one joins folder and file: "/opt/orv//" gives
    // "/opt/orv/Configuration.ini", an unset variable gives "/Configuration.ini".
    while (filePath_.endsWith(separator_))
        filePath_.chop(separator_.size());
    filePath_ += QStringLiteral("%1%2").arg(separator_, fileName_);
}

bool InstallConfiguration::load()
{
    ConfigFile file;
    if (!file.read(QFile::encodeName(filePath_).constData())) {
        errorText_ = QFile::decodeName(QByteArray::fromStdString(file.errorText()));
        return false;
    }
    bool found = false;
    const std::string compiler = file.value("Compiler", &found);
    compiler_ = QFile::decodeName(QByteArray::fromStdString(compiler));
    if (found)
        return true;
    // The file was readable here, so only the missing key leads to this point.
    errorText_ = QFile::decodeName(QByteArray::fromStdString(file.errorText()));
    return false;
}
