/*
 * Parses key and value items from bytes into a map and serves them as text or numbers. read only
 * loads the file and hands its bytes to parse, which works one character ahead with peek. Entries
 * pile up over several calls until clear is called, and lookups never change them.
 */
#include "Common/ConfigFile.h"

#include "files/BoundedRead.h"

#include <QFile>
#include <QString>

#include <sstream>

namespace {

bool isWhitespace(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool endsKey(int c)
{
    // End of input counts as an end here and in endsValue; otherwise the reading loops would not
    // stop there before reaching MaxLength.
    return c == std::char_traits<char>::eof() || isWhitespace(c) || c == '=';
}

bool endsValue(int c)
{
    // A blank does not end a value, so "a = b c" yields "b c".
    return c == std::char_traits<char>::eof() || c == '\n' || c == '\r' || c == '\t';
}

void removeTrailingWhitespace(std::string &text)
{
    const std::string::size_type last = text.find_last_not_of(" \t\n\v\f\r");
    // Text made of white space alone has no last character to keep and is erased from position 0.
    text.erase(last == std::string::npos ? 0 : last + 1);
}

} // namespace

int ConfigFile::skipWhitespace(std::istream &in)
{
    while (isWhitespace(in.peek()))
        in.get();
    return in.peek();
}

bool ConfigFile::read(const char *path)
{
    QByteArray bytes;
    QString reason;
    if (!BoundedRead::readAll(QFile::decodeName(path), &bytes, &reason)) {
        errorText_ = std::string("Cannot read the file: ") + path + " (" + reason.toStdString() + ")";
        return false;
    }
    return parse(bytes);
}

bool ConfigFile::parse(const QByteArray &bytes)
{
    const int eof = std::char_traits<char>::eof();
    std::istringstream in(bytes.toStdString());
    for (;;) {
        // The only successful way out: the input ends where a new item could begin.
        if (skipWhitespace(in) == eof)
            return true;
        if (in.peek() == '#') {
            // The line end is left for skipWhitespace. A "#" inside a value is not seen here, so
            // "a = 1 # x" yields "1 # x".
            while (in.peek() != eof && in.peek() != '\n')
                in.get();
            continue;
        }
        std::string key;
        while (!endsKey(in.peek()) && key.size() < MaxLength)
            key += static_cast<char>(in.get());
        skipWhitespace(in);
        // A key cut off at MaxLength fails here too, since its next character is not "=", and so
        // does a key at the end of the input.
        if (in.get() != '=') {
            errorText_ = "Expected '=' char";
            return false;
        }
        // This crosses line ends: in "a =" followed by a line "b = 1", the value of a becomes "b =
        // 1" and no key b is stored.
        skipWhitespace(in);
        std::string value;
        while (!endsValue(in.peek()) && value.size() < MaxLength)
            value += static_cast<char>(in.get());
        removeTrailingWhitespace(value);
        // emplace does nothing for a key already present, including one from an earlier read.
        entries_.emplace(key, value);
    }
}

std::string ConfigFile::value(const char *key, bool *found) const
{
    const auto entry = entries_.find(key);
    if (found)
        *found = entry != entries_.end();
    return entry != entries_.end() ? entry->second : std::string();
}

// Shared body of the three number readers, which differ only in the conversion they pass in. The
// -1 for an absent key can also be a real value, so only flag tells them apart.
template <typename Number, typename Convert>
Number ConfigFile::numberValue(const char *key, bool *flag, Convert convert) const
{
    bool found = false;
    const std::string text = value(key, &found);
    if (!found) {
        if (flag)
            *flag = false;
        return Number(-1);
    }
    bool ok = false;
    const Number number = convert(QString::fromLatin1(text.data(), static_cast<int>(text.size())), &ok);
    if (flag)
        *flag = ok;
    return number;
}

int ConfigFile::intValue(const char *key, bool *flag) const
{
    // Base 10 is fixed: "010" gives 10, and "0x10" is no number.
    return numberValue<int>(key, flag, [](const QString &text, bool *ok) { return text.toInt(ok, 10); });
}

float ConfigFile::floatValue(const char *key, bool *flag) const
{
    return numberValue<float>(key, flag, [](const QString &text, bool *ok) { return text.toFloat(ok); });
}

double ConfigFile::doubleValue(const char *key, bool *flag) const
{
    return numberValue<double>(key, flag, [](const QString &text, bool *ok) { return text.toDouble(ok); });
}

std::list<std::string> ConfigFile::keys() const
{
    // The keys come out in the map's sorted order, not in that of the file.
    std::list<std::string> result;
    for (const auto &entry : entries_)
        result.push_back(entry.first);
    return result;
}

void ConfigFile::clear()
{
    entries_.clear();
}
