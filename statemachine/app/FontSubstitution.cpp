/*
 * Registers DejaVu Sans in Qt's font substitution table, which Qt consults for families it cannot
 * find.
 */
#include "app/FontSubstitution.h"

#include <QFont>
#include <QString>

void substituteNamedFonts()
{
    const QString dejaVu = QStringLiteral("DejaVu Sans");
    QFont::insertSubstitution(QStringLiteral("Droid Sans"), dejaVu);
    QFont::insertSubstitution(QStringLiteral("MS Shell Dlg 2"), dejaVu);
}
