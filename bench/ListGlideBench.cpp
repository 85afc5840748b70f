// One frame of a list of 200 rows while it glides after a fling: the glide step, the bounds refresh and
// the frame loop around them, without drawing (drawn/0) and with software drawing (drawn/1).

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/headless/SoftwareRenderer.h"
#include "platform/input/Gesture.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "ui/UIListView.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 200;

void ListFrameWhileGliding(benchmark::State& state)
{
    Platform::Log::SetEchoToStderr(false);
    Platform::Engine engine;
    engine.SetFixedFrameRate(60);
    Platform::Screen::Get().SetSize(1024, 1024);
    auto& scene = engine.ActiveScene();
    auto& camera = scene.CreateRoot("Main Camera");
    camera.SetPosition({0, 0, -10});
    camera.AddComponent<Platform::Camera>().orthographicSize = 4;
    camera.AddComponent<Platform::InputSource>().disableOnOtherPlatforms = false;

    const auto sprite = Platform::Sprite::Create(
        Platform::Texture::FromPixels(16, 4, std::vector<std::uint8_t>(16 * 4 * 4, 255)), 4, {0.5f, 0.5f});
    auto list = Platform::GameObject::Create("List");
    list->AddComponent<Platform::BoxCollider2D>().size = {6, 6};
    list->AddComponent<Platform::PressGesture>();
    list->AddComponent<Platform::ReleaseGesture>();
    list->AddComponent<Platform::PanGesture>();
    auto& view = list->AddComponent<Quorvel::QuorvelGUI::UIListView>();
    view.startYLocal = 2.5f;
    auto& rows = list->CreateChild("ListObject");
    const Platform::GameObject* moving = &rows;
    for (int i = 0; i < Rows; ++i) {
        rows.CreateChild("Row " + std::to_string(i)).AddComponent<Platform::SpriteRenderer>().sprite = sprite;
    }
    engine.AddTree(std::move(list));
    // With drawing: SDL's software renderer, as headless screenshots draw; the window's clip leaves
    // out the rows outside it.
    std::unique_ptr<Platform::SoftwareRenderer> renderer;
    if (state.range(0) != 0) {
        renderer = std::make_unique<Platform::SoftwareRenderer>();
    }
    engine.RunFrames(10);

    // A quick flick of the mouse over the window (world y -1 to 1, or back) glides about 100 frames; a
    // new one every 80 frames keeps the list moving, up and down in turn.
    auto& input = Platform::Input::Get();
    int frame = 0;
    bool up = true;
    double travelled = 0;
    for (auto _ : state) {
        const int phase = frame++ % 80;
        if (phase == 0) {
            input.InjectTouch(0, Platform::TouchPhase::Began, {512, up ? 400.0f : 624.0f});
        } else if (phase == 2) {
            const Platform::Vector2 to{512, up ? 624.0f : 400.0f};
            input.InjectTouch(0, Platform::TouchPhase::Moved, to);
            input.InjectTouch(0, Platform::TouchPhase::Ended, to);
            up = !up;
        }
        const float before = moving->Position().y;
        engine.RunFrames(1);
        travelled += std::fabs(moving->Position().y - before);
    }
    state.counters["rows"] = Rows;
    if (renderer) {
        state.counters["drawn"] = renderer->Pass().DrawnCount();
    }
    // Proof that it glides: the mean distance the rows moved per frame.
    state.counters["units_per_frame"] = travelled / static_cast<double>(frame);
}

} // namespace

BENCHMARK(ListFrameWhileGliding)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
