/*
 * Turns the bytes of an INI file into "Group/key" names, and separately works out which names a
 * list of keys comes back as once written. read() goes line by line, carrying the current group
 * from each section line to the keys after it, while written() looks at no bytes and shares only
 * the "General" test with it.
 */
#include "files/SettingsKeys.h"

#include <QSet>

namespace {

// Whether QSettings takes a section of that name, as it stands in the file,
// for the one of no group.
bool isGeneral(const QString &name)
{
    return name.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
}

// A name as QSettings escapes it in a section or key.
QString unescaped(const QByteArray &name)
{
    QString result;
    for (int at = 0; at < name.size();) {
        const char c = name.at(at);
        if (c == '\\') {
            result += QLatin1Char('/');
            ++at;
            continue;
        }
        const bool wide = c == '%' && name.mid(at + 1, 1) == "U";
        const int digits = wide ? 4 : 2;
        const int first = at + (wide ? 2 : 1);
        bool hex = false;
        // "%20" gives a space and moves on 3 bytes, "%U00E9" gives one character and moves on 6.
        // mid() returns fewer bytes near the end, so the size check below keeps a cut "%4" as
        // plain text.
        const ushort code = c == '%' ? name.mid(first, digits).toUShort(&hex, 16) : 0;
        if (hex && first + digits <= name.size()) {
            result += QChar(code);
            at = first + digits;
        } else {
            result += QLatin1Char(c);
            ++at;
        }
    }
    return result;
}

QString sectionGroup(const QByteArray &section)
{
    const QString name = QString::fromLatin1(section);
    if (isGeneral(name))
        return QString();
    // unescaped() would keep the '%' here, since "Ge" is not hexadecimal.
    if (name.startsWith(QLatin1Char('%')) && isGeneral(name.mid(1)))
        return name.mid(1);
    return unescaped(section);
}

} // namespace

namespace SettingsKeys {

bool read(const QByteArray &bytes, QStringList *keys)
{
    // The keys found are handed back even where the result is false, as no line ends the loop
    // early.
    keys->clear();
    QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    bool asWritten = text.isEmpty() || text.endsWith('\n');
    QString group;
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const int equals = trimmed.indexOf('=');
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            group = sectionGroup(trimmed.mid(1, trimmed.size() - 2));
        } else if (equals > 0 && !trimmed.startsWith(';') && !trimmed.startsWith('#')) {
            const QString key = unescaped(trimmed.left(equals).trimmed());
            keys->append(group.isEmpty() ? key : group + QLatin1Char('/') + key);
            continue;
        }
        // Key lines have gone on by now; a comment, a line without '=' or a section with spaces
        // around it makes the result false.
        asWritten = asWritten && line == trimmed && trimmed.startsWith('[') && trimmed.endsWith(']');
    }
    return asWritten;
}

QStringList written(const QStringList &keys)
{
    QStringList result;
    QSet<QString> ofNoGroup;
    for (const QString &key : keys) {
        // "a/b/c" gives section "a" and name "b/c". Without a slash the index is -1, so the
        // section is empty and the name is the whole key.
        const int slash = key.indexOf(QLatin1Char('/'));
        const QString section = key.left(qMax(slash, 0));
        const QString name = key.mid(slash + 1);
        if (!section.isEmpty()) {
            result.append((isGeneral(section) ? QStringLiteral("General") : section) + QLatin1Char('/') + name);
        } else if (!ofNoGroup.contains(name)) {
            ofNoGroup.insert(name);
            result.append(name);
        }
    }
    return result;
}

} // namespace SettingsKeys
