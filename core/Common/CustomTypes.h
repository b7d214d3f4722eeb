#ifndef LXGUI_COMMON_CUSTOMTYPES_H
#define LXGUI_COMMON_CUSTOMTYPES_H

// The value types of panel properties, gathered for generated panel code.
#include "Common/Coord2D.h"
#include "Common/ImagePath.h"
#include "Common/PortRef.h"
#include "Common/Type.h"

#include <QFont>
#include <QString>
#include <QVariant>

class CustomTypes
{
public:
    // Equality that also understands the library's own property types; two
    // values of different types, or of any other user type, are never equal.
    static bool variantEqual(const QVariant &a, const QVariant &b);

    // The font that QFont::toString wrote as the description; a description
    // that QFont does not accept gives the default font.
    static QFont FontFromString(const QString &description);

    // Whether the registered class derives from InputPort.
    static bool isInputPortType(const Type &type);
};

#endif
