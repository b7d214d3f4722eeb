#include "panelfile/PanelLimits.h"

namespace PanelLimits {

QString checkSize(const Coord2D &size, int line)
{
    if (size.x() <= MaxSize && size.y() <= MaxSize)
        return QString();
    return QStringLiteral("Size at line %1 is %2 x %3, larger than %4 x %4").arg(line).arg(size.x()).arg(size.y()).arg(MaxSize);
}

QString checkProperty(const QMetaProperty &property, const QVariant &value, int line)
{
    const QByteArray name = property.name();
    if (name == "size" && value.canConvert<Coord2D>())
        return checkSize(value.value<Coord2D>(), line);
    if (name == "scrollWindow" && value.toInt() > MaxScrollWindow) {
        return QStringLiteral("Property \"scrollWindow\" at line %1 is %2, larger than %3")
            .arg(line).arg(value.toInt()).arg(MaxScrollWindow);
    }
    return QString();
}

} // namespace PanelLimits
