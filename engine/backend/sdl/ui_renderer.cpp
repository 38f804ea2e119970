/*
 * Draws the interface frame by frame and spreads the cost of getting its shaders ready over later
 * frames. Draw walks the canvases in order and turns images and labels into quads for a UiBatch,
 * all in drawable pixels, with y upwards. What is costly to work out again (label layouts, glyph
 * places, the last picture looked up) stays in State between uses and is checked against revision
 * or generation numbers. Shader warm-up runs beside this: jobs go to a worker with its own GL
 * context first, and this context repeats the work in small steps once the matching job has
 * finished. Init must succeed before anything is drawn, and Shutdown lets the worker go before it
 * frees what the two contexts share.
 */
#include "engine/backend/sdl/ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/app/screen.h"
#include "engine/backend/sdl/font_face.h"
#include "engine/backend/sdl/glyph_atlas.h"
#include "engine/backend/sdl/image_quads.h"
#include "engine/backend/sdl/multisample_target.h"
#include "engine/backend/sdl/shared_gl_worker.h"
#include "engine/backend/sdl/text_layout.h"
#include "engine/backend/sdl/ui_batch.h"
#include "engine/backend/sdl/ui_texture_cache.h"
#include "engine/core/log.h"
#include "engine/render/texture_library.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_order.h"

namespace engine::sdl {
namespace {

// Indexes into State::faces, so the values must follow the order in which Init loads the font
// files.
enum FaceIndex { kBody = 0, kBodyBold = 1, kDisplay = 2 };

// How far an italic run leans: x moves this many pixels per pixel above the baseline.
constexpr float kItalicSlant = 0.2f;
// A label not drawn for this many frames gives its layout back.
constexpr std::uint64_t kLayoutKeepFrames = 120;
// The places round a ring an outlined glyph is drawn again at.
constexpr int kOutlineSteps = 12;
// Room reserved in Init to spare the first frames from growing their containers; these are not
// limits, and larger interfaces just allocate more.
constexpr std::size_t kExpectedGraphics = 4096;
constexpr std::size_t kExpectedCanvases = 64;
constexpr std::size_t kExpectedLabels = 512;

// Clamping comes before scaling, so values outside 0 to 1 saturate instead of wrapping round in
// the byte: 1.2 gives 255, and 0.5 gives 127.5, which rounds to 128.
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The colour is not multiplied by alpha here, since UiVertex carries straight alpha.
Color32 ToColor32(const glm::vec3& rgb, float alpha) {
  return {ToByte(rgb.r), ToByte(rgb.g), ToByte(rgb.b), ToByte(alpha)};
}

// The index fills the high 32 bits and the generation the low ones: index 3, generation 2 gives
// 0x300000002. A new object that reuses an index with another generation therefore gets its own
// entry rather than the old label's layout.
std::uint64_t KeyOf(ObjectId id) {
  return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// A label's layout, kept while the label is drawn and laid out again only when it changed.
struct CachedLabel {
  // Its glyphs point at places in the atlas, to be followed only while atlasGeneration equals the
  // atlas's own generation.
  TextLayout layout;
  std::uint64_t revision = 0;
  // In drawable pixels, as is the size the layout was made for.
  glm::vec2 box{-1.0f};
  float pixelsPerUnit = 0.0f;
  int regularFace = -1;
  std::uint32_t atlasGeneration = 0;  // the atlas's generation its glyphs were found in
  std::uint64_t lastDrawn = 0;
  bool laidOut = false;
};

}  // namespace

// Lives from a successful Init to Shutdown. The layouter is built on plain pointers to the faces,
// so faces is declared before it and thus destroyed after it.
struct UiRenderer::State {
  std::vector<std::unique_ptr<FontFace>> faces;
  std::unique_ptr<TextLayouter> layouter;
  GlyphAtlas atlas;
  UiBatch batch;
  UiTextureCache textures;

