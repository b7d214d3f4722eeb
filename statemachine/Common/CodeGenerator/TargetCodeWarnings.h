#ifndef ORV_CODEGENERATOR_TARGETCODEWARNINGS_H
#define ORV_CODEGENERATOR_TARGETCODEWARNINGS_H

#include <string>
#include <vector>

class StateData;
class TopStateData;
class TransitionData;

// What target code leaves out of a machine that its simulation library
// runs: transitions are taken on their guard alone, whatever their events;
// actions that raise output events are written untranslated (they compile
// only when the user defines Event); statements that the translator removes
// or turns into something else are named one by one with their kind of code
// (entry, exit or while action, guard, action). One message per state or
// transition concerned, and per such statement, top level first, each
// level's states and then its transitions in id order.
std::vector<std::string> targetCodeWarnings(const TopStateData *machine);

// How generation, of target code and of the simulation library alike, names
// a state ("State Off") or a transition ("Transition 2") in its warnings and
// errors.
std::string targetCodeOwner(const StateData *state);
std::string targetCodeOwner(const TransitionData *transition);

// The error of a translation that failed: its owner, its kind of code
// ("entry action", "guard", ...) and the translator's message.
std::string translationError(const std::string &owner, const char *kind, const std::string &message);

#endif
