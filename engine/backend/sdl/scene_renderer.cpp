#include "engine/backend/sdl/scene_renderer.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>

#include "engine/app/screen.h"
#include "engine/backend/sdl/scene_shaders.h"
#include "engine/backend/sdl/shared_gl_worker.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/near_cut.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine::sdl {
namespace {

// Towards the key light, in view space: from the upper left and a little in front.
constexpr glm::vec3 kLightDirection{-0.5f, 0.7f, -0.5f};
constexpr glm::vec3 kLightColor{0.72f, 0.70f, 0.66f};
constexpr float kAmbient = 0.46f;
// The selected cube's frame: a warm gold band and a deep line inside it.
constexpr glm::vec3 kGlowColor{1.0f, 0.86f, 0.42f};
constexpr glm::vec3 kOutlineColor{0.03f, 0.04f, 0.09f};

// What the cube mesh has: the layout Mesh::CreateCube makes (four corners a face).
constexpr std::size_t kCubeVertices = 24;
constexpr std::size_t kCubeIndices = 36;
// Room made up front: a giant block, its bare faces and twenty bursts of particles fit without
// growing.
constexpr std::size_t kReservedCubes = 2048;
constexpr std::size_t kReservedFaces = 2048;
constexpr std::size_t kReservedParticles = 2048;
constexpr std::size_t kReservedFaceGroups = 32;  // a solid and a see-through draw per texture
constexpr std::size_t kCornersPerFace = 4;
constexpr std::size_t kIndicesPerFace = 6;
// The faces in the order MakeCube lays them, as EnclosedCubes names them.
constexpr std::uint8_t kFaceBits[] = {
    EnclosedCubes::kFront, EnclosedCubes::kBack, EnclosedCubes::kRight,
    EnclosedCubes::kLeft,  EnclosedCubes::kTop,  EnclosedCubes::kBottom,
};

// Corner 0 of the face maps to the cell's minimum, corner 2 to its maximum (Mesh::CreateCube).
constexpr std::size_t kCellMinVertex = 0;
constexpr std::size_t kCellMaxVertex = 2;

struct CubeFace {
  glm::vec3 normal, right, up;
};
// The unit cube's faces with their own axes, so that the shader can bevel its edges; faces and
// corners in the order Mesh::CreateCube uses, so a design shows upright on every face.
constexpr CubeFace kCubeFaces[] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
};
constexpr glm::vec2 kFaceCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
constexpr std::uint32_t kFaceTriangles[] = {0, 1, 2, 0, 2, 3};

// GL names an offset into the bound buffer by a pointer value.
const void* BufferOffset(std::size_t offset) {
  return reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
}

void Attribute(GLuint location, GLint components, GLsizei stride, std::size_t offset,
               GLuint divisor) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, BufferOffset(offset));
  glVertexAttribDivisor(location, divisor);
}

// Streams `count` items into `buffer`, growing it (outside the steady frame) when needed.
template <class T>
void Stream(GLuint buffer, std::size_t& capacity, const T* data, std::size_t count) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (count > capacity) {
    // At least doubling keeps reallocations rare: from 2048, a count of 2100 gives 4096, and 5000
    // gives 5000. The buffer keeps its name, so vertex arrays that point at it remain valid.
    capacity = std::max(count, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(T)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(T)), data);
}

// A colour from the particle's own picture that stays with the particle for its life: the
// velocity it was born with picks the pixel.
Color32 ParticleColor(const Particle& particle, const Texture* picture) {
  if (!picture) return {255, 255, 255, 255};
  // Mixes the bit patterns of the three components, so the same velocity gives the same pixel in
  // each frame without storing a colour.
  const auto bits = std::bit_cast<std::uint32_t>(particle.velocity.x) * 2654435761u ^
                    std::bit_cast<std::uint32_t>(particle.velocity.y) * 40503u ^
                    std::bit_cast<std::uint32_t>(particle.velocity.z);
  // The middle of the tile: the design itself, not its backing margin.
  const int w = picture->width();
  const int h = picture->height();
  // Skips a sixth of the picture on either side: at a width of 96, x runs from 16 to 16 + 64 = 80.
  // The + 1 keeps the divisor above zero for tiny pictures.
  const int x = w / 6 + static_cast<int>(bits % static_cast<std::uint32_t>(w * 2 / 3 + 1));
  // Shifted bits make the row depend on other parts of the hash than the column, so the picks
  // don't simply follow a diagonal.
  const int y = h / 6 + static_cast<int>((bits >> 12) % static_cast<std::uint32_t>(h * 2 / 3 + 1));
  Color32 color = picture->GetPixel(x, y);
  // A mostly transparent pixel would give a stray colour, so the centre is used instead. Alpha is
  // then made full, which leaves transparency to the tint and the fade.
  if (color.a < 128) color = picture->GetPixel(w / 2, h / 2);
  color.a = 255;
  return color;
}

