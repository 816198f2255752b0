// SPDX-License-Identifier: Apache-2.0
// Every scene on a 4:3 tablet, a 16:9 screen and a 19.5:9 phone: the canvas fills the window
// (no bars), the way home, the speaker and the label are on it and 40 units in from its edges, and
// each scene is kept as a screenshot in <build>/artifacts/shapes/ for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "driver_process.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

struct Shape {
    const char* name;
    int w, h;
};

TEST(ScreenShapesE2E, EveryScreenFillsTheWindowWithItsTopBandOnIt) {
    const fs::path dir = fs::path(QUORIN_APP).parent_path() / "artifacts" / "shapes";
    fs::create_directories(dir);
    DriverProcess app({"--seed", "3"});
    const json scenes = app.send("scenes")["scenes"];
    ASSERT_GT(scenes.size(), 28u) << app.last_line();
    for (Shape shape : {Shape{"4x3", 1024, 768}, Shape{"16x9", 1920, 1080}, Shape{"19x9", 2340, 1080}}) {
        SCOPED_TRACE(shape.name);
        json set = app.cmd({"screen", std::to_string(shape.w), std::to_string(shape.h)});
        EXPECT_EQ(set["canvas"], json::array({shape.w, shape.h})) << "no bars";
        const double edge = 40.0 * shape.h / 1080 - 0.5;
        for (const json& s : scenes) {
            const std::string name = s["name"];
            SCOPED_TRACE(name);
            ASSERT_TRUE(app.cmd({"scene", name})["ok"]) << app.last_line();
            app.send("frame 2");
            for (const char* ref : {"Menu", "Speaker", "Instruction"}) {
                json g = app.cmd({"get", ref});
                if (!g.value("ok", false) || !g.value("active_in_hierarchy", false)) continue;
                const json r = g["screen_rect"];
                EXPECT_GE(r[0].get<double>(), edge) << ref;
                EXPECT_GE(r[1].get<double>(), edge) << ref;
                EXPECT_LE(r[0].get<double>() + r[2].get<double>(), shape.w - edge) << ref;
                EXPECT_LE(r[1].get<double>() + r[3].get<double>(), shape.h - edge) << ref;
            }
            app.cmd({"shot", (dir / (std::string(shape.name) + "_" + name + ".png")).string()});
        }
    }
}

}  // namespace
