#include "platform/render/RenderDevice.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Clamping comes before the cast, so 1.5 becomes 255 instead of wrapping around; 0.5 becomes 128.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(value) * 255.0f)); }

/// Cuts one axis of a draw (pixels `start`, `length`; texture `uvStart`, `uvLength`) to the output
/// widened by its own size on each side, when the draw reaches further than that.
void CutToReach(float& start, float& length, float& uvStart, float& uvLength, float output, bool flipped)
{
    const float low = -output;
    const float high = 2 * output;
    if (length <= 0 || (start >= low && start + length <= high)) {
        return;
    }
    const float from = std::max(start, low);
    const float to = std::min(start + length, high);
    if (to <= from) {
        length = 0;
        return;
    }
    // Fractions of the draw kept, measured from its first pixel; a flip reads the texture backwards.
    float first = (from - start) / length;
    float last = (to - start) / length;
    if (flipped) {
        const float mirrored = 1 - last;
        last = 1 - first;
        first = mirrored;
    }
    uvStart += first * uvLength;
    uvLength *= last - first;
    start = from;
    length = to - from;
}

} // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer) : renderer_(renderer)
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

RenderDevice::~RenderDevice()
{
    for (auto& [key, upload] : uploads_) {
        SDL_DestroyTexture(upload.texture);
    }
}

int RenderDevice::PixelWidth() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderDevice::PixelHeight() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

SDL_Color RenderDevice::ToSdl(Color color)
{
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

void RenderDevice::SetSigning(bool on)
{
    signing_ = on;
    if (on) {
        signature_ = 14695981039346656037ull;
    }
}

void RenderDevice::Sign(const void* bytes, std::size_t size)
{
    // FNV-1a: a frame's calls are a few kilobytes, so a simple byte hash costs microseconds.
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        signature_ = (signature_ ^ p[i]) * 1099511628211ull;
    }
}

void RenderDevice::SignTexture(const Texture* texture)
{
    Sign(texture);
    // A frame that shows nothing new is not drawn again, but what it shows is still in use.
    if (const auto it = texture ? uploads_.find(texture) : uploads_.end(); it != uploads_.end()) {
        NoteDrawn(it->second);
    }
    if (texture) {
        Sign(texture->Version());
        Sign(texture->Width());
    }
}

