#ifndef ORV_TESTS_FUZZ_FUZZSUPPORT_H
#define ORV_TESTS_FUZZ_FUZZSUPPORT_H

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <string>

class TopStateData;

// Each fuzz target defines this entry; libFuzzer calls it in a fuzzing build,
// the replay main once per corpus file in the test build.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace OrvFuzz {

// The readers take paths: the input is written to a file of this name in a
// folder of the process (removed at exit) whose path is returned in the
// local 8-bit encoding.
std::string writeInputFile(const char *name, const char *data, size_t size);
inline std::string writeInputFile(const char *name, const QByteArray &bytes)
{
    return writeInputFile(name, bytes.constData(), static_cast<size_t>(bytes.size()));
}

// A broken invariant: prints what and detail and aborts, so that the fuzzer
// keeps the input.
[[noreturn]] void fail(const char *what, const std::string &detail);

// What every loaded machine must survive: the model check, and a save whose
// document loads again. Deletes top.
void exerciseLoadedMachine(TopStateData *top);

// Reads a little-endian number of n bytes (1, 2 or 4) from the front of the
// input, or 0 when the input is shorter; the bytes are consumed.
uint32_t takeNumber(const uint8_t *&data, size_t &size, int n);

} // namespace OrvFuzz

#endif
