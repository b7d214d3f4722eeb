#ifndef LXGUI_PORTS_PORTFIELD_H
#define LXGUI_PORTS_PORTFIELD_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Encoding of one port field in an exchange buffer: little-endian integers and
// IEEE doubles, one byte for a boolean, Latin-1 text. Every function checks
// that the field lies inside the buffer and touches nothing when it does not.
namespace PortField {

bool fits(const QByteArray &data, int pos, int size);

bool readInt32(const QByteArray &data, int pos, qint32 *value);
bool readBool(const QByteArray &data, int pos, bool *value);
bool readReal(const QByteArray &data, int pos, double *value);
// The text ends at the first NUL or after length bytes.
bool readLatin1(const QByteArray &data, int pos, int length, QString *value);

bool writeInt32(QByteArray &data, int pos, qint32 value);
bool writeBool(QByteArray &data, int pos, bool value);
bool writeReal(QByteArray &data, int pos, double value);

} // namespace PortField

#endif
