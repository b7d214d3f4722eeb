#ifndef ORV_COMMON_DATASTRUCTURES_EXTERNALFILE_H
#define ORV_COMMON_DATASTRUCTURES_EXTERNALFILE_H

#include <QString>

// One C file that the user attached to a machine.
struct ExternalFile
{
    // As the document stores it: relative to the document's folder when the
    // file lies under it, else the absolute path.
    QString relativePath;
    // Where the file is on disk; names and existence are taken from it.
    QString absolutePath;
    bool onSimulation = false; // part of the simulation library build
    bool onGeneration = false; // part of target code generation
};

#endif