  // Members rather than locals of Draw, so that their storage carries over from one frame to the
  // next.
  std::vector<Canvas*> canvases;
  std::vector<DrawnGraphic> graphics;
  std::unordered_map<std::uint64_t, CachedLabel> labels;
  // Counts the frames really drawn (Draw skips an empty drawable), so a label's age stands still
  // while the window has no area.
  std::uint64_t frame = 0;
  int drawCalls = 0;
  int quadCount = 0;
  long texelSamples = 0;

  // The picture the last image asked for, so a run of images from one sheet looks it up once.
  std::string lastPictureName;
  // Draw lets go of this at the start of a frame, so a texture registered anew under the same name
  // is picked up by the next frame.
  std::shared_ptr<Texture> lastPicture;
  // Names already warned about, so a missing picture is one log line, not one a frame.
  std::vector<std::string> warned;

  // Logs `before` + what + `after` the first time `what` is met; the message is only made
  // then, so a frame that meets it again allocates nothing.
  void WarnOnce(std::string_view what, std::string_view before, std::string_view after) {
    if (std::find(warned.begin(), warned.end(), what) != warned.end()) return;
    warned.emplace_back(what);
    std::string message(before);
    message.append(what).append(after);
    Log::Warning(message);
  }

  // A failed lookup is not remembered: with lastPicture null the library is asked again, so a
  // texture registered late starts to show without further ado.
  std::shared_ptr<Texture> PictureNamed(const std::string& name) {
    if (name != lastPictureName || !lastPicture) {
      lastPictureName.assign(name);
      lastPicture = TextureLibrary::Find(name);
      if (!lastPicture)
        WarnOnce(name, "Interface: no texture named '",
                 "' is registered; its images draw as plain rectangles");
    }
    return lastPicture;
  }

