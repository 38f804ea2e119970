#pragma once
// Draws the interface: every live canvas in sort order, over whatever the frame already holds.
//
// Images: a sprite's region of its texture (found in the TextureLibrary by name) tinted by the
// image's colour, nine-sliced when the sprite has a border, cut by the fill amount when filled
// (horizontal from the left, vertical from the bottom, radial clockwise from twelve o'clock),
// in grey with the grey-scale material; an image without a sprite is a plain rectangle. Labels:
// rich text shaped and rasterised at the pixel size it is drawn at, so it stays sharp at every
// window size. Canvas-group alpha multiplies both.
//
// The whole interface goes into one vertex buffer and draws in a handful of calls: small text
// and plain rectangles come from the glyph atlas and never break a batch; a change of picture
// does (the interface sheet and the design atlas, say), and so does a large quad, drawn by a
// shader sampling only the texture it shows (UiBatch). Once a screen's glyphs are cached and
// its labels laid out, a frame allocates nothing.
//
//   renderer.Init(GlslDialect::Desktop330, assetsFolder / "fonts", &error);  // context current
//   each frame: Screen::SetSize(...) when the window changed; draw the 3D view; then
//   renderer.Draw(drawableWidth, drawableHeight);
//   renderer.Shutdown();  // before the context goes
//
// The layout is in Screen pixels; the drawable may have more (a high-density display): text is
// rasterised at the drawable's pixels. Draw leaves blending on (premultiplied alpha: ONE,
// ONE_MINUS_SRC_ALPHA) and the depth test, face culling and scissor test off; it draws into the
// framebuffer bound when it is called, over a viewport of the whole drawable.
//
// Start-up compiles one shader, the one sampling both textures, which draws every quad; the
// leaner ones (UiBatch) are made ready after the first frame the way the 3D view's are: on the
// shader worker's context first (WarmUpElsewhere), then here one a frame while nothing moves
// (WarmUp, before the frame's clear), so that no screen's first frame pays for their machine
// code.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl/gl_program.h"

namespace engine::sdl {

class GlTextureCache;
class SharedGlWorker;

class UiRenderer {
 public:
  // The files of the faces in the fonts folder.
  static constexpr const char* kBodyFontFile = "Inter-Regular.otf";
  static constexpr const char* kBodyBoldFontFile = "Inter-Bold.otf";
  static constexpr const char* kDisplayFontFile = "Quicksand-Bold.ttf";

  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Needs a current GL context. False, with `error`, when a shader fails or a font is missing.
  bool Init(GlslDialect dialect, const std::filesystem::path& fontsFolder, std::string* error);
  // Draws every live canvas by sort order over what is already drawn, for a drawable of this
  // size in pixels (the Screen size). Textures come from TextureLibrary by the sprite's name.
  void Draw(int drawableWidth, int drawableHeight);
  int drawCallsLastFrame() const;
  // Quads drawn in the last frame: glyphs, slices, rectangles.
  int quadsLastFrame() const;
  // Texture samples the last frame's draws asked for, counted from the quads' boxes: each draw's
  // shader samples only the textures its quads show (none for plain rectangles).
  long texelSamplesLastFrame() const;
  void Shutdown();  // frees GL objects; the context must still be current
  // Draws textures whose memory copy is gone (the design atlas) from the 3D view's cache.
  void ShareTextures(GlTextureCache& textures);

  // Has the lean shaders compiled and drawn on `worker` before this context makes them ready
  // (the driver's shader cache then holds their machine code), into a framebuffer like this
  // context's: the window's own kind, or `samples` per pixel when the frame is drawn
  // multisampled. Once, after Init; the worker must outlive Shutdown.
  void WarmUpElsewhere(SharedGlWorker* worker, int samples);
  // Hands the worker (if any) the pictures new to the lean picture shader, to draw with first.
  // Every frame, before WantsWarmUp.
  void HandOutWarmUps();
  // Whether the next WarmUp would make a lean shader ready, or the lean picture shader with a
  // picture new to it: one is left and, with a worker, the worker has done its share. The
  // window draws that frame even when nothing moves.
  bool WantsWarmUp() const;
  // Whether this context may make a shader ready now: the window says so while nothing moves.
  void AllowWarmUps(bool allowed) { warmUpsAllowed_ = allowed; }
  // Before the frame's clear: compiles the next lean shader and draws it once, unseen (or draws
  // the lean picture shader with the next picture new to it), when WantsWarmUp. A shader that
  // fails is logged, once; its quads are drawn as before.
  void WarmUp();
  // Whether the worker has done all it was handed: nothing more is coming for it until a
  // picture new to the lean picture shader is drawn.
  bool DoneElsewhere() const;
  // Lets the worker go (its context may then be destroyed).
  void StopWarmingElsewhere();
  // Waits until the worker has done what it was handed (tests; never in a frame).
  void WaitForElsewhere();
  // Shader programs compiled here since Init, all told.
  int programsCompiled() const;

 private:
  struct State;
  struct Elsewhere;
  bool PictureReadyHere(unsigned picture) const;

  std::unique_ptr<State> state_;
  std::shared_ptr<Elsewhere> elsewhere_;
  GlslDialect dialect_ = GlslDialect::Desktop330;
  bool warmUpsAllowed_ = true;
};

}  // namespace engine::sdl
