// The yardstick for the game's start-up and memory: a bare SDL2 program with an OpenGL 3.3
// core context that opens a 1280x720 window and shows a first screen the way the window bench
// recognises the game's: a light background with one button where the main menu has its Play
// button. A press anywhere answers as the game's menu answers a tap on Play: the whole window
// dims. It draws only when its picture changes, and waits for events between.
//
//   lumarith_bare_window [--msaa N] [--frames N]
//
// --msaa asks the default framebuffer for N samples (give it what the game really uses, which
// the game logs); --frames N quits after N frames, reporting its resident memory. Without
// --frames it runs until it is told to quit. It reports "First frame shown" as the game does.

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Where the game's main menu has its Play button at 1280x720, from the top left.
constexpr int kButtonLeft = 512, kButtonTop = 231, kButtonWidth = 256, kButtonHeight = 60;

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

void Draw(bool dimmed) {
  glDisable(GL_SCISSOR_TEST);
  if (dimmed)
    glClearColor(0.50f, 0.47f, 0.45f, 1.0f);
  else
    glClearColor(1.0f, 0.94f, 0.89f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (dimmed) return;
  glEnable(GL_SCISSOR_TEST);
  glScissor(kButtonLeft, kHeight - kButtonTop - kButtonHeight, kButtonWidth, kButtonHeight);
  glClearColor(1.0f, 0.48f, 0.35f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  int frames = 0;  // 0: until told to quit
  int samples = 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0)
      frames = std::max(1, static_cast<int>(std::strtol(argv[i + 1], nullptr, 10)));
    if (std::strcmp(argv[i], "--msaa") == 0)
      samples = static_cast<int>(std::strtol(argv[i + 1], nullptr, 10));
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: no video: %s\n", SDL_GetError());
    return EXIT_FAILURE;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "bare_window: no GL 3.3 context: %s\n", SDL_GetError());
    return EXIT_FAILURE;
  }
  SDL_GL_SetSwapInterval(1);
  bool dimmed = false;
  bool redraw = true;
  bool quit = false;
  int drawn = 0;
  while (!quit) {
    if (redraw) {
      Draw(dimmed);
      SDL_GL_SwapWindow(window);
      redraw = false;
      if (++drawn == 1) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        std::fprintf(stderr, "First frame shown, %ld ms after start\n",
                     static_cast<long>(ms.count()));
      }
      if (frames > 0 && drawn >= frames) break;
      // A counted run draws on at a frame's pace, as the game's counted run does.
      if (frames > 0) {
        SDL_Delay(16);
        redraw = true;
      }
    }
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, redraw ? 1 : 100)) continue;
    do {
      if (event.type == SDL_QUIT) quit = true;
      if (event.type == SDL_MOUSEBUTTONDOWN && !dimmed) dimmed = redraw = true;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
        redraw = true;
    } while (SDL_PollEvent(&event));
  }
  std::fprintf(stderr, "Quitting after %d frames; resident memory %ld kB\n", drawn,
               ResidentKilobytes());
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return EXIT_SUCCESS;
}