void RenderDevice::Clear(Color color)
{
    if (signing_) {
        Sign(PixelWidth());
        Sign(PixelHeight());
        Sign(color);
        return;
    }
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

SDL_Texture* RenderDevice::Uploaded(Texture& texture)
{
    Upload& upload = uploads_[&texture];
    // An address can be reused by a later texture: the weak pointer tells them apart.
    const bool sameSource = upload.texture && upload.source.lock().get() == &texture;
    if (sameSource && upload.version == texture.Version()) {
        NoteDrawn(upload);
        return upload.texture;
    }
    SDL_Surface* raster = texture.Raster();
    if (!raster) {
        // Still being made: the older picture, if there is one, until it comes.
        if (sameSource) {
            return upload.texture;
        }
        if (!upload.texture) {
            uploads_.erase(&texture);
        }
        return nullptr;
    }
    if (sameSource && upload.width == raster->w && upload.height == raster->h) {
        SDL_UpdateTexture(upload.texture, nullptr, raster->pixels, raster->pitch);
    } else {
        if (upload.texture) {
            SDL_DestroyTexture(upload.texture);
        }
        upload.texture = SDL_CreateTextureFromSurface(renderer_, raster);
        if (!upload.texture) {
            Log::Error("Cannot upload texture " + texture.Name() + ": " + SDL_GetError());
            uploads_.erase(&texture);
            return nullptr;
        }
        // Art is drawn at many sizes: sample between pixels rather than the nearest one.
        SDL_SetTextureScaleMode(upload.texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
        upload.width = raster->w;
        upload.height = raster->h;
    }
    upload.source = texture.weak_from_this();
    upload.version = texture.Version();
    NoteDrawn(upload);
    // The device holds the picture now; an SVG's pixels can be made again if another device needs them.
    texture.ReleaseRaster();
    return upload.texture;
}

void RenderDevice::DrawImage(Texture& texture, const TextureRect& uv, const SDL_FRect& destination, Color tint,
                             bool flipX, bool flipY)
{
    if (signing_) {
        SignTexture(&texture);
        Sign(uv);
        Sign(destination);
        Sign(tint);
        Sign(static_cast<int>(flipX) | static_cast<int>(flipY) << 1);
        return;
    }
    SDL_Texture* native = Uploaded(texture);
    if (!native) {
        return;
    }
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(native, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(native, c.a);
    const auto& upload = uploads_[&texture];
    TextureRect shown = uv;
    SDL_FRect target = destination;
    // SDL's software renderer scales a flipped copy through a surface of the destination's size: a picture
    // far larger than the output is cut to the part near the output first, so a frame costs what the
    // output's pixels cost. Pictures within reach of the output are drawn whole, exactly as before.
    const auto outputW = static_cast<float>(PixelWidth());
    const auto outputH = static_cast<float>(PixelHeight());
    CutToReach(target.x, target.w, shown.x, shown.width, outputW, flipX);
    CutToReach(target.y, target.h, shown.y, shown.height, outputH, flipY);
    if (target.w <= 0 || target.h <= 0) {
        return;
    }
    const SDL_Rect source{static_cast<int>(std::lround(shown.x * upload.width)),
                          static_cast<int>(std::lround(shown.y * upload.height)),
                          std::max(1, static_cast<int>(std::lround(shown.width * upload.width))),
                          std::max(1, static_cast<int>(std::lround(shown.height * upload.height)))};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, native, &source, &target, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void RenderDevice::DrawTriangles(Texture* texture, const std::vector<SDL_Vertex>& vertices,
                                 const std::vector<int>& indices)
{
    if (vertices.empty() || indices.empty()) {
        return;
    }
    if (signing_) {
        SignTexture(texture);
        Sign(vertices.data(), vertices.size() * sizeof(SDL_Vertex));
        Sign(indices.data(), indices.size() * sizeof(int));
        return;
    }
    SDL_Texture* native = texture ? Uploaded(*texture) : nullptr;
    if (texture && !native) {
        return;
    }
    if (native) {
        SDL_SetTextureColorMod(native, 255, 255, 255);
        SDL_SetTextureAlphaMod(native, 255);
    }
    SDL_RenderGeometry(renderer_, native, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void RenderDevice::SetClip(const SDL_Rect* rect)
{
    if (signing_) {
        Sign(rect ? *rect : SDL_Rect{0, 0, -1, -1});
        return;
    }
    SDL_RenderSetClipRect(renderer_, rect);
}

void RenderDevice::Flush() { SDL_RenderFlush(renderer_); }

void RenderDevice::NoteDrawn(Upload& upload) const
{
    upload.drawnAt = Engine::Exists() ? Engine::Get().Time() : 0;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    upload.outputPixels = static_cast<long long>(w) * h;
}

void RenderDevice::ReleaseUndrawn()
{
    if (!Engine::Exists()) {
        return;
    }
    const double now = Engine::Get().Time();
    if (now < nextUndrawnCheck_) {
        return;
    }
    nextUndrawnCheck_ = now + 1;
    const long long outputPixels = static_cast<long long>(PixelWidth()) * PixelHeight();
    std::erase_if(uploads_, [&](auto& entry) {
        const Upload& upload = entry.second;
        const auto source = upload.source.lock();
        if (!source || !source->IsVector() || now - upload.drawnAt < UndrawnSeconds ||
            outputPixels >= upload.outputPixels) {
            return false;
        }
        SDL_DestroyTexture(upload.texture);
        return true;
    });
    uploadsAtLastCollect_ = std::min(uploadsAtLastCollect_, uploads_.size());
}

void RenderDevice::CollectGarbage()
{
    if (signing_) {
        return;
    }
    ReleaseUndrawn();
    // Only when uploads have grown a fair bit, so a steady scene pays nothing.
    if (uploads_.size() < uploadsAtLastCollect_ + 32) {
        return;
    }
    std::erase_if(uploads_, [](auto& entry) {
        if (entry.second.source.expired()) {
            SDL_DestroyTexture(entry.second.texture);
            return true;
        }
        return false;
    });
    uploadsAtLastCollect_ = uploads_.size();
}

} // namespace Platform
