#ifndef DESIGNER_CODEGEN_CODETEXT_H
#define DESIGNER_CODEGEN_CODETEXT_H

#include <QString>

// Every name from a panel, model or properties file reaches generated code
// through one of these, so that no such name can change what the code does.
// Names that are already valid come out unchanged.

// Keeps [A-Za-z0-9_]; every other character becomes "_".
QString identifierText(const QString &text);

// Whether text is a C identifier: [A-Za-z_][A-Za-z0-9_]*.
bool isCIdentifier(const QString &text);

// The contents of a C string literal holding text as UTF-8: backslash,
// double quote and a "?" right after another escaped (so that no trigraph
// forms), control and non-ASCII bytes as octal escapes.
QString stringLiteralText(const QString &text);

// Text for one line of a file-header comment: line breaks and other control
// characters become blanks, "*/" and "--" cannot end a comment.
QString commentText(const QString &text);

#endif