  void DrawImage(const Image& image, const DrawnGraphic& drawn, glm::vec2 toDrawable);
  void DrawText(const Text& text, const DrawnGraphic& drawn, glm::vec2 toDrawable);
  void ForgetLabelsNotDrawn();
};

void UiRenderer::State::DrawImage(const Image& image, const DrawnGraphic& drawn,
                                  glm::vec2 toDrawable) {
  ImageQuads piece;
  // Whole pixels: a panel's edge falls on a pixel's edge instead of blurring across two.
  const glm::vec2 lo = glm::round(drawn.screenRect.min * toDrawable);
  // The far edge is rounded by itself, not as the near edge plus a rounded size, so neighbours
  // that share an edge still meet. At 1.25 pixels a unit, edges at 1 and 3 land on 1 and 4, and a
  // neighbour starting at 3 starts at 4 too.
  const glm::vec2 hi = glm::round(drawn.screenRect.max() * toDrawable);
  piece.rect = Rect{lo, hi - lo};
  // The image gives only its red, green and blue here; the opacity is drawn.alpha.
  piece.color = ToColor32(glm::vec3(image.color()), drawn.alpha);
  piece.type = image.type();
  piece.fillMethod = image.fillMethod();
  piece.fillAmount = image.fillAmount();
  const std::string& material = image.material();
  if (!material.empty()) {
    if (material == Image::kGreyScaleMaterial)
      piece.grey = true;
    else
      WarnOnce(material, "Interface: no material named '", "'; drawing with the default one");
  }

  const Sprite& sprite = image.sprite();
  const std::shared_ptr<Texture> picture =
      sprite.texture.empty() ? nullptr : PictureNamed(sprite.texture);
  if (picture) {
    piece.picture = textures.Get(picture);
    piece.uv = sprite.uv;
    if (sprite.hasBorder()) {
      // The border is scaled to drawable pixels, horizontally for x and z, vertically for y and w,
      // and rounded so the slices meet on whole pixels. A border of 12 at one pixel a unit on a
      // drawable 1.25 times the screen becomes 15 pixels.
      const glm::vec2 pixels = drawn.pixelsPerUnit * toDrawable;
      piece.border =
          FitBorder(glm::round(sprite.border * glm::vec4(pixels.x, pixels.y, pixels.x, pixels.y)),
                    piece.rect.size);
      const glm::vec2 texels(static_cast<float>(picture->width()),
                             static_cast<float>(picture->height()));
      // Taken from the sprite's own border, not the rounded and fitted one, so the slices cut the
      // texture at the same texels at any window size: 12 texels of a 256-texel picture are
      // 0.046875.
      piece.borderUv = sprite.border / glm::vec4(texels.x, texels.y, texels.x, texels.y);
    }
  } else {
    // An image with no sprite, or whose texture was not found, comes here. The rectangle has no
    // size, so all its corners share one atlas coordinate and the colour is even throughout.
    piece.uv = Rect{atlas.solidTexel(), glm::vec2(0.0f)};
  }
  AddImageQuads(batch, piece);
}

void UiRenderer::State::DrawText(const Text& text, const DrawnGraphic& drawn,
                                 glm::vec2 toDrawable) {
  const glm::vec2 lo = glm::round(drawn.screenRect.min * toDrawable);
  // Left unrounded, unlike the corner: a rounded size could change by a pixel as the label moves,
  // and each change would lay the text out again.
  const glm::vec2 box = drawn.screenRect.size * toDrawable;
  const float pixelsPerUnit = drawn.pixelsPerUnit.y * toDrawable.y;
  int regularFace = kBody;
  if (text.font() == Text::kDisplayFont) {
    regularFace = kDisplay;
  } else if (text.font() != Text::kBodyFont) {
    WarnOnce(text.font(), "Interface: no type face named '", "'; drawing in the body face");
  }

  // Makes an empty entry the first time a label is met; laidOut is false in it, which forces the
  // layout below.
  CachedLabel& label = labels[KeyOf(text.id())];
  label.lastDrawn = frame;
  // Lists what the layout depends on. The label's colour, its opacity and its outline are read
  // afresh further down, so fading a label does not lay it out again. The box has a tolerance of a
  // hundredth of a pixel, which absorbs rounding noise in the layout arithmetic.
  if (!label.laidOut || label.revision != text.layoutRevision() ||
      label.pixelsPerUnit != pixelsPerUnit || label.regularFace != regularFace ||
      glm::any(glm::greaterThan(glm::abs(label.box - box), glm::vec2(0.01f)))) {
    TextLayoutRequest request;
    request.text = text.text();
    request.richText = text.richText();
    request.fontSize = text.fontSize();
    request.pixelsPerUnit = pixelsPerUnit;
    request.box = box;
    request.alignment = text.alignment();
    request.regularFace = regularFace;
    // No bold file is loaded for the display face, so its bold runs use the same face.
    request.boldFace = regularFace == kBody ? kBodyBold : regularFace;
    request.figures = text.tabularFigures() ? Figures::Tabular : Figures::Proportional;
    layouter->Layout(request, label.layout);
    label.revision = text.layoutRevision();
    label.pixelsPerUnit = pixelsPerUnit;
    label.regularFace = regularFace;
    label.box = box;
    label.laidOut = true;
    // Any value other than the current generation makes the next block look the glyphs up. One
    // less serves even at generation 0, where the unsigned field wraps round to its largest value.
    label.atlasGeneration = atlas.generation() - 1;
  }
  // When the atlas's generation has moved on, the old places no longer count, but the layout does:
  // glyphs are fetched again by the face, size and glyph number it recorded, without shaping the
  // text anew.
  if (label.atlasGeneration != atlas.generation()) {
    for (LaidGlyph& g : label.layout.glyphs)
      g.place = atlas.Get(g.face, g.pixelSize, g.glyph, *faces[g.face]);
    label.atlasGeneration = atlas.generation();
  }

  const glm::vec3 labelColor(text.color());
  // Places one glyph. bearing.y is the height of its top above the baseline, so with the pen at
  // (100, 50), bearing (2, 18) and size (10, 20) the quad runs from (102, 48) to (112, 68). It
  // covers as many pixels as it has texels, so the glyph is not scaled. The place is used without
  // a null check, which is why callers go through inked first.
  const auto addGlyph = [&](const LaidGlyph& g, glm::vec2 shift, Color32 color) {
    const AtlasGlyph* place = g.place;
    const LaidStyle& style = label.layout.styles[g.style];
    const glm::vec2 pen = lo + glm::vec2(g.pen) + shift;
    const glm::vec2 min(pen.x + static_cast<float>(place->bearing.x),
                        pen.y + static_cast<float>(place->bearing.y - place->size.y));
    const glm::vec2 max = min + glm::vec2(place->size);
    const glm::vec2 uvMin(place->texel);
    const glm::vec2 uvMax = uvMin + glm::vec2(place->size);
    const float slant = style.italic ? kItalicSlant : 0.0f;
    UiVertex* v = batch.AddQuad(UiQuadKind::Glyph);
    const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    for (int i = 0; i < 4; ++i) {
      // The lean is measured from the baseline, which itself stays put: with the pen at y 50, a
      // corner at 68 moves right by 3.6 pixels and one at 48 moves left by 0.4.
      v[i].position = corners[i] + glm::vec2(slant * (corners[i].y - pen.y), 0.0f);
      v[i].uv = uvs[i];
      v[i].color = color;
      v[i].glyph = 255;
      v[i].grey = 0;
    }
  };
  // Glyphs without a place or without width, such as a space, add no quad.
  const auto inked = [](const LaidGlyph& g) { return g.place && g.place->size.x != 0; };

  // The outline first, beneath the glyphs: each glyph again, moved round a ring of the
  // outline's width (a second, inner ring where the ring is wide enough to show gaps).
  const float ring = text.outlineWidth() * pixelsPerUnit;
  if (ring > 0.0f) {
    const glm::vec4 outline = text.outlineColor();
    const Color32 color = ToColor32(glm::vec3(outline), outline.a * drawn.alpha);
    // At least one pixel, since a shift of 0.4 would round to nothing and leave the outline hidden
    // beneath the glyph.
    const float radius = std::max(ring, 1.0f);
    // An outline costs 12 more quads a glyph, or 24 with the inner ring. At a width of 3 pixels
    // the rings lie at 3 and 1.5.
    const int rings = radius > 2.0f ? 2 : 1;
    for (int r = 0; r < rings; ++r) {
      const float at = radius * (r == 0 ? 1.0f : 0.5f);
      for (int step = 0; step < kOutlineSteps; ++step) {
        // Steps are 30 degrees apart; the inner ring is turned by half a step, 15 degrees, so its
        // copies fall between those of the outer one.
        const float angle = (static_cast<float>(step) + 0.5f * static_cast<float>(r)) *
                            (6.2831853f / static_cast<float>(kOutlineSteps));
        // Whole-pixel shifts keep the copies on the same pixel grid as the glyph they surround, so
        // they stay as sharp.
        const glm::vec2 shift = glm::round(at * glm::vec2(std::cos(angle), std::sin(angle)));
        for (const LaidGlyph& g : label.layout.glyphs)
          if (inked(g)) addGlyph(g, shift, color);
      }
    }
  }
  // A second pass over the whole label, so that no glyph's outline covers its neighbour's face.
  // Runs with a colour of their own also bring their own opacity, multiplied by the label's.
  for (const LaidGlyph& g : label.layout.glyphs) {
    if (!inked(g)) continue;
    const LaidStyle& style = label.layout.styles[g.style];
    const Color32 color = style.usesLabelColor
                              ? ToColor32(labelColor, drawn.alpha)
                              : ToColor32(glm::vec3(style.color), style.color.a * drawn.alpha);
    addGlyph(g, glm::vec2(0.0f), color);
  }
}

// Sweeps once in 120 frames rather than searching the map in each. A label last drawn in frame 115
// goes at frame 240, one last drawn in frame 120 stays until 360, so a layout outlives its last
// use by 121 to 240 frames.
void UiRenderer::State::ForgetLabelsNotDrawn() {
  if (frame % kLayoutKeepFrames != 0) return;
  std::erase_if(labels, [this](const auto& entry) {
    return entry.second.lastDrawn + kLayoutKeepFrames < frame;
  });
  // Draw comes here after the batch has ended, so no quad still waiting to be drawn names a
  // texture dropped now.
  textures.DropUnused();
}

// What runs on the worker: a batch and a glyph atlas of its own (vertex arrays are not shared
// between contexts), drawing into a small target like the window's frame.
struct UiRenderer::Elsewhere {
  static constexpr int kTargetSize = 80;
  // Entries in posted are not taken out again, so this bounds the pictures handed over during the
  // worker's whole stint, not those waiting at one time.
  static constexpr std::size_t kPictures = 8;

