#ifndef ORV_SIMULATION_COMPILERFILECHECK_H
#define ORV_SIMULATION_COMPILERFILECHECK_H

#include <QString>

// Whether a compiler executable can be run by this user.
enum class CompilerFileState { Usable, Missing, NotExecutable };

// A path that names no file (or a folder) is missing.
CompilerFileState compilerFileState(const QString &path);

#endif
