#ifndef ORV_APP_LOGGER_RAWSTRING_H
#define ORV_APP_LOGGER_RAWSTRING_H

class QDataStream;

// An owned NUL-terminated text: one of the two texts of a log record.
class RawString
{
public:
    // The longest text that readFrom keeps; longer input is cut there.
    static constexpr int MaxLength = 64 * 1024 - 1;

    // A null text counts as empty.
    RawString(const char *text = "");
    RawString(const RawString &other);
    ~RawString();
    RawString &operator=(const RawString &other);
    RawString &operator=(const char *text);

    const char *data() const { return text_; }
    int length() const;

    // Writes the character at index and a line end to standard output, or
    // an overflow note when index lies outside the text.
    void printDebug(int index) const;

    // Replaces the text by the bytes up to the next NUL of stream; returns
    // the bytes read, the NUL included. A stream that ends first keeps what
    // was read; a longer text than MaxLength keeps its first MaxLength
    // bytes, marks the stream corrupt and leaves the rest (after the first
    // byte too many) unread.
    int readFrom(QDataStream &stream);

private:
    void assign(const char *text, int length);

    char *text_ = nullptr;
};

#endif