glm::vec4 ToVec4(Color32 c) {
  return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
}

}  // namespace

bool SceneRenderer::Init(GlslDialect dialect, std::string* error) {
  dialect_ = dialect;
  programsCompiled_ = 0;
  compileFailed_ = false;
  particlesWarm_ = false;
  warmTextureCount_ = 0;
  std::string why;
  backgroundProgram_ =
      CompileProgram(dialect, shaders::kBackgroundVertex, shaders::kBackgroundFragment, &why);
  if (!backgroundProgram_) {
    if (error) *error = "the 3D view's shaders: " + why;
    return false;
  }
  ++programsCompiled_;
  backgroundUniforms_.top = glGetUniformLocation(backgroundProgram_, "uTop");
  backgroundUniforms_.bottom = glGetUniformLocation(backgroundProgram_, "uBottom");

  glGenVertexArrays(1, &emptyVao_);

  glGenVertexArrays(1, &cubeVao_);
  glBindVertexArray(cubeVao_);
  glGenBuffers(1, &faceVertices_);
  glBindBuffer(GL_ARRAY_BUFFER, faceVertices_);
  constexpr auto kStride = static_cast<GLsizei>(sizeof(FaceVertex));
  Attribute(0, 3, kStride, offsetof(FaceVertex, position), 0);
  Attribute(1, 3, kStride, offsetof(FaceVertex, normal), 0);
  Attribute(2, 3, kStride, offsetof(FaceVertex, tangent), 0);
  Attribute(3, 3, kStride, offsetof(FaceVertex, bitangent), 0);
  Attribute(4, 4, kStride, offsetof(FaceVertex, faceLook), 0);
  Attribute(5, 4, kStride, offsetof(FaceVertex, cell), 0);
  Attribute(6, 4, kStride, offsetof(FaceVertex, tint), 0);
  Attribute(7, 4, kStride, offsetof(FaceVertex, overlay), 0);
  glGenBuffers(1, &faceIndices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, faceIndices_);
  faceCapacity_ = 0;
  ReserveFaces(kReservedFaces);

  static constexpr glm::vec2 kQuad[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  glGenBuffers(1, &particleCorners_);
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kQuad), kQuad, GL_STATIC_DRAW);
  Attribute(0, 2, sizeof(glm::vec2), 0, 0);
  glGenBuffers(1, &particleInstances_);
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(kReservedParticles * sizeof(ParticleInstance)), nullptr,
               GL_STREAM_DRAW);
  particleCapacity_ = kReservedParticles;
  constexpr auto kParticleStride = static_cast<GLsizei>(sizeof(ParticleInstance));
  Attribute(1, 4, kParticleStride, offsetof(ParticleInstance, centerSize), 1);
  Attribute(2, 4, kParticleStride, offsetof(ParticleInstance, color), 1);
  glBindVertexArray(0);

  cubes_.reserve(kReservedCubes);
  order_.reserve(kReservedCubes);
  covered_.reserve(kReservedCubes);
  faces_.reserve(kReservedFaces * kCornersPerFace);
  faceGroups_.reserve(kReservedFaceGroups);
  solidPlacements_.reserve(kReservedCubes);
  solidOrders_.reserve(kReservedCubes);
  solidCovered_.reserve(kReservedCubes);
  solidOf_.reserve(kReservedCubes);
  enclosedCubes_.Reserve(kReservedCubes);
  particles_.reserve(kReservedParticles);
  return true;
}

// What runs on the worker: a renderer of its own (vertex arrays are not shared between
// contexts), drawing into a small target like the window's frame.
struct SceneRenderer::Elsewhere {
  static constexpr int kTargetSize = 16;

  SharedGlWorker* worker = nullptr;
  GlslDialect dialect = GlslDialect::Desktop330;
  int samples = 0;
  std::atomic<int> programsCompiled{0};

