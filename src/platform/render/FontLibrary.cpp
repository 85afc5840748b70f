/*
 * Turns text into white textures through SDL_ttf. Rasterize gets its face from Font, which opens
 * each pixel size once and closes the size unused for longest when MaxOpenSizes are held. fonts_
 * and recent_ must list the same sizes, so they change together. A null face is kept like an open
 * one, which is why the loops that close fonts test for null.
 */
#include "platform/render/FontLibrary.h"

#include "platform/core/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Platform {

namespace {

// Must stay in ascending order, because RasterSizeFor searches it by halving.
constexpr std::array<int, 28> Ladder = {6,  8,  10, 12, 14, 16,  18,  20,  24,  28,  32,  36,  40,  48,
                                        56, 64, 72, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 512};

} // namespace

FontLibrary::FontLibrary()
{
    ready_ = TTF_Init() == 0;
    if (!ready_) {
        Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
    }
}

FontLibrary::~FontLibrary()
{
    // Faces have to be closed while the library is still running, so this comes before TTF_Quit.
    CloseAll();
    if (ready_) {
        TTF_Quit();
    }
}

void FontLibrary::CloseAll()
{
    for (auto& [size, font] : fonts_) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    fonts_.clear();
    recent_.clear();
}

void FontLibrary::SetFontPath(std::string path)
{
    CloseAll();
    path_ = std::move(path);
    failureLogged_ = false;
}

int FontLibrary::RasterSizeFor(float pixels)
{
    // The small slack absorbs rounding noise: 24.0005 still gives 24, while 25 moves up to 28.
    // Anything above 512 gets 512.
    const int wanted = static_cast<int>(std::ceil(std::max(pixels, 1.0f) - 1e-3f));
    const auto step = std::lower_bound(Ladder.begin(), Ladder.end(), wanted);
    return step == Ladder.end() ? Ladder.back() : *step;
}

TTF_Font* FontLibrary::Font(int pixelSize)
{
    if (!ready_) {
        return nullptr;
    }
    // Most recently used last.
    const auto used = std::find(recent_.begin(), recent_.end(), pixelSize);
    if (used != recent_.end()) {
        // Moves this size to the end and keeps the order of the others: using 12 turns {12, 16,
        // 20} into {16, 20, 12}.
        std::rotate(used, used + 1, recent_.end());
        return fonts_[pixelSize];
    }
    if (recent_.size() >= MaxOpenSizes) {
        // Each open size keeps its own glyphs: a window resized through many sizes would keep them all.
        const auto oldest = fonts_.find(recent_.front());
        if (oldest->second) {
            TTF_CloseFont(oldest->second);
        }
        fonts_.erase(oldest);
        recent_.erase(recent_.begin());
    }
    // Recorded even if opening fails, so a bad size is not tried again on each call.
    recent_.push_back(pixelSize);
    TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!font && !failureLogged_) {
        failureLogged_ = true;
        Log::Error("Cannot open font: " + path_ + " (" + TTF_GetError() + ")");
    }
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    fonts_[pixelSize] = font;
    return font;
}

std::shared_ptr<Texture> FontLibrary::Rasterize(const std::string& text, int pixelSize, TextAlignment alignment)
{
    if (text.empty()) {
        return nullptr;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) {
        return nullptr;
    }
    // Alignment is stored in the shared face, so it is set before each drawing.
    TTF_SetFontWrappedAlign(font,
                            alignment == TextAlignment::Left         ? TTF_WRAPPED_ALIGN_LEFT
                                : alignment == TextAlignment::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                     : TTF_WRAPPED_ALIGN_RIGHT);
    // Wrap length 0 breaks lines only at '\n'.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) {
        Log::Error("Cannot draw text \"" + text + "\": " + TTF_GetError());
        return nullptr;
    }
    return Texture::FromSurface(surface, text);
}

} // namespace Platform
