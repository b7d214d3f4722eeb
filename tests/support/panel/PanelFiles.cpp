/*
 * Builds the text of small panel files and brings panel text into a form that can be compared line
 * by line.
 */
#include "PanelFiles.h"

#include <QRegularExpression>
#include <QStringList>

namespace LxTest {

QByteArray panelFile(const QByteArray &content, const QByteArray &version)
{
    // Null and empty differ here: an empty but non-null version still writes the attribute, with
    // an empty value.
    const QByteArray versionAttribute = version.isNull() ? QByteArray() : " version=\"" + version + "\"";
    return "<gui" + versionAttribute + ">\n" + content + "\n</gui>\n";
}

QByteArray elementWith(const char *type, const char *property)
{
    return QByteArray("<frame>\n<element type=\"") + type + "\">\n" + property + "\n</element>\n</frame>";
}

QString sortedAttributes(const QByteArray &text)
{
    // Captures indentation and tag name, then the attributes, then the rest. Only a tag that opens
    // its line matches; other lines pass unchanged.
    static const QRegularExpression tag(QStringLiteral("^(\\s*<[\\w-]+)((?:\\s+[\\w-]+=\"[^\"]*\")*)(\\s*/?>.*)$"));
    static const QRegularExpression attribute(QStringLiteral("\\s+([\\w-]+=\"[^\"]*\")"));
    QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        const QRegularExpressionMatch match = tag.match(line);
        if (!match.hasMatch())
            continue;
        QStringList attributes;
        auto it = attribute.globalMatch(match.captured(2));
        while (it.hasNext())
            attributes << it.next().captured(1);
        // Sorts whole name="value" strings, so y="20" x="10" becomes x="10" y="20", joined by
        // single spaces.
        attributes.sort();
        line = match.captured(1) + (attributes.isEmpty() ? QString() : QLatin1Char(' ') + attributes.join(' ')) +
               match.captured(3);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace LxTest