  // The main thread's.
  struct Posted {
    GLuint texture = 0;
    std::uint64_t job = 0;
  };
  std::uint64_t programsJob = 0;
  std::array<Posted, kWarmTextures> posted{};
  std::size_t postedCount = 0;

  // The worker's.
  std::unique_ptr<SceneRenderer> renderer;
  MultisampleTarget target;
  bool failed = false;

  // The worker's renderer with its shaders compiled and its target bound; made at the first job.
  SceneRenderer* Ready() {
    if (failed) return nullptr;
    if (renderer) return renderer.get();
    renderer = std::make_unique<SceneRenderer>();
    std::string why;
    bool compiled = renderer->Init(dialect, &why);
    while (compiled && !renderer->remainingCompiled()) compiled = renderer->CompileNext(&why);
    if (!compiled) {
      // This context compiles them itself, and says so if they fail there too.
      Log::Warning("The shader worker could not compile the 3D view's shaders: " + why);
      failed = true;
      return nullptr;
    }
    programsCompiled = renderer->programsCompiled() - 1;  // the gradient is drawn anyway
    if (samples > 1) target.Resize(glm::ivec2(kTargetSize), samples);
    if (target.active()) target.Bind();
    glViewport(0, 0, kTargetSize, kTargetSize);
    return renderer.get();
  }

  void Release() {
    if (renderer) renderer->Shutdown();
    renderer.reset();
    target.Release();
  }
};

void SceneRenderer::WarmUpElsewhere(SharedGlWorker* worker, int samples) {
  if (!worker || !worker->running() || elsewhere_) return;
  elsewhere_ = std::make_shared<Elsewhere>();
  elsewhere_->worker = worker;
  elsewhere_->dialect = dialect_;
  elsewhere_->samples = samples;
}

int SceneRenderer::programsWarmedElsewhere() const {
  return elsewhere_ ? elsewhere_->programsCompiled.load() : 0;
}

bool SceneRenderer::DoneElsewhere() const {
  if (!elsewhere_ || !remainingCompiled()) return false;
  const Elsewhere& e = *elsewhere_;
  for (std::size_t i = 0; i < textures_.size(); ++i) {
    const GLuint texture = textures_.IdAt(i);
    if (std::none_of(e.posted.begin(),
                     e.posted.begin() + static_cast<std::ptrdiff_t>(e.postedCount),
                     [texture](const Elsewhere::Posted& p) { return p.texture == texture; }))
      return false;
  }
  // Jobs run in the order posted: the newest finished means all have.
  std::uint64_t newest = e.programsJob;
  for (std::size_t i = 0; i < e.postedCount; ++i) newest = std::max(newest, e.posted[i].job);
  return e.worker->Finished(newest);
}

void SceneRenderer::StopWarmingElsewhere() {
  if (!elsewhere_) return;
  // The worker's renderer goes in the worker's context, where its vertex arrays live.
  elsewhere_->worker->Post([shared = elsewhere_] { shared->Release(); });
  elsewhere_->worker->WaitForAll();
  elsewhere_.reset();
}

void SceneRenderer::WaitForElsewhere() {
  if (elsewhere_) elsewhere_->worker->WaitForAll();
}

bool SceneRenderer::CompileRemaining(std::string* error) {
  if (remainingCompiled()) return true;
  if (compileFailed_) return false;
  if (!warmUpsAllowed_) return true;  // later, in a still moment
  if (elsewhere_) {
    Elsewhere& e = *elsewhere_;
    if (e.programsJob == 0) {
      e.programsJob = e.worker->Post([shared = elsewhere_] {
        if (SceneRenderer* renderer = shared->Ready()) renderer->DrawUnseenParticles();
      });
    }
    if (!e.worker->Finished(e.programsJob)) return true;  // not yet: nothing failed
  }
  return CompileNext(error);
}

