// Opens real windows through the showcase probe (a child process, so the graphics driver's
// own leaks at exit stay out of this process's leak check). Skipped without a display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/gfx/Texture.h"

namespace {

// The exit code stays -1 when the probe could not be started or did not end by a normal exit, so
// it matches neither 0 nor 3.
struct ProbeRun {
    int exitCode = -1;
    std::string output;
};

ProbeRun RunProbe(const std::string& arguments, const std::string& environment = "") {
    // The env command accepts both assignments and -u options, so a caller can set or remove
    // variables for the child alone. Standard error is merged into the output because the error
    // tests look for their messages there.
    std::string command = "env " + environment + " ASAN_OPTIONS=detect_leaks=0 " +
                          LUSTRANE_TEST_HELPER_DIR + "/gfx_showcase_probe " + arguments + " 2>&1";
    ProbeRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[512];
    // A line longer than 511 characters arrives in pieces, which the appending joins again.
    // Reading to the end before pclose keeps the child from blocking on a full pipe.
    while (fgets(buffer, sizeof(buffer), pipe) != nullptr) {
        run.output += buffer;
    }
    int status = pclose(pipe);
    // The status from pclose is a wait status, not an exit code; a child killed by a signal has no
    // exit code and is reported as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class GlWindowSmokeTest : public testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // An empty DISPLAY counts as none. Skipping in SetUp keeps the test body from running.
        if (display == nullptr || display[0] == '\0') {
            GTEST_SKIP() << "no display (run under xvfb-run)";
        }
        // The process id keeps test processes that run at the same time from overwriting each
        // other's picture.
        shot = std::filesystem::temp_directory_path() /
               ("lustrane_gl_smoke_" + std::to_string(::getpid()) + ".png");
    }
    // This also runs after a skip or a failed probe; remove only returns false when there is no
    // file.
    void TearDown() override { std::filesystem::remove(shot); }

    // Runs the probe; a display that cannot be opened (exit 3) skips rather than fails.
    ProbeRun Run(const std::string& arguments) {
        ProbeRun run = RunProbe(arguments + " --screenshot " + shot.string());
        if (run.exitCode == 3) {
            // GTEST_SKIP returns from the function it stands in and needs a void one, so the skip
            // is only noted here. Each test must look at the flag before it checks the exit code.
            skipped = true;
        }
        return run;
    }

    std::filesystem::path shot;
    bool skipped = false;
};

TEST_F(GlWindowSmokeTest, DrawsTheThousandCubesInOneCall) {
    ProbeRun run = Run("--frames 20 --window 640x360");
    if (skipped) {
        GTEST_SKIP() << run.output;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("cubes=1000\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("gl_draw_calls=1\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("batch=Showcase Atlas:1000\n"), std::string::npos) << run.output;
    auto picture = Texture::LoadPng(shot.string());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 640);
    EXPECT_EQ(picture->height(), 360);
    // The block's many designs give many colours; a blank or uniform picture gives one.
    std::set<uint32_t> colours;
    const auto& pixels = picture->pixels();
    // A pixel has four bytes, so the step of 28 bytes samples one pixel in seven. That is about
    // 33,000 of the 230,400 pixels, enough to count colours without visiting them all.
    for (size_t i = 0; i < pixels.size(); i += 4 * 7) {
        // Red, green and blue are packed into one number so that the set can tell colours apart;
        // alpha is left out.
        colours.insert(static_cast<uint32_t>(pixels[i]) << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    }
    EXPECT_GT(colours.size(), 200u);
}

struct Sample {
    int x;
    int y;
    uint8_t r, g, b;
};

TEST_F(GlWindowSmokeTest, PicturesComeOutUprightWhereTheyBelong) {
    ProbeRun run = Run("--frames 3 --window 1280x720 --scene orientation");
    if (skipped) {
        GTEST_SKIP() << run.output;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto picture = Texture::LoadPng(shot.string());
    ASSERT_NE(picture, nullptr);
    // The cube's face spans 515..765 x 235..485, the sprite 914..1164 x 235..485; the
    // interface quad covers 0..100 x 0..50; the texture is red, green / blue, white.
    const Sample samples[] = {
        {50, 25, 255, 255, 0},  {560, 280, 255, 0, 0},     {720, 280, 0, 255, 0},
        {560, 440, 0, 0, 255},  {720, 440, 255, 255, 255}, {960, 280, 255, 0, 0},
        {1120, 280, 0, 255, 0}, {960, 440, 0, 0, 255},     {1120, 440, 255, 255, 255},
        {300, 360, 0, 0, 0},    {640, 150, 0, 0, 0},
    };
    // The first sample lies in the interface quad, the next eight in the four quarters of the
    // cube's face and of the sprite. A flipped or mirrored picture would swap their colours. The
    // last two lie beside and above the cube and must stay black.
    for (const Sample& s : samples) {
        Color c = picture->GetPixel(s.x, s.y);
        EXPECT_EQ(std::lround(c.r * 255), s.r) << s.x << "," << s.y;
        EXPECT_EQ(std::lround(c.g * 255), s.g) << s.x << "," << s.y;
        EXPECT_EQ(std::lround(c.b * 255), s.b) << s.x << "," << s.y;
    }
}

TEST(GlWindowErrorTest, WithoutADisplayOpeningFailsWithAClearError) {
    // Exit code 3 is the expected result here, not a reason to skip, so these tests call RunProbe
    // directly and also run on a machine without a display.
    ProbeRun run = RunProbe("--frames 1", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.output.find("cannot open a window: there is no display"), std::string::npos)
        << run.output;
}

TEST(GlWindowErrorTest, ADisplayThatDoesNotAnswerIsNamedInTheError) {
    ProbeRun run = RunProbe("--frames 1", "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4093");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.output.find("cannot open a window: the display DISPLAY=:4093 cannot be reached"),
              std::string::npos)
        << run.output;
    // A display that is set but unreachable must not get the message meant for missing variables.
    EXPECT_EQ(run.output.find("are unset"), std::string::npos) << run.output;
}

}  // namespace
