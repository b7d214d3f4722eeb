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
// What the start-up check shows when it finds no usable compiler: the
// install text while none was ever chosen (a first start), else that the
// stored one cannot be used.
QString startUpCheck();

} // namespace CompilerMessages

#endif