  SharedGlWorker* worker = nullptr;
  GlslDialect dialect = GlslDialect::Desktop330;
  int samples = 0;

  // The main thread's.
  struct Posted {
    unsigned picture = 0;
    std::uint64_t job = 0;
  };
  std::uint64_t programsJob = 0;
  std::array<Posted, kPictures> posted{};
  std::size_t postedCount = 0;

  // The worker's.
  UiBatch batch;
  GlyphAtlas atlas;
  MultisampleTarget target;
  // Set and read by jobs on the worker alone. It stays false when a shader fails, which turns
  // later picture jobs into no-ops that still count as finished, so the main thread is not held
  // up.
  bool ready = false;

  // Runs `draw` into the target, leaving the framebuffer and viewport as they were for the jobs
  // after it (the 3D view's).
  template <typename Draw>
  void IntoTarget(Draw draw) {
    GLint framebuffer = 0;
    GLint viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The target is given a size only when samples is above 1; otherwise the draws go to whatever
    // framebuffer the worker has bound.
    if (target.active()) target.Bind();
    draw();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glFinish();  // the machine code is built by the draws, which the driver may defer
  }

  void ReadyPrograms() {
    std::string why;
    if (!batch.Init(dialect, &why)) {
      // This context makes them ready itself, and says so if they fail there too.
      Log::Warning("The shader worker could not compile the interface's shaders: " + why);
      return;
    }
    atlas.CreateTexture();
    if (samples > 1) target.Resize(glm::ivec2(kTargetSize), samples);
    IntoTarget([&] {
      while (!batch.programsReady()) {
        if (!batch.ReadyNext(atlas, &why)) {
          Log::Warning("The shader worker could not compile the interface's shaders: " + why);
          // Leaves only the lambda, so IntoTarget still puts the framebuffer and viewport back.
          return;
        }
      }
      ready = true;
    });
  }

