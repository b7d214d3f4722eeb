#ifndef ORV_CODEGENERATOR_TARGETCODEWARNINGS_H
#define ORV_CODEGENERATOR_TARGETCODEWARNINGS_H

#include <string>
#include <vector>

class TopStateData;

// What target code leaves out of a machine that its simulation library
// runs: transitions are taken on their guard alone, whatever their events,
// and actions that raise output events are written untranslated (they
// compile only when the user defines Event in the utilities header). One
// message per state or transition concerned, top level first, each level's
// states and then its transitions in id order.
std::vector<std::string> targetCodeWarnings(const TopStateData *machine);

#endif
