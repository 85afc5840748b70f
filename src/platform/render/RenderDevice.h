#pragma once

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Platform {

/// Draws through one SDL renderer: a window's, or SDL's software renderer onto a surface. It uploads
/// textures on first use and again when their raster changes. Pixel coordinates run from the top-left
/// corner of the output. The renderer is not owned and must outlive the device.
class RenderDevice {
public:
    explicit RenderDevice(SDL_Renderer* renderer);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* Native() const { return renderer_; }
    /// The output size in pixels.
    int PixelWidth() const;
    int PixelHeight() const;

    void Clear(Color color);
    /// Draws the texture region `uv` (0..1, v down) into `destination` (pixels), tinted by `tint`.
    void DrawImage(Texture& texture, const TextureRect& uv, const SDL_FRect& destination, Color tint,
                   bool flipX = false, bool flipY = false);
    /// Draws indexed triangles in pixels; without a texture the vertex colours fill them.
    void DrawTriangles(Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    /// Limits the drawing that follows to a pixel rectangle; nullptr draws everywhere again.
    void SetClip(const SDL_Rect* rect);
    /// Hands queued drawing to the renderer, so its output can be read.
    void Flush();

    /// Frees uploads whose textures no longer exist, and those of SVG pictures not drawn for
    /// UndrawnSeconds since the output became smaller than when they were last drawn: a picture hidden
    /// when the window shrank would otherwise keep the larger window's pixels (it is rasterized again,
    /// at the size it is then drawn at, when it shows again).
    void CollectGarbage();
    static constexpr double UndrawnSeconds = 3;
    /// How many textures are uploaded now.
    std::size_t Uploads() const { return uploads_.size(); }

    /// While on, drawing calls draw nothing and only fold what they would draw into Signature(), so
    /// that a frame can tell whether it would show anything new before it draws.
    void SetSigning(bool on);
    bool Signing() const { return signing_; }
    std::uint64_t Signature() const { return signature_; }

    static SDL_Color ToSdl(Color color);

private:
    struct Upload {
        std::weak_ptr<Texture> source;
        std::uint64_t version = 0;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // When it was last drawn (the engine's clock) and the output's pixels then.
        double drawnAt = 0;
        long long outputPixels = 0;
    };

    SDL_Texture* Uploaded(Texture& texture);
    void Sign(const void* bytes, std::size_t size);
    template <class T>
    void Sign(const T& value)
    {
        Sign(&value, sizeof value);
    }
    void SignTexture(const Texture* texture);
    void NoteDrawn(Upload& upload) const;
    void ReleaseUndrawn();

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Upload> uploads_;
    std::size_t uploadsAtLastCollect_ = 0;
    double nextUndrawnCheck_ = 0;
    bool signing_ = false;
    std::uint64_t signature_ = 0;
};

} // namespace Platform
