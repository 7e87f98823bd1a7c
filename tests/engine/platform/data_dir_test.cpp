// Data folder resolution from the command line and environment, and the temporary folder.
#include "engine/platform/data_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lk {
namespace {

namespace fs = std::filesystem;

// Checks how a data folder is chosen from an override, an XDG value and a home value, and how a
// temporary folder is created, handed over and removed. The choice is table-driven: a row holds
// the three inputs and the expected path, and one parameterized body compares that path with the
// result of resolveDataDir. The inputs go in as arguments, so the rows need no changes to the
// process environment. The temporary folder test works on the real file system instead.
struct DataDirCase {
    const char* name;
    std::optional<fs::path> override;
    // A null pointer stands for an unset variable, which the table tests apart from an empty
    // string.
    const char* xdgDataHome;
    const char* home;
    std::optional<fs::path> expected;
};

class DataDirResolution : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(DataDirResolution, PicksTheFirstUsableSource) {
    const DataDirCase& c = GetParam();
    EXPECT_EQ(resolveDataDir(c.override, c.xdgDataHome, c.home), c.expected);
}

// An override is used as given, without "latchkey" appended, and an empty one gives nullopt even
// though "/x" and "/home/p" could serve. Relative or empty XDG values fall through to home, so
// "xdg" with "/home/p" ends at "/home/p/.local/share/latchkey".
INSTANTIATE_TEST_SUITE_P(
    Table, DataDirResolution,
    ::testing::Values(DataDirCase{"OverrideWinsOverEverything", fs::path("/srv/run"), "/x",
                                  "/home/p", fs::path("/srv/run")},
                      DataDirCase{"RelativeOverrideIsKept", fs::path("out/data"), nullptr, nullptr,
                                  fs::path("out/data")},
                      DataDirCase{"EmptyOverrideIsRefused", fs::path(), "/x", "/home/p",
                                  std::nullopt},
                      DataDirCase{"XdgDataHome", std::nullopt, "/data/xdg", "/home/p",
                                  fs::path("/data/xdg/latchkey")},
                      DataDirCase{"RelativeXdgIsIgnored", std::nullopt, "xdg", "/home/p",
                                  fs::path("/home/p/.local/share/latchkey")},
                      DataDirCase{"EmptyXdgIsIgnored", std::nullopt, "", "/home/p",
                                  fs::path("/home/p/.local/share/latchkey")},
                      DataDirCase{"HomeOnly", std::nullopt, nullptr, "/home/p",
                                  fs::path("/home/p/.local/share/latchkey")},
                      DataDirCase{"NoHome", std::nullopt, nullptr, nullptr, std::nullopt},
                      DataDirCase{"RelativeHome", std::nullopt, nullptr, "home", std::nullopt}),
    [](const ::testing::TestParamInfo<DataDirCase>& p) { return std::string(p.param.name); });

TEST(TemporaryDataDir, IsFreshAndRemovedWithItsContents) {
    // Kept outside the block so that the path can still be checked once its owners are gone.
    fs::path made;
    {
        std::optional<TemporaryDataDir> a = TemporaryDataDir::create();
        std::optional<TemporaryDataDir> b = TemporaryDataDir::create();
        ASSERT_TRUE(a && b);
        EXPECT_NE(a->path(), b->path());
        EXPECT_TRUE(fs::is_directory(a->path()));
        EXPECT_TRUE(fs::is_empty(a->path()));
        fs::create_directories(a->path() / "inner");
        std::ofstream(a->path() / "inner" / "file") << "x";

        // Moving hands over the folder; only the last owner removes it.
        TemporaryDataDir moved = std::move(*a);
        // Destroys the moved-from object while the new owner lives; if it still removed the
        // folder, the check for the inner file would fail.
        a.reset();
        made = moved.path();
        EXPECT_TRUE(fs::exists(made / "inner" / "file"));
    }
    EXPECT_FALSE(fs::exists(made));
}

}  // namespace
}  // namespace lk
