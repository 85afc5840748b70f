/*
 * Measures how long the software renderer takes to draw one busy scene under three loads. Each
 * benchmark builds its own scene, renders once before the timed loop so that first-time work stays
 * out of the figures, then moves the strings and renders on every iteration. The loads differ in
 * what else happens: the texts stay the same, all of them change, or everything but the strings is
 * hidden. The engine is not stepped in the loops, so the timings cover the string and text changes
 * and the render pass.
 */
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/headless/SoftwareRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// The radius leaves room for the stroke, half of which lies outside the circle: size 64 gives
// centre 32 and radius 30, so the stroke ends at 31.5, inside the picture.
std::string Svg(int size, const char* fill)
{
    const std::string s = std::to_string(size);
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + s + "' height='" + s + "'><circle cx='" +
        std::to_string(size / 2) + "' cy='" + std::to_string(size / 2) + "' r='" + std::to_string(size / 2 - 2) +
        "' fill='" + fill + "' stroke='#ffffff' stroke-width='3'/></svg>";
}

/// A 1280 x 720 view (half-height 5: 72 pixels per unit) with 300 sprites of four pictures, six strings
/// of 50 points with a striped texture, and 20 note labels, drawn by the software renderer.
class Scene {
public:
    Scene()
    {
        Log::SetEchoToStderr(false);
        engine.SetFixedFrameRate(60);
        Screen::Get().SetSize(1280, 720);
        auto& camera = engine.CreateObject("camera");
        camera.AddComponent<Camera>().backgroundColor = {0.1f, 0.1f, 0.12f, 1};

        const char* fills[] = {"#c08040", "#4080c0", "#40c080", "#c04080"};
        std::vector<std::shared_ptr<Sprite>> pictures;
        for (int i = 0; i < 4; ++i) {
            // The pictures are 64, 96, 128 and 160 pixels wide.
            pictures.push_back(Sprite::Create(Texture::FromSvg(Svg(64 + 32 * i, fills[i]))));
        }
        auto& rng = engine.Rng();
        for (int i = 0; i < 300; ++i) {
            auto& object = engine.CreateObject("sprite" + std::to_string(i));
            object.SetPosition({rng.Range(-8.5f, 8.5f), rng.Range(-4.5f, 4.5f), rng.Range(-1.0f, 1.0f)});
            const float scale = rng.Range(0.3f, 1.0f);
            object.SetLocalScale({scale, scale, 1});
            auto& sprite = object.AddComponent<SpriteRenderer>();
            // Picture and sorting order cycle with periods 4 and 3, so all 12 pairings occur and
            // sprites sharing a sorting order do not all share a picture.
            sprite.sprite = pictures[static_cast<std::size_t>(i % 4)];
            sprite.color = {1, 1, 1, rng.Range(0.5f, 1.0f)};
            sprite.sortingOrder = i % 3;
        }

        auto stripes = Texture::FromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='256' height='8'>"
                                        "<rect width='128' height='8' fill='#b0a080'/>"
                                        "<rect x='128' width='128' height='8' fill='#605040'/></svg>");
        for (int s = 0; s < 6; ++s) {
            auto& line = engine.CreateObject("string" + std::to_string(s)).AddComponent<LineRenderer>();
            line.SetPositionCount(50);
            // From 0.04 to 0.14 units, which is about 3 to 10 pixels at 72 pixels per unit.
            line.SetWidth(0.04f + 0.02f * static_cast<float>(s));
            line.material.mainTexture = stripes;
            line.material.SetTextureScale({3, 1});
            // Above the sprites' orders 0 to 2 and below the labels' 10.
            line.sortingOrder = 5;
            // The engine's objects own the components; these plain pointers are valid only while
            // those objects live.
            strings.push_back(&line);
        }
        const char* names[] = {"E4", "F4", "F\u266f4", "G4", "A4", "B\u266d3", "C4", "D4", "E2", "A2"};
        for (int i = 0; i < 20; ++i) {
            auto& object = engine.CreateObject("label" + std::to_string(i));
            // The row runs from x = -8 to 7.2, inside the view's half-width of about 8.9.
            object.SetPosition({-8 + 0.8f * static_cast<float>(i), 3.5f, -2});
            auto& text = object.AddComponent<TextMesh>();
            text.text = names[i % 10];
            text.fontSize = 0.4f;
            text.sortingOrder = 10;
            labels.push_back(&text);
        }
        renderer = std::make_unique<SoftwareRenderer>(false);
    }

    /// The strings shake: every point moves each frame, as a plucked string does.
    void ShakeStrings(int frame)
    {
        for (std::size_t s = 0; s < strings.size(); ++s) {
            for (int i = 0; i < 50; ++i) {
                // Point 0 lies at -9 and point 49 at 9, so both ends fall just outside the view
                // and the strings cross its full width.
                const float x = -9 + 18 * static_cast<float>(i) / 49;
                // The phase depends on i + frame, so the wave moves along by one point per frame.
                // The strings rest one unit apart, from -2.5 to 2.5, and swing by 0.1 at most.
                const float y = -2.5f + static_cast<float>(s) + 0.1f * std::sin(0.7f * static_cast<float>(i + frame));
                strings[s]->SetPosition(i, {x, y, 0});
            }
        }
    }

    // Declared first so that it is destroyed last, after the renderer and the pointers into its
    // objects.
    Engine engine;
    std::vector<LineRenderer*> strings;
    std::vector<TextMesh*> labels;
    std::unique_ptr<SoftwareRenderer> renderer;
};

