#include "files/IniText.h"

#include <QPoint>
#include <QRect>
#include <QStringList>

namespace IniText {

namespace {

// One line of the text; a quoted value may run over line ends.
struct Line
{
    int start = 0;
    int end = 0;
    int equals = -1; // the first '=' outside quotes
};

bool isLineSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isSpecial(char c)
{
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

// The next line from *position, past blank lines and comment lines (';'
// first); a ';' later outside quotes ends the line. False at the end.
bool nextLine(const QByteArray &text, int *position, Line *line)
{
    const int size = text.size();
    bool inQuotes = false;
    int start = *position;
    while (start < size && isLineSpace(text.at(start)))
        ++start;
    line->equals = -1;
    int i = start;
    while (i < size) {
        const char c = text.at(i++);
        if (!isSpecial(c))
            continue;
        if (c == '=') {
            if (!inQuotes && line->equals == -1)
                line->equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            // An escaped line end (\n\r or \r\n as one) continues the line.
            if (i < size) {
                const char escaped = text.at(i++);
                if (i < size && escaped != text.at(i) && (escaped == '\n' || escaped == '\r')
                    && (text.at(i) == '\n' || text.at(i) == '\r'))
                    ++i;
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (i == start + 1) { // a comment line
            while (i < size && text.at(i) != '\n' && text.at(i) != '\r')
                ++i;
            while (i < size && isLineSpace(text.at(i)))
                ++i;
            start = i;
        } else if (!inQuotes) {
            --i;
            break;
        }
    }
    *position = i;
    line->start = start;
    line->end = i;
    return i > start;
}

// "%XX" and "%UXXXX" give that character, '\' gives '/', other bytes are
// Latin-1.
QString unescapedKey(const QByteArray &text, int from, int to)
{
    QString key;
    int i = from;
    while (i < to) {
        const char c = text.at(i);
        if (c == '\\') {
            key += QLatin1Char('/');
            ++i;
            continue;
        }
        if (c != '%' || i == to - 1) {
            key += QLatin1Char(c);
            ++i;
            continue;
        }
        const int digits = text.at(i + 1) == 'U' ? 4 : 2;
        const int first = digits == 4 ? i + 2 : i + 1;
        bool ok = false;
        const ushort code = first + digits <= to ? text.mid(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            key += QLatin1Char('%');
            ++i;
            continue;
        }
        key += QChar(code);
        i = first + digits;
    }
    return key;
}

int digitValue(char c, int base)
{
    const int value = c >= '0' && c <= '9' ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : base;
    return value < base ? value : -1;
}

// The character of the digits from *i on (as many as there are).
QChar escapedCharacter(const QByteArray &text, int *i, int to, int base, uint value)
{
    for (int digit; *i < to && (digit = digitValue(text.at(*i), base)) >= 0; ++*i)
        value = value * uint(base) + uint(digit);
    return QChar(ushort(value & 0xFFFF));
}

void chopTrailingSpaces(QString *text, int limit)
{
    int size = text->size();
    while (size > limit && (text->at(size - 1) == QLatin1Char(' ') || text->at(size - 1) == QLatin1Char('\t')))
        --size;
    text->truncate(size);
}

void skipSpaces(const QByteArray &text, int *i, int to)
{
    while (*i < to && (text.at(*i) == ' ' || text.at(*i) == '\t'))
        ++*i;
}

// The character of a backslash escape by letter ('\n' for 'n'), or 0.
char escapedByLetter(char letter)
{
    switch (letter) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
        return letter;
    default:
        return 0;
    }
}

// Adds the escape at *i (past its backslash) to *value: a letter, "\x" and
// hex digits, octal digits; an escaped line end continues the value, any
// other character is dropped. False when the value ends after "\x".
bool readEscape(const QByteArray &text, int *i, int to, QString *value)
{
    const char c = text.at((*i)++);
    if (const char escaped = escapedByLetter(c)) {
        *value += QLatin1Char(escaped);
    } else if (c == 'x') {
        if (*i >= to)
            return false;
        if (digitValue(text.at(*i), 16) >= 0)
            *value += escapedCharacter(text, i, to, 16, 0);
    } else if (c >= '0' && c <= '7') {
        *value += escapedCharacter(text, i, to, 8, uint(c - '0'));
    } else if ((c == '\n' || c == '\r') && *i < to && text.at(*i) != c
               && (text.at(*i) == '\n' || text.at(*i) == '\r')) {
        ++*i; // a line end of two characters
    }
    return true;
}

QStringList arguments(const QString &text, int open)
{
    return text.mid(open + 1, text.size() - open - 2).split(QLatin1Char(' '));
}

// A written value as a variant: "@ByteArray(...)" and the other forms,
// "@@" for a text that starts with '@'.
QVariant textValue(const QString &text)
{
    if (!text.startsWith(QLatin1Char('@')))
        return text;
    if (text.endsWith(QLatin1Char(')'))) {
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return text.mid(11, text.size() - 12).toLatin1();
        if (text.startsWith(QLatin1String("@String(")))
            return text.mid(8, text.size() - 9);
        if (text == QLatin1String("@Invalid()"))
            return QVariant();
        if (text.startsWith(QLatin1String("@Rect("))) {
            const QStringList n = arguments(text, 5);
            if (n.size() == 4)
                return QRect(n.at(0).toInt(), n.at(1).toInt(), n.at(2).toInt(), n.at(3).toInt());
        } else if (text.startsWith(QLatin1String("@Point("))) {
            const QStringList n = arguments(text, 6);
            if (n.size() == 2)
                return QPoint(n.at(0).toInt(), n.at(1).toInt());
        }
    }
    return text.startsWith(QLatin1String("@@")) ? text.mid(1) : text;
}

// A list of texts, or of variants once an item is of another form.
QVariant listValue(const QStringList &items)
{
    QVariantList values;
    bool onlyTexts = true;
    for (const QString &item : items) {
        values.append(textValue(item));
        onlyTexts = onlyTexts && values.last().userType() == QMetaType::QString;
    }
    if (!onlyTexts)
        return values;
    QStringList texts;
    for (const QVariant &value : qAsConst(values))
        texts.append(value.toString());
    return texts;
}

// The value from..to: spaces around it dropped, quotes and escapes undone;
// commas outside quotes part a list.
QVariant value(const QByteArray &text, int from, int to)
{
    QString current;
    QStringList items;
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    bool chop = true;
    int i = from;
    skipSpaces(text, &i, to);
    int chopLimit = 0;
    while (i < to) {
        const char c = text.at(i);
        if (c == '\\') {
            if (++i >= to || !readEscape(text, &i, to, &current)) {
                chop = false;
                break;
            }
            chopLimit = current.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces(text, &i, to);
                chopLimit = current.size();
            }
        } else if (c == ',' && !inQuotes) {
            if (!quoted)
                chopTrailingSpaces(&current, chopLimit);
            isList = true;
            items.append(current);
            current.clear();
            quoted = false;
            skipSpaces(text, &++i, to);
            chopLimit = 0;
        } else {
            int j = i + 1;
            while (j < to && text.at(j) != '\\' && text.at(j) != '"' && text.at(j) != ',')
                ++j;
            current += QLatin1String(text.constData() + i, j - i);
            i = j;
        }
    }
    if (chop && !quoted)
        chopTrailingSpaces(&current, chopLimit);
    if (!isList)
        return textValue(current);
    items.append(current);
    return listValue(items);
}

// The group that a "[...]" line opens, with its '/', or empty for "[General]".
QString section(const QByteArray &text, const Line &line)
{
    const int close = text.indexOf(']', line.start);
    const int end = close == -1 || close >= line.end ? line.end : close;
    const QByteArray name = text.mid(line.start + 1, end - line.start - 1).trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.mid(1)) + QLatin1Char('/');
    return unescapedKey(name, 0, name.size()) + QLatin1Char('/');
}

const char HexDigits[] = "0123456789ABCDEF";

// Letters, digits, '_', '-' and '.' stand; '/' within a key becomes '\'.
void appendKey(const QString &key, QByteArray *out)
{
    for (const QChar character : key) {
        const ushort c = character.unicode();
        if (c == '/') {
            *out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
                   || c == '-' || c == '.') {
            *out += char(c);
        } else if (c <= 0xFF) {
            *out += '%';
            *out += HexDigits[c / 16];
            *out += HexDigits[c % 16];
        } else {
            *out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                *out += HexDigits[(c >> shift) & 0xF];
        }
    }
}

bool isHexDigit(ushort c)
{
    return c < 0x80 && digitValue(char(c), 16) >= 0;
}

// The letter that escapes c after a backslash ('n' for a line end), or 0.
char escapeLetter(ushort c)
{
    switch (c) {
    case '\a': return 'a';
    case '\b': return 'b';
    case '\f': return 'f';
    case '\n': return 'n';
    case '\r': return 'r';
    case '\t': return 't';
    case '\v': return 'v';
    case '"': return '"';
    case '\\': return '\\';
    default: return 0;
    }
}

// Characters outside printable ASCII as escapes; quoted when the text holds
// ';', ',' or '=' or starts or ends with a space.
void appendText(const QString &text, QByteArray *out)
{
    const int start = out->size();
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (const QChar character : text) {
        const ushort c = character.unicode();
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        // A digit after a numeric escape would be read as part of it.
        if (escapeNextIfDigit && isHexDigit(c)) {
            *out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfDigit = false;
        if (c == 0) {
            *out += "\\0";
            escapeNextIfDigit = true;
        } else if (const char letter = escapeLetter(c)) {
            *out += '\\';
            *out += letter;
        } else if (c <= 0x1F || c >= 0x7F) {
            *out += "\\x" + QByteArray::number(c, 16);
            escapeNextIfDigit = true;
        } else {
            *out += char(c);
        }
    }
    if (needsQuotes || (out->size() > start && (out->at(start) == ' ' || out->endsWith(' ')))) {
        out->insert(start, '"');
        *out += '"';
    }
}

QString variantText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QLatin1String("@ByteArray(") + QLatin1String(bytes.constData(), bytes.size()) + QLatin1Char(')');
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QString::asprintf("@Point(%d %d)", p.x(), p.y());
    }
    default: {
        // Texts, numbers and booleans.
        const QString text = value.toString();
        if (text.contains(QChar::Null))
            return QLatin1String("@String(") + text + QLatin1Char(')');
        return text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
    }
    }
}