bool SceneRenderer::CompileNext(std::string* error) {
  if (remainingCompiled()) return true;
  if (compileFailed_) return false;
  std::string why;
  const auto failed = [&] {
    compileFailed_ = true;
    if (error) *error = "the 3D view's shaders: " + why;
    return false;
  };
  for (const CubeShading shading : {kEveryLook, kDesignOnly}) {
    CubeProgram& program = cubePrograms_[shading];
    if (program.id) continue;
    const std::string fragment = shading == kDesignOnly ? shaders::DesignOnlyCubeFragment()
                                                        : std::string(shaders::kCubeFragment);
    program.id = CompileProgram(dialect_, shaders::kCubeVertex, fragment, &why);
    if (!program.id) return failed();
    ++programsCompiled_;
    program.view = glGetUniformLocation(program.id, "uView");
    program.projection = glGetUniformLocation(program.id, "uProjection");
    program.atlas = glGetUniformLocation(program.id, "uAtlas");
    program.lightDirection = glGetUniformLocation(program.id, "uLightDirection");
    program.lightColor = glGetUniformLocation(program.id, "uLightColor");
    program.ambient = glGetUniformLocation(program.id, "uAmbient");
    program.glowColor = glGetUniformLocation(program.id, "uGlowColor");
    program.outlineColor = glGetUniformLocation(program.id, "uOutlineColor");
    return true;
  }
  particleProgram_ =
      CompileProgram(dialect_, shaders::kParticleVertex, shaders::kParticleFragment, &why);
  if (!particleProgram_) return failed();
  ++programsCompiled_;
  particleUniforms_.view = glGetUniformLocation(particleProgram_, "uView");
  particleUniforms_.projection = glGetUniformLocation(particleProgram_, "uProjection");
  return true;
}

void SceneRenderer::HandOutWarmUps() {
  if (!elsewhere_) return;
  Elsewhere& e = *elsewhere_;
  for (std::size_t i = 0; i < textures_.size() && e.postedCount < kWarmTextures; ++i) {
    const GLuint texture = textures_.IdAt(i);
    auto* const end = e.posted.begin() + static_cast<std::ptrdiff_t>(e.postedCount);
    if (std::any_of(e.posted.begin(), end,
                    [texture](const Elsewhere::Posted& p) { return p.texture == texture; }))
      continue;
    // A texture freed before the worker comes to it only makes its unseen draw sample nothing.
    e.posted[e.postedCount++] = {texture, e.worker->Post([shared = elsewhere_, texture] {
                                   if (SceneRenderer* renderer = shared->Ready())
                                     renderer->DrawUnseenCube(texture);
                                 })};
  }
}

bool SceneRenderer::ReadyHere(GLuint texture) const {
  if (!elsewhere_) return true;
  const Elsewhere& e = *elsewhere_;
  for (std::size_t i = 0; i < e.postedCount; ++i)
    if (e.posted[i].texture == texture) return e.worker->Finished(e.posted[i].job);
  // Past the worker's room the texture is warmed here alone; else it is handed out next frame.
  return e.postedCount == kWarmTextures;
}

void SceneRenderer::Shutdown() {
  StopWarmingElsewhere();
  textures_.Clear();
  for (GLuint* program : {&backgroundProgram_, &cubePrograms_[kEveryLook].id,
                          &cubePrograms_[kDesignOnly].id, &particleProgram_}) {
    if (*program) glDeleteProgram(*program);
    *program = 0;
  }
  for (GLuint* buffer : {&faceVertices_, &faceIndices_, &particleCorners_, &particleInstances_}) {
    if (*buffer) glDeleteBuffers(1, buffer);
    *buffer = 0;
  }
  for (GLuint* vao : {&emptyVao_, &cubeVao_, &particleVao_}) {
    if (*vao) glDeleteVertexArrays(1, vao);
    *vao = 0;
  }
  faceCapacity_ = particleCapacity_ = 0;
  compileFailed_ = particlesWarm_ = false;
  warmTextureCount_ = 0;
}

void SceneRenderer::SetBackground(glm::vec3 top, glm::vec3 bottom) {
  backgroundTop_ = top;
  backgroundBottom_ = bottom;
}

glm::vec3 SceneRenderer::BackgroundAt(float height) const {
  // The background shader's curve.
  const float t = std::clamp(height, 0.0f, 1.0f);
  // Smoothstep eases both ends: a height of 0.25 gives 0.0625 * 2.5 = 0.156, so the colour there
  // is still close to the bottom one.
  return glm::mix(backgroundBottom_, backgroundTop_, t * t * (3.0f - 2.0f * t));
}

