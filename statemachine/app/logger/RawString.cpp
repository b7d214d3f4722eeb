/*
 * Keeps a private heap copy of a text; constructors, assignments and readFrom() all go through
 * assign(), so text_ is never null once construction is done.
 */
#include "app/logger/RawString.h"

#include <QByteArray>
#include <QDataStream>

#include <cstring>
#include <iostream>

RawString::RawString(const char *text)
{
    *this = text;
}

RawString::RawString(const RawString &other)
{
    assign(other.text_, other.length());
}

RawString::~RawString()
{
    delete[] text_;
}

RawString &RawString::operator=(const RawString &other)
{
    if (this != &other)
        assign(other.text_, other.length());
    return *this;
}

RawString &RawString::operator=(const char *text)
{
    assign(text, text ? int(std::strlen(text)) : 0);
    return *this;
}

int RawString::length() const
{
    return text_ ? int(std::strlen(text_)) : 0;
}

void RawString::assign(const char *text, int length)
{
    // The copy is complete before the old text goes, so text may point into text_ itself.
    char *copy = new char[std::size_t(length) + 1];
    if (length > 0)
        std::memcpy(copy, text, std::size_t(length));
    copy[length] = '\0';
    delete[] text_;
    text_ = copy;
}

void RawString::printDebug(int index) const
{
    // As unsigned, -1 becomes a huge number, so one comparison rejects negative indexes too.
    if (unsigned(index) < unsigned(length()))
        std::cout << text_[index] << std::endl;
    else
        std::cout << "printDebug(i) ha sforato!!" << std::endl;
}

int RawString::readFrom(QDataStream &stream)
{
    // The text grows only up to the cap, whatever the peer sends.
    QByteArray text;
    int read = 0;
    char byte = 0;
    while (stream.readRawData(&byte, 1) == 1) {
        ++read;
        if (byte == '\0')
            break;
        // Tested after the NUL: exactly MaxLength bytes and a NUL still pass, returning MaxLength
        // + 1.
        if (text.size() == MaxLength) {
            stream.setStatus(QDataStream::ReadCorruptData);
            break;
        }
        text.append(byte);
    }
    assign(text.constData(), text.size());
    return read;
}
