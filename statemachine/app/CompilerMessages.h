#ifndef ORV_APP_COMPILERMESSAGES_H
#define ORV_APP_COMPILERMESSAGES_H

#include <QString>

// The explanations that start-up shows above the compiler selection (rich
// text).
namespace CompilerMessages {

// The configured compiler cannot be used.
QString noUsableCompiler();
// The "-install" mode.
QString install();

} // namespace CompilerMessages

#endif
