#ifndef ORV_SIMULATION_COMPILERTYPE_H
#define ORV_SIMULATION_COMPILERTYPE_H

#include <QString>
#include <QVector>

// The compiler kinds the simulation library can be built with. The numbers are
// fixed: their names are what the settings store keeps.
namespace CompilerType {
enum : int {
    VC2008 = 1,
    VC2010 = 2,
    VC2012 = 3,
    VC2013 = 4,
    VC2015 = 5,
    MinGW = 6,
    GCC = 7,
    Unknown = 8
};

inline bool isVisualCpp(int type) { return type >= VC2008 && type <= VC2015; }
inline bool isGnu(int type) { return type == MinGW || type == GCC; }
} // namespace CompilerType

// Fills the process-wide table of compiler kind names; calling it again
// changes nothing.
void registerCompilerTypeNames();

// The name of a kind, or an empty text when the table has none for it (the
// table is not filled by this call).
QString compilerTypeName(int type);

// The first kind whose name equals the text exactly, else CompilerType::Unknown.
int compilerTypeFromName(const QString &name);

// The kinds a hand-chosen compiler executable may have on this platform, in
// the order they are offered: the Visual C++ kinds and MinGW on Windows, GCC
// elsewhere (no other kind can run there).
QVector<int> supportedCompilerTypes();

#endif
