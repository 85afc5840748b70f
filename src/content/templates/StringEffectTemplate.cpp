/*
 * Builds a "StringEffect" root that carries the StringEffect component and a "Particles" child
 * that holds the emitter. The caller owns the returned object.
 */
#include "content/templates/StringEffectTemplate.h"

#include "content/art/GuitarStringArt.h"
#include "content/art/ShellArt.h"
#include "guitar/StringEffect.h"
#include "platform/render/ParticleEmitter.h"

namespace Quorvel::Content {

namespace {
constexpr std::string_view StringSparkSprite = "Sprites/Guitar/StringSpark";
} // namespace

std::unique_ptr<Platform::GameObject> BuildStringEffectTemplate()
{
    auto root = Platform::GameObject::Create("StringEffect");
    auto& sparks = root->CreateChild("Particles");
    auto& emitter = sparks.AddComponent<Platform::ParticleEmitter>();
    emitter.startLifetime = 0.45f;
    emitter.startSpeedMin = 0.3f;
    emitter.startSpeedMax = 1.2f;
    emitter.direction = {0, 1};
    emitter.spreadDegrees = 360;
    // Over the 0.45 s lifetime this pull lowers a spark by about 0.5 * 2 * 0.45 * 0.45 = 0.2.
    emitter.gravity = {0, -2.0f, 0};
    emitter.startSize = 0.2f;
    emitter.endSize = 0.03f;
    emitter.startColor = {1, 0.92f, 0.62f, 1};
    emitter.endColor = {1, 0.55f, 0.18f, 0};
    emitter.maxParticles = 160;
    emitter.sortingOrder = GuitarSortingOrder::StringEffect;
    // Without the sprite the emitter keeps its default texture and the template is still built.
    if (auto sprite = LoadSprite(StringSparkSprite)) {
        emitter.texture = sprite->GetTexture();
    }
    root->AddComponent<Guitar::StringEffect>();
    return root;
}

} // namespace Quorvel::Content
