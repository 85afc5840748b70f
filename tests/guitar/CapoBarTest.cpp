/*
 * Checks where the capo's line is drawn for several frets and that it is switched off at capo 0.
 * The fixture builds a guitar with a model and a child that carries both the line and the bar,
 * then runs one frame. The test changes the shared guitar setup and reads the line at once, with
 * no frame in between, so the bar has to react to the change itself.
 */
#include "guitar/CapoBar.h"

#include "guitar/GuitarModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/LineRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace CapoBarTest {
namespace {

using namespace Quorvel::Guitar;

class CapoBarTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override
    {
        auto& guitar = Scene().CreateRoot("Guitar");
        model = &guitar.AddComponent<GuitarModel>();
        auto& capo = guitar.CreateChild("Capo");
        line = &capo.AddComponent<Platform::LineRenderer>();
        capo.AddComponent<CapoBar>();
        Frames(1);
    }
    static GuitarSetup::Values WithCapo(int capo)
    {
        auto values = GuitarSetup::Defaults();
        values[static_cast<std::size_t>(GuitarSetup::Value::Capo)] = capo;
        return values;
    }

    GuitarModel* model = nullptr;
    Platform::LineRenderer* line = nullptr;
};

TEST_F(CapoBarTest, TheBarStandsJustBehindTheWireOfTheCaposFretAndIsHiddenWithNoCapo)
{
    EXPECT_FALSE(line->Component::Enabled()) << "no capo at a first start";
    const auto& wires = model->FretsScreenPositionsX();
    for (const int capo : {1, 3, 5, 12}) {
        SCOPED_TRACE(capo);
        GuitarSetup::SetCurrent(WithCapo(capo));
        ASSERT_TRUE(line->Component::Enabled());
        const float x = line->GetPosition(0).x;
        const float wire = wires[static_cast<std::size_t>(capo - 1)];
        // Wire n sits at index n - 1, and fret 1 has the nut before it instead of a wire. With the
        // default geometry, capo 3 lies between -20.804 and -17.080, so x must fall between their
        // middle, -18.942, and -17.080.
        const float before = capo == 1 ? model->nutPositionX : wires[static_cast<std::size_t>(capo - 2)];
        EXPECT_LT(x, wire);
        EXPECT_GT(x, (before + wire) / 2) << "nearer its own wire than the one before";
        EXPECT_EQ(line->GetPosition(1).x, x) << "straight across the neck";
    }
    GuitarSetup::SetCurrent(WithCapo(0));
    EXPECT_FALSE(line->Component::Enabled());
}

} // namespace
} // namespace CapoBarTest
