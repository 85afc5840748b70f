/* The reference beside the app in window_startup.py: an SDL window with a GL renderer, made the way the
 * app makes its own, that presents one cleared frame and then waits in SDL_WaitEvent ("once"), or
 * presents a frame at every refresh ("frames"), or waits as "once" does with a sound device open that
 * plays silence in buffers of 256 frames, as the app's does ("sound"). It logs the same lines the app logs
 * at the same points. */
#include <SDL.h>

#include <stdio.h>
#include <string.h>

static void PlaySilence(void* unused, Uint8* stream, int bytes)
{
    (void)unused;
    memset(stream, 0, (size_t)bytes);
}

int main(int argc, char** argv)
{
    const int everyFrame = argc > 1 && strcmp(argv[1], "frames") == 0;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "[error] %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Minimal SDL", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : NULL;
    if (!renderer) {
        fprintf(stderr, "[error] %s\n", SDL_GetError());
        return 1;
    }
    fprintf(stderr, "[info] Window opened\n");
    SDL_SetRenderDrawColor(renderer, 40, 30, 20, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    fprintf(stderr, "[info] First frame presented\n");
    if (argc > 1 && strcmp(argv[1], "sound") == 0) {
        SDL_AudioSpec want;
        SDL_zero(want);
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 256;
        want.callback = PlaySilence;
        const SDL_AudioDeviceID device = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0
            ? SDL_OpenAudioDevice(NULL, 0, &want, NULL, 0)
            : 0;
        if (!device) {
            fprintf(stderr, "[error] %s\n", SDL_GetError());
            return 1;
        }
        SDL_PauseAudioDevice(device, 0);
    }
    for (;;) {
        SDL_Event event;
        if (everyFrame) {
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) {
                    goto done;
                }
            }
            const Uint64 start = SDL_GetTicks64();
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            /* Where the present does not wait for the display, keep 60 frames a second. */
            const Uint64 spent = SDL_GetTicks64() - start;
            if (spent < 16) {
                SDL_Delay((Uint32)(16 - spent));
            }
        } else if (SDL_WaitEvent(&event) && event.type == SDL_QUIT) {
            break;
        }
    }
done:
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
