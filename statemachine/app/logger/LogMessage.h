#ifndef ORV_APP_LOGGER_LOGMESSAGE_H
#define ORV_APP_LOGGER_LOGMESSAGE_H

#include "app/logger/RawString.h"

#include <QtGlobal>

class QIODevice;

// One record for the outside logger: on the wire a little-endian int32
// length and int32 type, then the two texts, each with its NUL. The length
// counts both texts with their NULs, so a record takes length + 8 bytes.
struct LogMessage
{
    // Type 0 is never sent; 2 asks the logger to stop.
    enum Type { None = 0, Stop = 2 };

    LogMessage(qint32 type, const RawString &first, const RawString &second);

    // The stop request: type 2 with both texts empty.
    static LogMessage stopRequest();

    // Writes the record to device; the bytes written.
    qint64 writeTo(QIODevice *device) const;

    qint32 length;
    qint32 type;
    RawString first;
    RawString second;
};

#endif
