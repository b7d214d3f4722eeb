#ifndef ORV_TESTS_MACHINETRACES_H
#define ORV_TESTS_MACHINETRACES_H

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class TopStateData;

namespace OrvTest {

// Per step one value per input element, inputs in data-model order.
typedef std::vector<std::vector<double>> StepInputs;

// A machine run with the same inputs as its simulation library and as target
// C, each giving a trace: after init and after every step the line "out"
// with the output values, then the line "s" with the ids of the active
// states. Target C is driven by a small C program that sets the inputs,
// steps and prints the outputs.
namespace MachineTraces {

// Writes the simulation code of machine into folder; false with the
// generator's error. sources, when given, receives its C++ files.
bool generateSimulation(const TopStateData *machine, const QString &folder, QString *error,
                        QStringList *sources = nullptr);

// The simulation library of machine, built into folder and loaded; one line
// naming the failure in place of the trace when it cannot be built.
QStringList simulation(const TopStateData *machine, const QString &folder, const StepInputs &inputs);
// True when that line says that the simulation code could not be generated.
bool generationFailed(const QStringList &simulation);

// Writes the target C of machine into folder: form is "plain", "-O" or
// "flat" (flat machines only). False with the generator's error; warnings
// receives what the generator names.
bool generateTarget(TopStateData *machine, const QString &form, const QString &folder, QString *error,
                    std::vector<std::string> *warnings = nullptr);

// Builds the target C generated in folder with its driver and extraSources
// (absolute paths) by gcc with flags, runs it and fills trace; false with the compiler's
// messages or the run's failure in error (trace then holds what the run
// printed before it failed).
bool runTarget(const TopStateData *machine, const QString &form, const QString &folder, const StepInputs &inputs,
               const QStringList &extraSources, const QStringList &flags, QStringList *trace, QString *error);

// generateTarget and runTarget: the trace, or one line naming the failure.
QStringList target(TopStateData *machine, const QString &form, const QString &folder, const StepInputs &inputs,
                   const QStringList &flags);

// The compiler flags of target C: C99, every warning an error, unused
// static functions aside (the generated code keeps helpers that a machine
// may not use).
QStringList targetFlags();

} // namespace MachineTraces

} // namespace OrvTest

#endif
