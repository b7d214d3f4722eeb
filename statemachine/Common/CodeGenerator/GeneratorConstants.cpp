/*
 * Holds the access macro prefixes as QStringLiteral data, built without copying characters at
 * start-up.
 */
#include "Common/CodeGenerator/GeneratorConstants.h"

namespace GeneratorConstants {

const QString getInPrefix = QStringLiteral("Getin_");
const QString getOutPrefix = QStringLiteral("Getout_");
const QString setOutPrefix = QStringLiteral("Setout_");

} // namespace GeneratorConstants