// Replaces the previous set, and an empty span clears it. Objects past kMaxHighlighted are
// dropped. The pointers are only compared by address here, but an entry for a destroyed object
// would match a new one at the same address.
void SceneRenderer::SetHighlighted(std::span<const SceneObject* const> objects) {
  highlightedCount_ = std::min(objects.size(), kMaxHighlighted);
  std::copy_n(objects.begin(), highlightedCount_, highlighted_.begin());
}

bool SceneRenderer::IsHighlighted(const SceneObject& object) const {
  for (std::size_t i = 0; i < highlightedCount_; ++i)
    if (highlighted_[i] == &object) return true;
  return false;
}

void SceneRenderer::Draw(glm::ivec2 drawableSize) {
  glViewport(0, 0, drawableSize.x, drawableSize.y);
  // Something to draw that needs them: compiled now rather than left out.
  if (!remainingCompiled() && !compileFailed_ &&
      (!MeshRenderer::Live().empty() || !ParticleSystemRenderer::Live().empty())) {
    std::string why;
    while (!remainingCompiled() && !compileFailed_)
      if (!CompileNext(&why)) Log::Error(why + "; cubes and particles are not drawn");
  }
  WarmUp();
  const int warmUps = stats_.warmUps;
  stats_ = {};
  stats_.warmUps = warmUps;
  glDepthMask(GL_TRUE);
  glClearColor(backgroundBottom_.r, backgroundBottom_.g, backgroundBottom_.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const Camera* camera = Camera::main();
  if (!camera || drawableSize.x <= 0 || drawableSize.y <= 0) {
    DrawBackground();
    return;
  }
  const glm::mat4 view = camera->ViewMatrix();
  const glm::mat4 projection = camera->ProjectionMatrix(static_cast<float>(drawableSize.x) /
                                                        static_cast<float>(drawableSize.y));
  GatherCubes(*camera, view);
  DrawCubes(view, projection, true);
  GatherParticles();
  DrawParticles(view, projection);
  textures_.ForgetUnused();
}

bool SceneRenderer::WantsWarmUp() const {
  if (!warmUpsAllowed_) return false;
  // A program ready to be compiled here is a part of the warming up: its frame comes too.
  if (!remainingCompiled() && !compileFailed_ &&
      (!elsewhere_ ||
       (elsewhere_->programsJob != 0 && elsewhere_->worker->Finished(elsewhere_->programsJob))))
    return true;
  if (particleProgram_ && !particlesWarm_) return true;
  if (!CubesCompiled() || warmTextureCount_ == kWarmTextures) return false;
  const auto warm = [this](GLuint texture) {
    return std::find(warmTextures_.begin(), warmTextures_.begin() + warmTextureCount_, texture) !=
           warmTextures_.begin() + warmTextureCount_;
  };
  for (std::size_t i = 0; i < textures_.size(); ++i)
    if (!warm(textures_.IdAt(i)) && ReadyHere(textures_.IdAt(i))) return true;
  return false;
}

void SceneRenderer::WarmUp() {
  stats_.warmUps = 0;
  if (!warmUpsAllowed_) return;
  auto warmCubes = [&](GLuint texture) {
    if (stats_.warmUps > 0) return;
    for (std::size_t i = 0; i < warmTextureCount_; ++i)
      if (warmTextures_[i] == texture) return;
    if (warmTextureCount_ == kWarmTextures || !ReadyHere(texture)) return;
    warmTextures_[warmTextureCount_++] = texture;
    DrawUnseenCube(texture);
    ++stats_.warmUps;
  };
  if (CubesCompiled()) {
    for (std::size_t i = 0; i < textures_.size() && stats_.warmUps == 0; ++i)
      warmCubes(textures_.IdAt(i));
  }
  if (particleProgram_ && !particlesWarm_ && stats_.warmUps == 0) {
    particlesWarm_ = true;
    DrawUnseenParticles();
    ++stats_.warmUps;
  }
}

void SceneRenderer::DrawUnseenCube(GLuint texture) {
  // Straight through to clip space, so the unseen draw covers pixels as a real one does.
  const glm::mat4 identity(1.0f);
  CubeInstance unseen{};
  for (int column = 0; column < 4; ++column) unseen.model[column] = identity[column];
  unseen.cell = glm::vec4(0, 0, 1, 1);
  unseen.tint = glm::vec4(1.0f);
  unseen.look = glm::vec4(texture ? 1.0f : 0.0f, 0, 0, 0);
  // Solid with its design alone, solid and selected, and see-through: each draws with a program
  // or in a state of its own.
  cubes_.assign(3, unseen);
  cubes_[1].look.y = 1.0f;
  cubes_[2].tint.a = 0.5f;
  covered_.assign(3, 0);
  solidOf_.assign(3, -1);
  order_.clear();
  order_.push_back({texture, 0, texture ? kDesignOnly : kEveryLook, 0.0f, 0});
  order_.push_back({texture, 0, kEveryLook, 0.0f, 1});
  order_.push_back({texture, 1, kEveryLook, 0.0f, 2});
  BuildFaces();
  DrawCubes(identity, identity, false);
}

void SceneRenderer::DrawUnseenParticles() {
  const glm::mat4 identity(1.0f);
  particles_.clear();
  particles_.push_back({glm::vec4(0, 0, 0, 1), glm::vec4(0)});
  DrawParticles(identity, identity);
}

void SceneRenderer::DrawBackground() {
  // The gradient lies on the far plane: it passes only where the depth buffer is still clear.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(backgroundProgram_);
  glUniform3f(backgroundUniforms_.top, backgroundTop_.r, backgroundTop_.g, backgroundTop_.b);
  glUniform3f(backgroundUniforms_.bottom, backgroundBottom_.r, backgroundBottom_.g,
              backgroundBottom_.b);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
}

void SceneRenderer::GatherCubes(const Camera& camera, const glm::mat4& view) {
  cubes_.clear();
  order_.clear();
  for (MeshRenderer* renderer : MeshRenderer::Live()) {
    const std::shared_ptr<Material>& material = renderer->sharedMaterial();
    if (!material) continue;
    SceneObject& object = renderer->sceneObject();
    const MeshFilter* filter = object.GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    if (!mesh || mesh->vertices.size() != kCubeVertices || mesh->triangles.size() != kCubeIndices)
      continue;
    const std::vector<glm::vec2>& uvs = filter->uvs();
    if (uvs.size() != kCubeVertices) continue;

    const glm::mat4 model = object.transform().localToWorldMatrix();
    // The same box as the one taps test, so what fades is what stops taking taps.
    const BoxCollider* box = object.GetComponent<BoxCollider>();
    const float visibility =
        box ? NearCut::Visibility(camera, model, box->center(), box->size())
            : NearCut::Visibility(camera, model, glm::vec3(0.0f), glm::vec3(1.0f));
    if (visibility <= 0.0f) {
      ++stats_.cutAway;
      continue;
    }
    const float opacity = material->color().a * NearCut::Opacity(visibility);
    if (opacity <= 0.0f) continue;

    GLuint texture = textures_.Get(material->mainTexture());
    CubeInstance instance;
    for (int column = 0; column < 4; ++column) instance.model[column] = model[column];
    const glm::vec2 cellMin = uvs[kCellMinVertex];
    instance.cell = glm::vec4(cellMin, uvs[kCellMaxVertex] - cellMin);
    instance.tint = glm::vec4(glm::vec3(material->color()), opacity);
    instance.look = glm::vec4(texture ? 1.0f : 0.0f, IsHighlighted(object) ? 1.0f : 0.0f, 0, 0);
    instance.overlay = renderer->overlay();
    const float depth = (view * model[3]).z;
    const bool solid = opacity >= 1.0f;
    if (!solid) ++stats_.fading;
    // The lighter shader hands back what the full one would: its frame, flash and card are all
    // mixed in at nothing for such a face.
    const bool designOnly =
        solid && texture != 0 && instance.look.y == 0.0f && instance.overlay.a == 0.0f;
    order_.push_back({texture, solid ? 0 : 1, designOnly ? kDesignOnly : kEveryLook,
                      solid ? depth : -depth, static_cast<std::uint32_t>(cubes_.size())});
    cubes_.push_back(instance);
  }
  LeaveOutEnclosed();
  std::sort(order_.begin(), order_.end(), [](const CubeOrder& a, const CubeOrder& b) {
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.shading != b.shading) return a.shading < b.shading;
    return a.depthKey < b.depthKey;
  });
  stats_.cubes = static_cast<int>(order_.size());
  BuildFaces();
  stats_.faces = static_cast<int>(faces_.size() / kCornersPerFace);
  for (const FaceGroup& group : faceGroups_)
    if (group.shading == kDesignOnly) stats_.designFaces += static_cast<int>(group.count);
}

