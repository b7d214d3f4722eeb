#ifndef ORV_TESTS_FUZZ_FUZZSUPPORT_H
#define ORV_TESTS_FUZZ_FUZZSUPPORT_H

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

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

// The folder of the input files, for other files a target writes.
QString inputFolderPath();

// A broken invariant: prints what and detail and aborts, so that the fuzzer
// keeps the input.
[[noreturn]] void fail(const char *what, const std::string &detail);

// Reads a little-endian number of n bytes (1, 2 or 4) from the front of the
// input, or 0 when the input is shorter; the bytes are consumed.
uint32_t takeNumber(const uint8_t *&data, size_t &size, int n);

// The sizes of the pieces a stream of size bytes arrives in, as from a
// socket: each at most maxPiece and varying without more input bytes.
class PieceSizes
{
public:
    PieceSizes(size_t size, size_t maxPiece) : size_(size), maxPiece_(maxPiece) {}

    // The size of the piece at offset (below size).
    size_t next(size_t offset)
    {
        const size_t piece = std::min(size_ - offset, seed_ % maxPiece_ + 1);
        seed_ = piece * 7 + offset + piece;
        return piece;
    }

private:
    size_t size_;
    size_t maxPiece_;
    size_t seed_ = 1;
};

} // namespace OrvFuzz

#endif