// The render pass of a busy frame: 300 sprites, 6 strings of 50 points, 20 texts whose rasters are kept.
void RenderPassFrame(benchmark::State& state)
{
    Scene scene;
    int frame = 0;
    scene.ShakeStrings(frame);
    scene.renderer->Render(); // the first frame rasterizes the art
    for (auto _ : state) {
        scene.ShakeStrings(++frame);
        scene.renderer->Render();
    }
    state.counters["drawn"] = scene.renderer->Pass().DrawnCount();
}
BENCHMARK(RenderPassFrame)->Unit(benchmark::kMillisecond);

// The same frame with every text changing each frame, so each of the 20 is rasterized again.
void RenderPassFrameNewTexts(benchmark::State& state)
{
    Scene scene;
    int frame = 0;
    // Rasterizes the pictures and the first labels before timing starts.
    scene.renderer->Render();
    for (auto _ : state) {
        ++frame;
        scene.ShakeStrings(frame);
        for (std::size_t i = 0; i < scene.labels.size(); ++i) {
            // No number repeats between labels or frames: frame 1 gives 20 to 39, frame 2 gives 40
            // to 59. A raster kept from an earlier text therefore never fits.
            scene.labels[i]->text = std::to_string(frame * 20 + static_cast<int>(i));
        }
        scene.renderer->Render();
    }
}
BENCHMARK(RenderPassFrameNewTexts)->Unit(benchmark::kMillisecond);

// The six strings alone, as in a view of the neck.
void RenderPassStringsOnly(benchmark::State& state)
{
    Scene scene;
    for (auto* label : scene.labels) {
        // Labels are switched off through their component, since the scene keeps those pointers;
        // the sprites are looked up by name, which must match the names given in the constructor.
        label->SetEnabled(false);
    }
    for (int i = 0; i < 300; ++i) {
        scene.engine.FindObject("sprite" + std::to_string(i))->SetActive(false);
    }
    int frame = 0;
    scene.renderer->Render();
    for (auto _ : state) {
        scene.ShakeStrings(++frame);
        scene.renderer->Render();
    }
}
BENCHMARK(RenderPassStringsOnly)->Unit(benchmark::kMicrosecond);

} // namespace
