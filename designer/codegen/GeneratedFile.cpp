#include "codegen/GeneratedFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

QString writeError(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot write \"%1\": %2").arg(path, reason);
}

} // namespace

bool writeTextFile(const QString &path, const std::function<void(QTextStream &)> &write, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *error = writeError(path, file.errorString());
        return false;
    }
    QTextStream stream(&file);
    write(stream);
    stream.flush();
    if (stream.status() != QTextStream::Ok || !file.commit()) {
        *error = writeError(path, file.errorString());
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

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        *error = writeError(target, out.errorString());
        return false;
    }
    return true;
}