  // A picture freed before the worker comes to it only makes its unseen draw sample nothing.
  void ReadyPicture(unsigned picture) {
    if (ready) IntoTarget([&] { batch.ReadyPicture(picture, atlas); });
  }

  void Release() {
    batch.Shutdown();
    atlas.ReleaseTexture();
    target.Release();
  }

  const Posted* PostedFor(unsigned picture) const {
    for (std::size_t i = 0; i < postedCount; ++i)
      if (posted[i].picture == picture) return &posted[i];
    return nullptr;
  }
};

// Defined here, where State and Elsewhere are complete types, as the destructor of a unique_ptr
// needs. The destructor does not call Shutdown, which has to come first, while the context is
// current.
UiRenderer::UiRenderer() = default;
UiRenderer::~UiRenderer() = default;

void UiRenderer::WarmUpElsewhere(SharedGlWorker* worker, int samples) {
  if (!state_ || !worker || !worker->running() || elsewhere_) return;
  elsewhere_ = std::make_shared<Elsewhere>();
  elsewhere_->worker = worker;
  elsewhere_->dialect = dialect_;
  elsewhere_->samples = samples;
  // The job holds its own shared pointer, so the Elsewhere lives at least until the job has run.
  // Posted before any picture, it has settled ready by the time the picture jobs look at it.
  elsewhere_->programsJob = worker->Post([shared = elsewhere_] { shared->ReadyPrograms(); });
  HandOutWarmUps();  // the first screen's pictures
}

// May be called each frame: a picture is posted once, and those already handed over are passed by.
void UiRenderer::HandOutWarmUps() {
  if (!elsewhere_ || !state_) return;
  Elsewhere& e = *elsewhere_;
  for (const unsigned picture : state_->batch.wantedPictures()) {
    if (e.postedCount == Elsewhere::kPictures) return;
    if (e.PostedFor(picture)) continue;
    e.posted[e.postedCount++] = {
        picture, e.worker->Post([shared = elsewhere_, picture] { shared->ReadyPicture(picture); })};
  }
}

bool UiRenderer::PictureReadyHere(unsigned picture) const {
  if (!elsewhere_) return true;
  const Elsewhere& e = *elsewhere_;
  if (const Elsewhere::Posted* posted = e.PostedFor(picture))
    return e.worker->Finished(posted->job);
  // Past the worker's room the picture is made ready here alone; else it is handed out first.
  return e.postedCount == Elsewhere::kPictures;
}

// Programs come before pictures. With a worker, this context waits for its whole programs job, not
// shader by shader, but a picture still in the worker's hands does not hold back another that is
// done.
bool UiRenderer::WantsWarmUp() const {
  if (!warmUpsAllowed_ || !state_ || state_->batch.allReady()) return false;
  if (!state_->batch.programsReady())
    return !elsewhere_ || elsewhere_->worker->Finished(elsewhere_->programsJob);
  const std::span<const unsigned> wanted = state_->batch.wantedPictures();
  return std::any_of(wanted.begin(), wanted.end(),
                     [this](unsigned picture) { return PictureReadyHere(picture); });
}

// Does one step a call, either one shader or one picture, to keep the cost to a single frame
// small.
void UiRenderer::WarmUp() {
  if (!WantsWarmUp()) return;
  UiBatch& batch = state_->batch;
  if (!batch.programsReady()) {
    std::string why;
    if (!batch.ReadyNext(state_->atlas, &why))
      Log::Error(why + "; the interface draws with the shader sampling both textures");
    return;
  }
  for (const unsigned picture : batch.wantedPictures()) {
    if (!PictureReadyHere(picture)) continue;
    batch.ReadyPicture(picture, state_->atlas);
    // Returning at once also ends the walk over a list that belongs to the batch and that
    // ReadyPicture may change.
    return;
  }
}

// A wanted picture not yet posted means work still to come, unless the worker's eight places are
// taken; from then on it is left to this context.
bool UiRenderer::DoneElsewhere() const {
  if (!elsewhere_ || !state_) return false;
  const Elsewhere& e = *elsewhere_;
  for (const unsigned picture : state_->batch.wantedPictures())
    if (!e.PostedFor(picture) && e.postedCount < Elsewhere::kPictures) return false;
  // Jobs run in the order posted: the newest finished means all have.
  std::uint64_t newest = e.programsJob;
  // Relies on job numbers growing in the order of posting: with the programs as job 1 and pictures
  // as 2 and 5, asking after 5 is enough.
  for (std::size_t i = 0; i < e.postedCount; ++i) newest = std::max(newest, e.posted[i].job);
  return e.worker->Finished(newest);
}

void UiRenderer::StopWarmingElsewhere() {
  if (!elsewhere_) return;
  // The worker's batch goes in the worker's context, where its vertex arrays live.
  elsewhere_->worker->Post([shared = elsewhere_] { shared->Release(); });
  // The release job is the last in the queue, so once this returns no job still uses the batch,
  // and dropping the pointer is all that remains.
  elsewhere_->worker->WaitForAll();
  elsewhere_.reset();
}

void UiRenderer::WaitForElsewhere() {
  if (elsewhere_) elsewhere_->worker->WaitForAll();
}

// Leaves out the programs the worker compiled for its own batch.
int UiRenderer::programsCompiled() const {
  return state_ ? state_->batch.programsCompiled() : 0;
}

bool UiRenderer::Init(GlslDialect dialect, const std::filesystem::path& fontsFolder,
                      std::string* error) {
  // A repeated Init frees the previous state and stops its warm-up before building anew.
  Shutdown();
  // Built aside and moved into state_ only at the end, so after a failure the renderer has no
  // state and Draw returns at once.
  auto state = std::make_unique<State>();
  for (const char* file : {kBodyFontFile, kBodyBoldFontFile, kDisplayFontFile}) {
    std::unique_ptr<FontFace> face = FontFace::Load(fontsFolder / file, error);
    if (!face) return false;
    state->faces.push_back(std::move(face));
  }
  std::vector<FontFace*> faces;
  for (const auto& face : state->faces) faces.push_back(face.get());
  state->layouter = std::make_unique<TextLayouter>(std::move(faces));
  if (!state->batch.Init(dialect, error)) return false;
  dialect_ = dialect;
  state->atlas.CreateTexture();
  state->canvases.reserve(kExpectedCanvases);
  state->graphics.reserve(kExpectedGraphics);
  state->labels.reserve(kExpectedLabels);
  state->lastPictureName.reserve(64);
  state_ = std::move(state);
  return true;
}

void UiRenderer::Draw(int drawableWidth, int drawableHeight) {
  if (!state_) return;
  State& s = *state_;
  // Cleared before the size check, so a frame skipped for want of area reports zeros, not the
  // previous frame's counts.
  s.drawCalls = s.quadCount = 0;
  s.texelSamples = 0;
  if (drawableWidth < 1 || drawableHeight < 1) return;
  ++s.frame;
  s.atlas.BeginFrame();
  s.lastPicture.reset();
  // From Screen units to drawable pixels: a 1280 by 720 screen on a 2560 by 1440 drawable gives 2
  // in both directions.
  const glm::vec2 toDrawable = glm::vec2(drawableWidth, drawableHeight) / Screen::size();

  s.batch.Begin(glm::ivec2(drawableWidth, drawableHeight), s.atlas);
  UiDrawOrder::Canvases(s.canvases);
  for (const Canvas* canvas : s.canvases) {
    // One list serves all canvases in turn, so a canvas's graphics are drawn before the next one's
    // are gathered.
    UiDrawOrder::Graphics(*canvas, s.graphics);
    for (const DrawnGraphic& drawn : s.graphics) {
      // Labels skipped here are not marked as drawn, so one left fully transparent loses its
      // layout in time.
      if (drawn.alpha <= 0.0f) continue;
      if (const auto* image = dynamic_cast<const Image*>(drawn.graphic))
        s.DrawImage(*image, drawn, toDrawable);
      else if (const auto* text = dynamic_cast<const Text*>(drawn.graphic))
        s.DrawText(*text, drawn, toDrawable);
    }
  }
  // Must come before the counts are read, since the quads still gathered are drawn here.
  s.batch.End();
  s.drawCalls = s.batch.drawCalls();
  s.quadCount = s.batch.quads();
  s.texelSamples = s.batch.texelSamples();
  s.ForgetLabelsNotDrawn();
}

// Needs a successful Init first. The link is kept in State, so it has to be made again after
// Shutdown and another Init.
void UiRenderer::ShareTextures(GlTextureCache& textures) {
  state_->textures.ShareWith(&textures);
}

int UiRenderer::drawCallsLastFrame() const {
  return state_ ? state_->drawCalls : 0;
}

int UiRenderer::quadsLastFrame() const {
  return state_ ? state_->quadCount : 0;
}

long UiRenderer::texelSamplesLastFrame() const {
  return state_ ? state_->texelSamples : 0;
}

// The worker stops first, because its jobs may still be drawing with the pictures that ReleaseAll
// is about to give up. A second call finds nothing to do.
void UiRenderer::Shutdown() {
  StopWarmingElsewhere();
  if (!state_) return;
  state_->batch.Shutdown();
  state_->atlas.ReleaseTexture();
  state_->textures.ReleaseAll();
  state_.reset();
}

}  // namespace engine::sdl
