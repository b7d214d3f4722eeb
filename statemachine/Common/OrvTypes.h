#ifndef ORV_COMMON_ORVTYPES_H
#define ORV_COMMON_ORVTYPES_H

#include <string>

class TypesFile;

// Names of the seven data-type codes (0 INT8 ... 6 REAL; 7 undefined) in the
// document (Model), in the simulation library (Simulation) and in generated
// target code (Target). Only the Target names change, from a types file.
namespace OrvTypes {

enum Environment { Model = 0, Simulation = 1, Target = 2 };

const int Undefined = 7;

// The name of a code; "undefined" for a code outside 0 to 6.
std::string typeName(int code, int e);

// The lowest code whose name in the environment is name; the C names of the
// signed types and "double" are known in every environment; 7 otherwise.
int typeFromName(const std::string &name, int e);

void setTargetTypeNames(const TypesFile &file);
void resetTargetTypeNames();

} // namespace OrvTypes

#endif
