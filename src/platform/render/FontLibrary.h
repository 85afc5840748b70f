#pragma once

#include "platform/core/Engine.h"
#include "platform/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Platform {

/// How the lines of a text line up with one another.
enum class TextAlignment { Left, Center, Right };

/// The text face of the running engine (DejaVu Sans unless told otherwise), opened once per raster size,
/// the MaxOpenSizes sizes used last kept open.
class FontLibrary : public Service {
public:
    static constexpr std::size_t MaxOpenSizes = 8;
    static constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static FontLibrary& Get() { return Engine::Get().GetService<FontLibrary>(); }

    FontLibrary();
    ~FontLibrary() override;

    /// Uses another font file from now on (open fonts are closed).
    void SetFontPath(std::string path);
    const std::string& FontPath() const { return path_; }

    /// The raster size to use for text shown `pixels` high: the next step of a fixed ladder, so small
    /// changes of size (an animated scale) do not rasterize the text again.
    static int RasterSizeFor(float pixels);

    /// White text on clear, one raster line per text line (split at '\n'), at a font size of
    /// `pixelSize` pixels. nullptr for empty text or when the font cannot be opened (logged once).
    std::shared_ptr<Texture> Rasterize(const std::string& text, int pixelSize, TextAlignment alignment);
    /// How many sizes are open now.
    std::size_t OpenSizes() const { return fonts_.size(); }

private:
    TTF_Font* Font(int pixelSize);
    void CloseAll();

    std::string path_ = DefaultFontPath;
    std::map<int, TTF_Font*> fonts_;
    std::vector<int> recent_;
    bool ready_ = false;
    bool failureLogged_ = false;
};

} // namespace Platform
