/*
 * Wraps the opening of files so that a failure leaves as an ErrorException with path and reason,
 * and callers need not test a result.
 */
#include "Common/CodeGenerator/HsmTargetFileSupport.h"

#include "Common/CodeGenerator/ErrorException.h"

#include <QFile>

namespace HsmTargetFiles {

void throwOpenError(const QString &path, const QString &reason)
{
    throw ErrorException(QStringLiteral("Cannot open file %1 (%2)").arg(path, reason));
}

void open(QFileDevice &file, QIODevice::OpenMode mode)
{
    if (!file.open(mode))
        throwOpenError(file.fileName(), file.errorString());
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    open(file, QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace HsmTargetFiles
