// A world with a scene library over a temporary asset folder that each test fills.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/scene_library.h"
#include "tests/engine/core/world_fixture.h"
#include "tests/engine/scene/scene_test_components.h"

namespace lk::testing {

class SceneTest : public WorldTest {
protected:
    SceneTest() : root_(makeRoot()), library(root_) {
        registerSceneTestComponents();
        journal().clear();
        world.makeCurrent();
    }
    ~SceneTest() override {
        std::error_code ec;
        std::filesystem::remove_all(root_.parent_path(), ec);
    }

    void write(const std::string& relative, const std::string& text) {
        std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // The folder is named "assets", so error lines read "assets/scenes/...".
    static std::filesystem::path makeRoot() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string unique = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : unique) {
            if (c == '/') c = '_';
        }
        return std::filesystem::temp_directory_path() / ("latchkey-scene-" + unique) / "assets";
    }

    std::filesystem::path root_;
    SceneLibrary library;
};

}  // namespace lk::testing
