// The fuzz targets' checks (fuzz/chart, fuzz/workbook) run in the suite: on the seeds the project's
// writers make, which must load, on fixed mutations of them, and on the inputs that once found a
// fault the targets' own checks show (others are kept beside the test of the code they found it in).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <tuple>

#include "app/ChartUnits.h"
#include "fuzz/Seeds.h"
#include "fuzz/chart/FuzzChartFile.h"
#include "fuzz/workbook/FuzzWorkbook.h"
#include "tests/support/TempName.h"
#include "tests/support/SourceDir.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::pair<std::string, std::string>> filesIn(const fs::path& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            files.emplace_back(entry.path().filename().string(), read(entry.path()));
    std::sort(files.begin(), files.end());
    return files;
}

bool fuzzOne(const std::string& target, const std::string& bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (target == "chart_file") return tv_fuzz::FuzzChartFile(data, bytes.size());
    return tv_fuzz::FuzzWorkbook(data, bytes.size(), target == "xlsx");
}

std::string mutate(std::string bytes, std::mt19937& rng)
{
    static const char* const tokens[] = {"'",
                                         "#",
                                         "(",
                                         ")",
                                         "<",
                                         ">",
                                         "item",
                                         "end",
                                         "object TChart",
                                         ".",
                                         "=",
                                         "\x00",
                                         "\xFF\xFF\xFF\x7F",
                                         "\x09\x08",
                                         "PK\x03\x04"};
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
        const size_t at = rng() % bytes.size();
        switch (rng() % 5) {
        case 0: bytes[at] = static_cast<char>(rng()); break;
        case 1: bytes.erase(at, 1 + rng() % 64); break;
        case 2: bytes.resize(at); break;
        case 3: bytes.insert(at, tokens[rng() % std::size(tokens)]); break;
        default: {  // a slice twice: nested objects, repeated records
            const size_t len = std::min<size_t>(bytes.size() - at, 1 + rng() % 256);
            bytes.insert(rng() % bytes.size(), bytes.substr(at, len));
            break;
        }
        }
    }
    return bytes;
}

// The seeds of a target by file name, made once in a process: the parts a shard runs share them.
const std::vector<std::pair<std::string, std::string>>& seedsOf(const std::string& target)
{
    static std::map<std::string, std::vector<std::pair<std::string, std::string>>> made;
    auto [it, added] = made.try_emplace(target);
    if (added) {
        const fs::path folder = testsupport::UniqueTempPath("tv_fuzz_seeds");
        tv_fuzz::WriteSeeds(target, folder);
        it->second = filesIn(folder);
        fs::remove_all(folder);
    }
    return it->second;
}

template <class Param>
class FuzzFixture : public ::testing::TestWithParam<Param> {
protected:
    static void SetUpTestSuite() { StartChartUnits(); }
    static void TearDownTestSuite() { StopChartUnits(); }
};

using FuzzReplay = FuzzFixture<std::string>;

// The seeds and the mutation rounds of a target in parts, so that the test's shards share them:
// each part loads every part-th seed, and makes the mutations of the rounds before its own too
// (cheap beside reading them), so that the parts together read the inputs of the one sequence.
constexpr int MutationRounds = 300;
constexpr int MutationParts = 12;
using FuzzReplayPart = FuzzFixture<std::tuple<std::string, int>>;

TEST_P(FuzzReplayPart, SeedsLoadAndTheirMutationsAreRefusedOrRead)
{
    const auto& [target, part] = GetParam();
    const auto& seeds = seedsOf(target);
    ASSERT_FALSE(seeds.empty());
    for (size_t i = static_cast<size_t>(part); i < seeds.size(); i += MutationParts)
        EXPECT_TRUE(fuzzOne(target, seeds[i].second)) << seeds[i].first << " was refused";
    std::mt19937 rng(20261211);
    for (int round = 0; round < MutationRounds; ++round) {
        const std::string input = mutate(seeds[rng() % seeds.size()].second, rng);
        if (round * MutationParts / MutationRounds == part) fuzzOne(target, input);
    }
}

// Inputs a fuzzing run found a fault with (a finding aborts).
TEST_P(FuzzReplay, KeptFindingsPass)
{
    for (const auto& [name, bytes] : filesIn(fs::path(TV_TEST_DATA) / GetParam())) {
        SCOPED_TRACE(name);
        fuzzOne(GetParam(), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(tv_fuzz::FuzzTargets()),
                         [](const auto& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayPart,
                         ::testing::Combine(::testing::ValuesIn(tv_fuzz::FuzzTargets()),
                                            ::testing::Range(0, MutationParts)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
