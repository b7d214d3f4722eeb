#ifndef ORV_TESTS_SIMULATIONDOCUMENTS_H
#define ORV_TESTS_SIMULATIONDOCUMENTS_H

#include <QString>
#include <QStringList>

#include <string>

namespace OrvTest {

// Machine documents for runs of the simulation host, written with the
// document writer. Each returns false when the file cannot be written.
namespace SimulationDocuments {

// "Pump": inputs level (INT32) and flags (UINT8 x 3), outputs flow and
// pressure (REAL), input events start and stop, output events started and
// stopped. Idle goes to Running on start (raising started), Running back to
// Idle on stop (raising stopped); while Running, flow = 2 x level and
// pressure counts the steps spent running. With externalSource, that file
// is the machine's external source, built into the simulation library.
constexpr int PumpInputSize = 7;
constexpr int PumpOutputSize = 16;
bool writePump(const QString &path, const QString &externalSource = QString());
// The pump with these external headers and sources (absolute paths), all
// built into the simulation library.
bool writePumpWithExternalFiles(const QString &path, const QStringList &headers, const QStringList &sources);

// The pump with its input level of multiplicity elements.
bool writePumpWithLevelMultiplicity(const QString &path, int multiplicity);

// Where writePumpWithCode puts its code, in place of what is there: Idle's
// entry, exit or while action, or the guard, action or events of transition
// 2 (Idle to Running on start).
enum CodePlace { IdleEntry, IdleExit, IdleWhile, StartGuard, StartAction, StartEvents };
bool writePumpWithCode(const QString &path, CodePlace place, const std::string &code);

// "Lamp": one UINT8 input, no outputs; Off and On toggle on the event
// switch, raising the output event toggled.
constexpr int LampInputSize = 1;
bool writeLamp(const QString &path);

// A machine whose model check fails: its level has no initial state.
bool writeWithoutInitialState(const QString &path);

// A machine whose outputs take 24 MiB per frame.
bool writeHugeFrames(const QString &path);

// The mixer example with external files next to path, built into the
// simulation library: the header h_x.h declares int ext_fn(void), which Idle's
// entry calls (Out(count) = ext_fn();). The simulation library compiles a
// source as C++ and gives the header C linkage: in each case nothing defines
// the ext_fn that Idle calls.
enum MixerSource {
    SourceWithoutHeader, // s_x.c defines ext_fn without including the header
    NoSource,
    SourceWithoutTheFunction // s_y.c includes the header and defines another function
};
bool writeMixerCallingAnUndefinedFunction(const QString &path, MixerSource source = SourceWithoutHeader);

} // namespace SimulationDocuments

} // namespace OrvTest

#endif
