/*
 * Turns an error list into comparable text by taking records off its front until none remain,
 * which leaves the caller's list empty.
 */
#include "ErrorLines.h"

#include "Common/DataStructures/OrvErrorList.h"

namespace OrvTest {

QStringList takeErrorLines(OrvErrorList &errors)
{
    QStringList lines;
    while (errors.hasErrors()) {
        const OrvError error = errors.takeFirst();
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(error.kind)
                     .arg(error.stateId)
                     .arg(error.transitionId)
                     .arg(QString::fromLatin1(error.message.c_str()));
    }
    return lines;
}

} // namespace OrvTest
