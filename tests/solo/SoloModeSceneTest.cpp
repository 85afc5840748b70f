// The solo-mode scene's neck picture against the fretboard geometry the touches are read with.

#include "content/scenes/SoloModeScene.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "solo/SoloModeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace SoloModeSceneTest {
namespace {

class SoloModeSceneTest : public TestSupport::SoloModeFixture {
protected:
    static std::string NeckSvg()
    {
        const auto path =
            std::filesystem::path(QUORVEL_SOURCE_ASSETS) / (std::string(Quorvel::Content::SoloModeNeckSprite) + ".svg");
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(SoloModeSceneTest, TheNeckPictureCoversSixtyOneByNearlySevenUnitsAroundTheOrigin)
{
    OpenSolo();
    const auto* neck = engine->FindObject("Guitar")->Find("Neck");
    ASSERT_NE(neck, nullptr);
    // Drawn in columns that meet edge to edge.
    const auto columns = neck->GetComponentsInChildren<Platform::SpriteRenderer>();
    ASSERT_GT(columns.size(), 1u);
    float left = columns.front()->WorldBounds().Min().x;
    const float start = left;
    for (const auto* column : columns) {
        const auto bounds = column->WorldBounds();
        EXPECT_NEAR(bounds.Min().x, left, 1e-4);
        EXPECT_NEAR(bounds.center.y, 0, 1e-4);
        EXPECT_NEAR(bounds.Size().y, SoloModeCamera::backgroundHeight, 1e-3);
        left = bounds.Max().x;
    }
    EXPECT_NEAR((start + left) / 2, 0, 1e-4);
    EXPECT_NEAR(left - start, SoloModeCamera::backgroundWidth, 1e-3);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

TEST_F(SoloModeSceneTest, TheDrawnFretWiresLieWhereTheTouchesFindThem)
{
    OpenSolo();
    const std::string svg = NeckSvg();
    ASSERT_FALSE(svg.empty());
    // Each wire is 9 pixels wide at 100 pixels a unit, the picture's origin in its middle.
    const std::regex wire(R"re(id="Wire(\d+)" x="(-?[\d.]+)" y="[^"]*" width="9")re");
    int found = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), wire); it != std::sregex_iterator(); ++it) {
        const int k = std::stoi((*it)[1]);
        const float centre = (std::stof((*it)[2]) + 4.5f) / 100;
        SCOPED_TRACE(k);
        ASSERT_GE(k, 1);
        EXPECT_NEAR(centre, Wire(k), 0.002f);
        ++found;
    }
    // The board ends past the nineteenth wire; the sound hole follows.
    EXPECT_EQ(found, 19);
}

} // namespace
} // namespace SoloModeSceneTest