void SceneRenderer::LeaveOutEnclosed() {
  solidPlacements_.clear();
  solidOrders_.clear();
  for (std::size_t i = 0; i < order_.size(); ++i) {
    if (order_[i].pass != 0) continue;
    const CubeInstance& instance = cubes_[order_[i].index];
    solidPlacements_.emplace_back(instance.model[0], instance.model[1], instance.model[2],
                                  instance.model[3]);
    solidOrders_.push_back(static_cast<std::uint32_t>(i));
  }
  enclosedCubes_.FindCovered(solidPlacements_, solidCovered_);
  covered_.assign(cubes_.size(), 0);
  solidOf_.assign(cubes_.size(), -1);
  constexpr int kLeftOut = -1;
  for (std::size_t solid = 0; solid < solidOrders_.size(); ++solid) {
    CubeOrder& o = order_[solidOrders_[solid]];
    covered_[o.index] = solidCovered_[solid];
    solidOf_[o.index] = static_cast<std::int32_t>(solid);
    if (solidCovered_[solid] == EnclosedCubes::kAllFaces) o.pass = kLeftOut;
  }
  stats_.enclosed = static_cast<int>(
      std::erase_if(order_, [](const CubeOrder& o) { return o.pass == kLeftOut; }));
}

void SceneRenderer::BuildFaces() {
  faces_.clear();
  faceGroups_.clear();
  for (const CubeOrder& o : order_) {
    const CubeInstance& cube = cubes_[o.index];
    const std::uint8_t covered = covered_[o.index];
    if (covered == EnclosedCubes::kAllFaces) continue;
    if (faceGroups_.empty() || faceGroups_.back().texture != o.texture ||
        faceGroups_.back().pass != o.pass || faceGroups_.back().shading != o.shading) {
      faceGroups_.push_back({o.texture, o.pass, o.shading, faces_.size() / kCornersPerFace, 0});
    }
    const glm::mat4 model(cube.model[0], cube.model[1], cube.model[2], cube.model[3]);
    const glm::mat3 turn(model);
    // A cube of the block's lattice takes its corners from it, as its neighbours do.
    glm::ivec3 cell(0);
    const bool onLattice =
        solidOf_[o.index] >= 0 &&
        enclosedCubes_.OnLattice(static_cast<std::size_t>(solidOf_[o.index]), cell);
    const glm::mat4& corners = onLattice ? enclosedCubes_.lattice() : model;
    const glm::vec3 centre = onLattice ? glm::vec3(cell) : glm::vec3(0.0f);
    for (std::size_t f = 0; f < std::size(kCubeFaces); ++f) {
      if (covered & kFaceBits[f]) continue;
      const CubeFace& face = kCubeFaces[f];
      const glm::vec3 normal = turn * face.normal;
      const glm::vec3 tangent = turn * face.right;
      const glm::vec3 bitangent = turn * face.up;
      for (const glm::vec2 c : kFaceCorners) {
        const glm::vec3 corner =
            face.normal * 0.5f + face.right * (c.x - 0.5f) + face.up * (c.y - 0.5f);
        faces_.push_back({glm::vec3(corners * glm::vec4(centre + corner, 1.0f)), normal, tangent,
                          bitangent, glm::vec4(c, cube.look.x, cube.look.y), cube.cell, cube.tint,
                          cube.overlay});
      }
      ++faceGroups_.back().count;
    }
  }
}

