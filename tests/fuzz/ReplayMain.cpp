// Replays corpus files through a fuzz target's entry, once each, without
// libFuzzer: the test build runs every corpus so a fixed fault stays fixed.
//   replay_<target> <file or folder>...

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool replayFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Printed before the run, so that when an input aborts the process the last replay line names
    // it.
    std::fprintf(stderr, "replay: %s (%zu bytes)\n", path.c_str(), bytes.size());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<fs::path> files;
        std::error_code error;
        // With an error code a missing path counts as no directory instead of throwing; it is then
        // taken as a file, and replayFile() reports it.
        if (fs::is_directory(argv[i], error)) {
            // Only the folder's own files are taken, not those of its subfolders.
            for (const fs::directory_entry &entry : fs::directory_iterator(argv[i], error))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            // Directory iteration has no fixed order; sorting makes each run replay alike.
            std::sort(files.begin(), files.end());
        } else {
            files.push_back(argv[i]);
        }
        // An empty or unreadable folder fails the run, so a lost corpus cannot pass as a success.
        if (files.empty()) {
            std::fprintf(stderr, "replay: nothing to replay in %s\n", argv[i]);
            return 1;
        }
        for (const fs::path &file : files) {
            if (!replayFile(file))
                return 1;
            ++replayed;
        }
    }
    std::fprintf(stderr, "replay: %d inputs replayed\n", replayed);
    // Without arguments the loop never runs, and zero replayed inputs also give exit code 1.
    return replayed > 0 ? 0 : 1;
}
