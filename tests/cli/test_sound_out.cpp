// What comes out of the sound device, caught by SDL's disk driver: the music from the first frames, the
// saved switches obeyed from the start, and no device at all in a headless run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "../TempFolder.h"
#include "RunRinger.h"

namespace Zolvar::Test {
namespace {

class SoundOut : public ::testing::Test {
protected:
    // Runs the game on a fresh data folder holding these preferences; false when nothing was written.
    bool Hear(const std::string& flags, const std::string& prefs, float& peak) {
        const TempFolder data;
        if (!prefs.empty()) std::ofstream(data.PathOf("prefs.json")) << prefs;
        const std::string file = m_out.PathOf("audio.raw");
        std::filesystem::remove(file);
        std::string out;
        const int status = RunRinger(flags + " --frames 90 --seed 1 --data-dir " + data.path(), out,
                                     "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + file);
        if (status != 0 && out.find("cannot open a window with OpenGL") != std::string::npos) {
            m_noGl = true;
            return false;
        }
        EXPECT_EQ(status, 0) << out;
        std::ifstream in(file, std::ios::binary);
        if (!in) return false;
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(samples.size() * sizeof(float)),
                  reinterpret_cast<char*>(samples.data()));
        EXPECT_GT(samples.size(), 44100u / 2) << "at least half a second was played";
        peak = 0;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        return true;
    }
    // The settings' SOUND switch and music volume under their keys in prefs.json, as a player's last run
    // left them.
    static std::string Prefs(bool sound, float music) {
        return std::string(R"({"muM46mbgv4674mblh353":{"int":)") + (sound ? "1" : "0") + R"(},"387649jvukg3563jv2gvhjkh":{"float":)" +
               std::to_string(music) + "}}";
    }
    bool m_noGl = false;

private:
    TempFolder m_out;
};

TEST_F(SoundOut, TheMusicPlaysFromTheStartUnlessASavedSwitchSilencesIt) {
    float peak = 0;
    ASSERT_TRUE(Hear("", "", peak) || m_noGl);
    if (m_noGl) GTEST_SKIP() << "no OpenGL offscreen";
    EXPECT_GT(peak, 0.1f) << "the menu's music";
    ASSERT_TRUE(Hear("", Prefs(true, 0), peak));
    EXPECT_EQ(peak, 0.0f) << "MUSIC : OFF, kept from the last run";
    ASSERT_TRUE(Hear("", Prefs(false, 1), peak));
    EXPECT_EQ(peak, 0.0f) << "SOUND : OFF, kept from the last run";
    EXPECT_FALSE(Hear("--headless", "", peak)) << "a headless run opens no sound device";
}

}  // namespace
}  // namespace Zolvar::Test