void SceneRenderer::ReserveFaces(std::size_t faces) {
  if (faces <= faceCapacity_) return;
  faceCapacity_ = std::max(faces, faceCapacity_ * 2);
  glBindBuffer(GL_ARRAY_BUFFER, faceVertices_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(faceCapacity_ * kCornersPerFace * sizeof(FaceVertex)),
               nullptr, GL_STREAM_DRAW);
  // Every face's two triangles, made once for all the room: only the corners are streamed.
  std::vector<std::uint32_t> indices;
  indices.reserve(faceCapacity_ * kIndicesPerFace);
  for (std::size_t face = 0; face < faceCapacity_; ++face)
    for (const std::uint32_t corner : kFaceTriangles)
      indices.push_back(static_cast<std::uint32_t>(face * kCornersPerFace) + corner);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, faceIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
}

void SceneRenderer::DrawCubes(const glm::mat4& view, const glm::mat4& projection,
                              bool withBackground) {
  if (faces_.empty() || !CubesCompiled()) {
    if (withBackground) DrawBackground();
    return;
  }
  glBindVertexArray(cubeVao_);
  ReserveFaces(faces_.size() / kCornersPerFace);
  glBindBuffer(GL_ARRAY_BUFFER, faceVertices_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(faces_.size() * sizeof(FaceVertex)),
                  faces_.data());
  const glm::vec3 light = glm::normalize(kLightDirection);
  for (const CubeProgram& program : cubePrograms_) {
    glUseProgram(program.id);
    glUniformMatrix4fv(program.view, 1, GL_FALSE, &view[0][0]);
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, &projection[0][0]);
    glUniform1i(program.atlas, 0);
    glUniform3f(program.lightDirection, light.x, light.y, light.z);
    glUniform3f(program.lightColor, kLightColor.r, kLightColor.g, kLightColor.b);
    glUniform1f(program.ambient, kAmbient);
    glUniform3f(program.glowColor, kGlowColor.r, kGlowColor.g, kGlowColor.b);
    glUniform3f(program.outlineColor, kOutlineColor.r, kOutlineColor.g, kOutlineColor.b);
  }
  glActiveTexture(GL_TEXTURE0);
  // One draw per texture and pass; the game has one texture: the design atlas. A solid face
  // covers what is behind it whole (its alpha is 1), so it is written, not blended; the solid
  // faces come nearest first, so that a face behind a drawn one fails the depth test before its
  // shader runs.
  for (const int pass : {0, 1}) {
    if (pass == 1 && withBackground) DrawBackground();
    glBindVertexArray(cubeVao_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Faces wind clockwise seen from outside (Mesh::CreateCube); the camera is left-handed.
    glFrontFace(GL_CW);
    if (pass == 0) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    for (const FaceGroup& group : faceGroups_) {
      if (group.count == 0 || group.pass != pass) continue;
      glUseProgram(cubePrograms_[group.shading].id);
      glBindTexture(GL_TEXTURE_2D, group.texture);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(group.count * kIndicesPerFace),
                     GL_UNSIGNED_INT,
                     BufferOffset(group.first * kIndicesPerFace * sizeof(std::uint32_t)));
      ++stats_.drawCalls;
    }
  }
  glEnable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

