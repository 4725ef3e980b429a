// Runs fuzz inputs without libFuzzer, for ctest and for looking at a crash:
//
//   <plugin>_fuzz_replay PATH...            replay files, or every file in a directory
//   <plugin>_fuzz_replay --write-seeds DIR  write the plug-in's seed corpus
//   <plugin>_fuzz_replay --check-seeds DIR  the committed seeds are current, and
//                                           each gives the outcome it was made for
//
// A missing directory counts as empty (crash directories usually are).
// Files whose names start with '.' or end in ".md" are skipped.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_call.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool isInput(const fs::path& path) {
    const std::string name = path.filename().string();
    return !name.empty() && name[0] != '.' && path.extension() != ".md";
}

int replay(int argc, char** argv) {
    size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path root(argv[i]);
        std::vector<fs::path> files;
        if (fs::is_directory(root)) {
            for (const auto& entry : fs::directory_iterator(root)) {
                if (entry.is_regular_file() && isInput(entry.path())) files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
        } else if (fs::exists(root)) {
            files.push_back(root);
        }
        for (const fs::path& file : files) {
            const std::vector<uint8_t> bytes = readBytes(file);
            std::fprintf(stderr, "replay %s\n", file.string().c_str());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++count;
        }
    }
    std::printf("%s: replayed %zu inputs, every property held\n", fuzzedPlugin().name, count);
    return 0;
}

int writeSeeds(const fs::path& dir) {
    const PluginShape& plugin = fuzzedPlugin();
    fs::create_directories(dir);
    for (const SeedCall& seed : plugin.seeds) {
        const std::vector<uint8_t> bytes = encodeSeed(plugin, seed);
        std::ofstream out(dir / (seed.label + ".bin"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::printf("%s: wrote %zu seeds to %s\n", plugin.name, plugin.seeds.size(), dir.string().c_str());
    return 0;
}

int checkSeeds(const fs::path& dir) {
    const PluginShape& plugin = fuzzedPlugin();
    int bad = 0;
    for (const SeedCall& seed : plugin.seeds) {
        const fs::path file = dir / (seed.label + ".bin");
        const std::vector<uint8_t> bytes = encodeSeed(plugin, seed);
        if (!fs::exists(file) || readBytes(file) != bytes) {
            std::fprintf(stderr, "%s: seed %s is missing or stale; run --write-seeds %s and commit it\n",
                         plugin.name, file.string().c_str(), dir.string().c_str());
            ++bad;
            continue;
        }
        if (!checkSeedOutcome(plugin, seed, bytes)) ++bad;
    }
    if (plugin.seeds.empty()) {
        std::fprintf(stderr, "%s: no seeds\n", plugin.name);
        ++bad;
    }
    if (bad == 0) std::printf("%s: %zu seeds current and as expected\n", plugin.name, plugin.seeds.size());
    return bad == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--write-seeds" && argc == 3) return writeSeeds(argv[2]);
    if (first == "--check-seeds" && argc == 3) return checkSeeds(argv[2]);
    if (first.rfind("--", 0) == 0) {
        std::fprintf(stderr, "usage: %s PATH... | --write-seeds DIR | --check-seeds DIR\n", argv[0]);
        return 2;
    }
    return replay(argc, argv);
}
