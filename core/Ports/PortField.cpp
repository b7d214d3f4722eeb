/*
 * Reads and writes single port fields at a byte offset. Each access first asks fits(), and a
 * refused read leaves the caller's value as it was.
 */
#include "Ports/PortField.h"

#include <QtEndian>

#include <cstring>

namespace PortField {

bool fits(const QByteArray &data, int pos, int size)
{
    // Subtracting the size, instead of adding it to pos, avoids an int overflow. In 10 bytes a
    // field of 4 fits at 6 but not at 7.
    return pos >= 0 && size >= 0 && size <= data.size() && pos <= data.size() - size;
}

bool readInt32(const QByteArray &data, int pos, qint32 *value)
{
    if (!fits(data, pos, 4))
        return false;
    *value = qFromLittleEndian<qint32>(data.constData() + pos);
    return true;
}

bool readBool(const QByteArray &data, int pos, bool *value)
{
    if (!fits(data, pos, 1))
        return false;
    *value = data.at(pos) != 0;
    return true;
}

bool readReal(const QByteArray &data, int pos, double *value)
{
    if (!fits(data, pos, 8))
        return false;
    const quint64 bits = qFromLittleEndian<quint64>(data.constData() + pos);
    // Copies the bit pattern; a conversion from the integer would give a different number.
    std::memcpy(value, &bits, sizeof bits);
    return true;
}

bool readLatin1(const QByteArray &data, int pos, int length, QString *value)
{
    if (!fits(data, pos, length))
        return false;
    // A field of 4 bytes holding A, B, NUL, C gives the text AB.
    const char *field = data.constData() + pos;
    *value = QString::fromLatin1(field, int(qstrnlen(field, uint(length))));
    return true;
}

bool writeInt32(QByteArray &data, int pos, qint32 value)
{
    if (!fits(data, pos, 4))
        return false;
    // The call data() detaches a shared array, so other copies of the buffer keep their bytes.
    qToLittleEndian<qint32>(value, data.data() + pos);
    return true;
}

bool writeBool(QByteArray &data, int pos, bool value)
{
    if (!fits(data, pos, 1))
        return false;
    data[pos] = value ? 1 : 0;
    return true;
}

bool writeReal(QByteArray &data, int pos, double value)
{
    if (!fits(data, pos, 8))
        return false;
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<quint64>(bits, data.data() + pos);
    return true;
}

} // namespace PortField
