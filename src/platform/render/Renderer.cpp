/*
 * Keeps the enabled renderers in a list held by an engine service, appended to on enable and
 * erased from on disable.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace Platform {

namespace {

class RendererRegistry : public Service {
public:
    std::vector<Renderer*> renderers;
};

} // namespace

const std::vector<Renderer*>& Renderer::Enabled() { return Engine::Get().GetService<RendererRegistry>().renderers; }

void Renderer::OnEnable() { Engine::Get().GetService<RendererRegistry>().renderers.push_back(this); }

// Erasing keeps the others in order, which the render pass uses to break ties.
void Renderer::OnDisable() { std::erase(Engine::Get().GetService<RendererRegistry>().renderers, this); }

} // namespace Platform
