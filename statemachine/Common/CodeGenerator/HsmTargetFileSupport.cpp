#include "Common/CodeGenerator/HsmTargetFileSupport.h"

#include "Common/CodeGenerator/ErrorException.h"
#include "Common/CodeGenerator/ModelText.h"

#include <QFile>

namespace HsmTargetFiles {

void throwOpenError(const QString &path, const QString &reason)
{
    throw ErrorException(toModelText(QStringLiteral("Cannot open file %1 (%2)").arg(path, reason)),
                         InvalidTransitionId);
}

void open(QFileDevice &file, QIODevice::OpenMode mode)
{
    if (!file.open(mode))
        throwOpenError(file.fileName(), file.errorString());
}

void write(QFileDevice &file, const QString &text)
{
    write(file, text.toLatin1());
}

void write(QFileDevice &file, const QByteArray &bytes)
{
    if (file.write(bytes) != bytes.size()) {
        throw ErrorException(
            toModelText(QStringLiteral("Cannot write file %1 (%2)").arg(file.fileName(), file.errorString())),
            InvalidTransitionId);
    }
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    open(file, QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace HsmTargetFiles