void appendValue(const QVariant &value, QByteArray *out)
{
    // A list of one item is written as that item alone.
    const bool isList = value.userType() == QMetaType::QStringList
                        || (value.userType() == QMetaType::QVariantList && value.toList().size() != 1);
    if (!isList) {
        appendText(variantText(value), out);
        return;
    }
    const QVariantList items = value.toList();
    if (items.isEmpty())
        *out += "@Invalid()";
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0)
            *out += ", ";
        appendText(variantText(items.at(i)), out);
    }
}

} // namespace

QVariantMap parse(const QByteArray &text)
{
    QVariantMap values;
    QString group;
    int position = 0;
    Line line;
    while (nextLine(text, &position, &line)) {
        if (text.at(line.start) == '[') {
            group = section(text, line);
            continue;
        }
        if (line.equals == -1)
            continue;
        int keyEnd = line.equals;
        while (keyEnd > line.start && (text.at(keyEnd - 1) == ' ' || text.at(keyEnd - 1) == '\t'))
            --keyEnd;
        values.insert(group + unescapedKey(text, line.start, keyEnd), value(text, line.equals + 1, line.end));
    }
    return values;
}

QByteArray write(const QVariantMap &values)
{
    // A key's group is what stands before its first '/'.
    QMap<QString, QVariantMap> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int slash = it.key().indexOf(QLatin1Char('/'));
        sections[slash == -1 ? QString() : it.key().left(slash)].insert(it.key().mid(slash + 1), it.value());
    }
    QByteArray text;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        if (!text.isEmpty())
            text += '\n';
        QByteArray name;
        appendKey(section.key(), &name);
        if (name.isEmpty())
            name = "General";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            name = "%General"; // read back as "General"
        text += '[' + name + "]\n";
        for (auto it = section.value().cbegin(); it != section.value().cend(); ++it) {
            appendKey(it.key(), &text);
            text += '=';
            appendValue(it.value(), &text);
            text += '\n';
        }
    }
    return text;
}

} // namespace IniText
