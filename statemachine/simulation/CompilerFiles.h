#ifndef ORV_SIMULATION_COMPILERFILES_H
#define ORV_SIMULATION_COMPILERFILES_H

#include <QString>

// Whether a file is handed to the compiler: its name ends in ".cpp", ".cxx",
// ".cc" or ".c" (case-sensitive).
bool isSourceFile(const QString &path);

// True when both files have a modification time and the second is not older
// than the first.
bool isUpToDate(const QString &first, const QString &second);

#endif
