// Replays, through each fuzz target's body, its checked-in seeds and every input of a fault
// it found (tests/fuzz/regressions/<target>/, one file an input, named after the fault). The
// replay passes when the reader answers them all without a crash; the sanitizer build also
// holds it to no memory error, leak or undefined behaviour.
#include "tests/fuzz/FuzzSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : fuzz::Targets()) names.push_back(name);
    return names;
}

std::vector<std::filesystem::path> Inputs(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(dir)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {
protected:
    ~FuzzReplay() override { fuzz::TearDown(); }
};

TEST_P(FuzzReplay, SeedsAndFoundFaultsReadSafely) {
    const std::string& name = GetParam();
    const fuzz::Entry entry = fuzz::Targets().at(name);
    const std::filesystem::path root = std::filesystem::path(BULWARK_SOURCE_DIR) / "tests" / "fuzz";
    for (const char* folder : {"regressions", "corpus"}) {
        for (const auto& file : Inputs(root / folder / name)) {
            SCOPED_TRACE(file.string());
            std::ifstream in(file, std::ios::binary);
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