void SceneRenderer::GatherParticles() {
  particles_.clear();
  for (ParticleSystemRenderer* renderer : ParticleSystemRenderer::Live()) {
    const ParticleSystem* system = renderer->sceneObject().GetComponent<ParticleSystem>();
    if (!system || system->particleCount() == 0) continue;
    const std::shared_ptr<Material>& material = renderer->sharedMaterial();
    const Texture* picture = material ? material->mainTexture().get() : nullptr;
    const glm::vec4 tint = (material ? material->color() : glm::vec4(1.0f)) * system->startColor();
    for (const Particle& particle : system->particles()) {
      // A lifetime of zero or less counts as fully aged, which avoids the division and makes the
      // particle invisible.
      const float life = particle.lifetime > 0 ? particle.age / particle.lifetime : 1.0f;
      // Slow at first, then faster: halfway through its life a particle has fade 1 - 0.25 = 0.75
      // and 0.75 of its starting size. At the end it is transparent and half as large.
      const float fade = 1.0f - life * life;
      const float size = system->startSize() * (1.0f - 0.5f * life);
      glm::vec4 color = ToVec4(ParticleColor(particle, picture)) * tint;
      color.a *= fade;
      particles_.push_back({glm::vec4(particle.position, size), color});
    }
  }
  stats_.particles = static_cast<int>(particles_.size());
}

void SceneRenderer::DrawParticles(const glm::mat4& view, const glm::mat4& projection) {
  if (particles_.empty() || !particleProgram_) return;
  Stream(particleInstances_, particleCapacity_, particles_.data(), particles_.size());
  // The whole state is set here, not left from the cubes: a frame may have no cubes (the last
  // pair's burst) and then the interface's premultiplied blending would brighten the chips.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(particleProgram_);
  glUniformMatrix4fv(particleUniforms_.view, 1, GL_FALSE, &view[0][0]);
  glUniformMatrix4fv(particleUniforms_.projection, 1, GL_FALSE, &projection[0][0]);
  glBindVertexArray(particleVao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles_.size()));
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
}

}  // namespace engine::sdl
