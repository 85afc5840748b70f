// Rasterizes the app's SVG icon into a square PNG of one size, for desktops that want bitmap icons.
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    int size = 0;
    // Any other argument count leaves the text empty, so argv[3] is read only when it exists.
    const std::string sizeText = argc == 4 ? argv[3] : "";
    const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    // The parser stops at the first character that is no digit, so "64px" yields 64 but is refused
    // because end falls short of the text's end.
    if (argc != 4 || ec != std::errc() || end != sizeText.data() + sizeText.size() || size <= 0) {
        std::fprintf(stderr, "usage: quorvel_render_icon ICON.svg OUT.png SIZE\n");
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) {
        SDL_RWclose(in);
    }
    if (!icon) {
        std::fprintf(stderr, "quorvel_render_icon: cannot read %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    // A picture of another size fails before IMG_SavePNG is reached, so no file is written for it.
    const bool written = icon->w == size && icon->h == size && IMG_SavePNG(icon, argv[2]) == 0;
    if (!written) {
        std::fprintf(stderr, "quorvel_render_icon: cannot write a %dx%d %s from a %dx%d picture: %s\n", size, size,
                     argv[2], icon->w, icon->h, SDL_GetError());
    }
    // Freed only now because the message above still reads the picture's size.
    SDL_FreeSurface(icon);
    return written ? 0 : 1;
}
