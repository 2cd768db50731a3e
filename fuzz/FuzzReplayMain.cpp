// Replays a fuzz target's corpus without libFuzzer: every file of every folder (or every file)
// named on the command line goes once through LLVMFuzzerTestOneInput. Sanitizers turn any
// fault into a failing exit.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
    bool replayFile(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        if (!in)
        {
            std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
            return false;
        }
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        return true;
    }
}

int main(int argc, char** argv)
{
    unsigned replayed = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path target(argv[i]);
        std::error_code error;
        if (std::filesystem::is_directory(target, error))
        {
            for (const auto& entry : std::filesystem::directory_iterator(target))
            {
                if (!entry.is_regular_file())
                    continue;
                if (!replayFile(entry.path()))
                    return 1;
                ++replayed;
            }
        }
        else if (replayFile(target))
            ++replayed;
        else
            return 1;
    }
    std::printf("replayed %u inputs\n", replayed);
    // An empty corpus means the test checked nothing.
    return replayed > 0 ? 0 : 1;
}
