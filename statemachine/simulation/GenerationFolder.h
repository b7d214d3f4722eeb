#ifndef ORV_SIMULATION_GENERATIONFOLDER_H
#define ORV_SIMULATION_GENERATIONFOLDER_H

#include <QString>

// The folder, below a destination, in which a simulation library's sources
// are generated and built; it goes when the run ends.
inline constexpr char GenerationFolderName[] = "tmp_orv_gen_files";

// destination + "/" (unless it ends in one) + the folder name, absolute.
QString generationFolder(const QString &destination);

#endif
