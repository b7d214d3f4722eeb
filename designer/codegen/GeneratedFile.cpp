#include "codegen/GeneratedFile.h"

#include "files/WholeFile.h"

#include <QFile>
#include <QTextStream>

namespace {

QString writeError(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot write \"%1\": %2").arg(path, reason);
}

} // namespace

bool writeTextFile(const QString &path, const std::function<void(QTextStream &)> &write, QString *error)
{
    QByteArray bytes;
    {
        QTextStream stream(&bytes, QIODevice::WriteOnly);
        write(stream);
    }
    QString reason;
    if (!WholeFile::save(path, bytes, &reason)) {
        *error = writeError(path, reason);
        return false;
    }
    return true;
}

bool copyFileReplacing(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read \"%1\": %2").arg(source, in.errorString());
        return false;
    }
    const QByteArray bytes = in.readAll();
    QFile old(target);
    if (old.open(QIODevice::ReadOnly) && old.size() == bytes.size() && old.readAll() == bytes)
        return true;
    old.close();

    QString reason;
    if (!WholeFile::save(target, bytes, &reason)) {
        *error = writeError(target, reason);
        return false;
    }
    return true;
}
