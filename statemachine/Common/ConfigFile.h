#ifndef ORV_COMMON_CONFIGFILE_H
#define ORV_COMMON_CONFIGFILE_H

#include <QByteArray>

#include <istream>
#include <list>
#include <map>
#include <string>

// Reader of a text file of "key = value" items (8-bit texts, no character
// set). White space, line ends included, may stand around the "=" and
// before a value; a value runs to the end of its line or to a tab; "#" where
// a key could start begins a comment line. The first value of a key wins.
class ConfigFile
{
public:
    // Adds the items of the file to those read before; items read before a
    // failure stay. False with errorText() set on failure.
    bool read(const char *path);
    // The same for the bytes of a file already read.
    bool parse(const QByteArray &bytes);

    // The value of key, empty when absent; found (when given) tells which.
    std::string value(const char *key, bool *found = nullptr) const;

    // The value converted to a number; -1 when the key is absent (flag
    // false), 0 with the flag false when the value is no number.
    int intValue(const char *key, bool *flag = nullptr) const;
    float floatValue(const char *key, bool *flag = nullptr) const;
    double doubleValue(const char *key, bool *flag = nullptr) const;

    std::list<std::string> keys() const;
    void clear();

    // The text of the last failure; a later success leaves it.
    const std::string &errorText() const { return errorText_; }

    static constexpr std::string::size_type MaxLength = 255; // of a key and of a value

private:
    // Consumes blanks, tabs and line ends; returns the next character unread.
    static int skipWhitespace(std::istream &in);
    template <typename Number, typename Convert>
    Number numberValue(const char *key, bool *flag, Convert convert) const;

    std::map<std::string, std::string> entries_;
    std::string errorText_;
};

#endif
