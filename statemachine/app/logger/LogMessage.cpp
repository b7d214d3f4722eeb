/*
 * Builds log records and writes them as raw bytes: header first, then both texts.
 */
#include "app/logger/LogMessage.h"

#include <QDataStream>
#include <QtEndian>

#include <utility>

// Each + 1 is a text's NUL: "ab" with an empty text gives 2 + 1 + 0 + 1 = 4.
LogMessage::LogMessage(qint32 type, const RawString &first, const RawString &second)
    : length(first.length() + 1 + second.length() + 1),
      type(type),
      first(first),
      second(second)
{
}

LogMessage LogMessage::stopRequest()
{
    return LogMessage(Stop, RawString(), RawString());
}

qint64 LogMessage::writeTo(QIODevice *device) const
{
    QDataStream stream(device);
    const qint32 header[] = {qToLittleEndian(length), qToLittleEndian(type)};
    qint64 written = 0;
    for (const auto &part : {std::make_pair(reinterpret_cast<const char *>(header), int(sizeof header)),
                             std::make_pair(first.data(), first.length() + 1),
                             std::make_pair(second.data(), second.length() + 1)}) {
        const int count = stream.writeRawData(part.first, part.second);
        // A failed part ends the record, so the sum stays below length + 8, which is how callers
        // notice.
        if (count < 0)
            break;
        written += count;
    }
    return written;
}
