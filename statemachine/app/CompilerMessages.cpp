/*
 * Builds rich texts of two blue paragraphs: a sentence that depends on the situation, then the
 * same advice about detected compilers. The start-up check chooses between the two public texts by
 * whether a compiler type is stored in the settings.
 */
#include "app/CompilerMessages.h"

#include "Common/ApplicationSettings.h"

#include <QCoreApplication>

namespace {

const char PreferDetected[] = "The automatically detected compilers should be preferred if available.";

QString paragraph(const QString &text)
{
    return QStringLiteral("<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
                          "-qt-block-indent:0; text-indent:0px;\"><span style=\" font-size:12pt; "
                          "color:#0000ff;\">%1</span></p>")
        .arg(text);
}

// first is the lookup key in the "ApplicationInitializer" translation context, so rewording a
// sentence here detaches it from its translation; a text without a translation is shown as it
// stands.
QString message(const char *first)
{
    return QStringLiteral("<html><head/><body style=\" font-family:'Droid Sans'; font-size:10pt;\">%1%2</body></html>")
        .arg(paragraph(QCoreApplication::translate("ApplicationInitializer", first)),
             paragraph(QCoreApplication::translate("ApplicationInitializer", PreferDetected)));
}

} // namespace

namespace CompilerMessages {

QString noUsableCompiler()
{
    return message("The compiler for simulation has not been found, one compiler must be chosen to simulate.");
}

QString install()
{
    return message("Please select one compiler to simulate Orvane.");
}

QString startUpCheck()
{
    const bool chosenBefore = !ApplicationSettings::instance()->compilerType().isEmpty();
    return chosenBefore ? noUsableCompiler() : install();
}

} // namespace CompilerMessages
