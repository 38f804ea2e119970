#pragma once
// Draws the 3D view the render model describes, as the main camera sees it: a gradient behind
// everything, then every live cube-shaped MeshRenderer, then every live particle system's
// particles in one more draw. The cubes go as their faces, placed in the world here, in one draw
// per texture for the solid ones (the whole block is one draw) and one more for the see-through
// ones: what the driver does for a frame does not grow with the number of cubes (an instanced
// draw costs a software driver an allocation and a pass through the geometry per cube).
//
// Cubes show their material's texture through their own texture coordinates (a design's atlas
// cell), or a plain face-down look when the material has no texture; they are tinted by the
// material colour, lit by one key light from the upper left plus ambient, with bevelled edges,
// and carry their renderer's overlay (a flash) over the lighting.
// A cube the near plane is about to cut fades out (NearCut), the very rule that keeps it from
// taking taps. Solid cubes draw front to back without blending (cheap for a software
// rasteriser), fading ones after them from back to front, blended. A face with a solid cube
// pressed against it cannot be seen and is left out, and so is a cube covered so on all six
// (EnclosedCubes): most of a big block is such cubes, and most faces of the rest such faces.
//
// A steady frame allocates nothing: the cube and face lists keep their storage between frames.
// Needs the GL context current for every call.
//
// Start-up compiles only what every screen draws (the gradient); the cube and particle shaders
// are compiled by CompileRemaining once the first frame is shown, one a frame, or by the first
// frame that has cubes or particles to draw. A software driver (Mesa's llvmpipe) compiles a
// shader's machine code only at its first draw, in each context, for each kind of texture it
// samples and each drawing state: so a frame first draws, unseen (the clear wipes it) and in the
// states of the real draws (solid and see-through), one cube with a texture new to it, or else
// the particles once, and no real first use stalls a frame (the first burst of a cleared pair,
// say). That first draw costs 150-300 ms of machine code on an empty cache. Given a worker
// context (WarmUpElsewhere), the same shaders are compiled and drawn there first, into a
// framebuffer of the same kind, and this context compiles and warms each only once the worker
// has: the driver's shader cache then hands it the machine code, and its own share fits in a
// frame.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/enclosed_cubes.h"
#include "engine/backend/sdl/gl_program.h"
#include "engine/backend/sdl/gl_texture_cache.h"
#include "engine/backend/sdl/multisample_target.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace engine::sdl {

class SharedGlWorker;

class SceneRenderer {
 public:
  static constexpr std::size_t kMaxHighlighted = 4;

  struct Stats {
    int drawCalls = 0;
    int cubes = 0;        // drawn
    int faces = 0;        // of the cubes drawn, those sent to be drawn
    int designFaces = 0;  // of those, the ones that show their design alone (the lighter shader)
    int fading = 0;       // drawn see-through, the near plane approaching them
    int cutAway = 0;      // left out, the near plane on them
    int enclosed = 0;     // left out, a solid cube against each of their faces
    int particles = 0;    // drawn
    int warmUps = 0;      // unseen draws that had the driver compile a shader ahead of its use
  };

  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Compiles the shader every screen draws and makes the buffers. False, with `error`, when
  // that shader fails.
  bool Init(GlslDialect dialect, std::string* error);
  // Has the cube and particle shaders compiled and warmed up on `worker` before this context
  // does either (the driver's shader cache then holds their machine code), drawing there into a
  // framebuffer like this context's: the window's own kind, or `samples` per pixel when the
  // frame is drawn multisampled. Once, after Init; the worker must outlive Shutdown.
  void WarmUpElsewhere(SharedGlWorker* worker, int samples);
  // Compiles the next of the cube and particle shaders, unless done (one a call, so that no frame
  // pays for both); with a worker, only once the worker has them ready. False, with `error`
  // (once), when one fails: cubes and particles are then left out of the view, and the failure
  // is not retried.
  bool CompileRemaining(std::string* error);
  bool remainingCompiled() const { return CubesCompiled() && particleProgram_ != 0; }
  // Hands the worker (if any) the textures new to the cache, to warm the cube shader up with.
  // Every frame, before WantsWarmUp.
  void HandOutWarmUps();
  // Whether the next frame would compile a program or warm a shader up (a texture or the
  // particles new to it), each once the worker (if any) has it ready: the window draws that frame
  // even when nothing moves, so the warm-up comes before the use.
  bool WantsWarmUp() const;
  // Whether this context may compile and warm up now: the window says so while nothing moves,
  // so that, where the driver's cache cannot help (switched off), the cost falls in a moment
  // with nothing to stutter. A frame that draws cubes or particles compiles what they need
  // whatever this says.
  void AllowWarmUps(bool allowed) { warmUpsAllowed_ = allowed; }
  // Whether the worker has done all it was handed and this context has compiled what it made
  // ready: nothing more is coming for it until a new texture arrives.
  bool DoneElsewhere() const;
  // Lets the worker go (its context may then be destroyed): what comes after is made ready here.
  void StopWarmingElsewhere();
  // Waits until the worker has done all it was handed (tests; never in a frame).
  void WaitForElsewhere();
  // Shader programs the worker compiled (besides the gradient), all told.
  int programsWarmedElsewhere() const;
  // Shader programs compiled since Init, all told.
  int programsCompiled() const { return programsCompiled_; }
  void Shutdown();

  // Colours of the gradient behind the scene (linear 0..1).
  void SetBackground(glm::vec3 top, glm::vec3 bottom);
  const glm::vec3& backgroundTop() const { return backgroundTop_; }
  const glm::vec3& backgroundBottom() const { return backgroundBottom_; }
  // The background's colour at a height of the drawable (0 bottom, 1 top), as drawn.
  glm::vec3 BackgroundAt(float height) const;
  // Objects to draw framed as selected (a bright band and a dark line round every face, painted
  // over the light); at most kMaxHighlighted, read every frame.
  void SetHighlighted(std::span<const SceneObject* const> objects);

  // Draws into the current framebuffer of `drawableSize` pixels, clearing it first.
  void Draw(glm::ivec2 drawableSize);
  const Stats& lastFrame() const { return stats_; }

  GlTextureCache& textures() { return textures_; }

 private:
  struct CubeInstance {
    glm::vec4 model[4];
    glm::vec4 cell;  // min u, min v, width, height
    glm::vec4 tint;
    glm::vec4 look;     // x: textured, y: selected
    glm::vec4 overlay;  // the renderer's overlay: rgb, and how much it covers
  };
  // A corner of a cube's face, placed in the world, carrying its cube's look.
  struct FaceVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 tangent;
    glm::vec3 bitangent;
    glm::vec4 faceLook;  // the face's own coordinates; textured, selected
    glm::vec4 cell;
    glm::vec4 tint;
    glm::vec4 overlay;
  };
  // The cube shader as compiled for every look, and as compiled for the faces that show their
  // design and nothing over it: textured, not selected, no flash (most faces of a block).
  enum CubeShading { kEveryLook, kDesignOnly };
  struct CubeProgram {
    GLuint id = 0;
    GLint view = -1, projection = -1, atlas = -1, lightDirection = -1, lightColor = -1,
          ambient = -1, glowColor = -1, outlineColor = -1;
  };
  // Faces drawn in one draw: one texture, solid or see-through, one shading.
  struct FaceGroup {
    GLuint texture;
    int pass;
    CubeShading shading;
    std::size_t first;  // face
    std::size_t count;
  };
  struct CubeOrder {
    // Texture group first, then solid before fading, then the shading (see-through faces take
    // every look's, so that they blend back to front in one draw), then by depth as that pass
    // wants.
    GLuint texture;
    int pass;
    CubeShading shading;
    float depthKey;
    std::uint32_t index;
  };
  struct ParticleInstance {
    glm::vec4 centerSize;
    glm::vec4 color;
  };

  struct Elsewhere;

  // The sky wherever nothing solid stands: drawn after the solid faces, so that the pixels they
  // cover fail the depth test before the gradient's shader runs for them.
  void DrawBackground();
  // Draws what has the driver ready every shader variant the frame may need, before the clear.
  void WarmUp();
  // One cube with `texture`, or the particles, drawn straight into clip space (covering pixels
  // as a real draw does) in the state of a real draw.
  void DrawUnseenCube(GLuint texture);
  void DrawUnseenParticles();
  // Compiles the next missing program; false (and no more tries) when it fails.
  bool CompileNext(std::string* error);
  // Whether this context may warm `texture` up now: with a worker, once the worker has.
  bool ReadyHere(GLuint texture) const;
  void GatherCubes(const Camera& camera, const glm::mat4& view);
  void LeaveOutEnclosed();
  // The faces of the cubes in order_, less the covered ones, grouped by draw.
  void BuildFaces();
  // Room on the GL side for `faces` faces and their corners' indices.
  void ReserveFaces(std::size_t faces);
  // The solid faces, then the background when `withBackground`, then the see-through faces over
  // both.
  void DrawCubes(const glm::mat4& view, const glm::mat4& projection, bool withBackground);
  void GatherParticles();
  void DrawParticles(const glm::mat4& view, const glm::mat4& projection);
  bool IsHighlighted(const SceneObject& object) const;
  bool CubesCompiled() const {
    return cubePrograms_[kEveryLook].id != 0 && cubePrograms_[kDesignOnly].id != 0;
  }

  GLuint backgroundProgram_ = 0;
  std::array<CubeProgram, 2> cubePrograms_{};
  GLuint particleProgram_ = 0;
  GlslDialect dialect_ = GlslDialect::Desktop330;
  bool compileFailed_ = false;
  bool warmUpsAllowed_ = true;
  int programsCompiled_ = 0;
  bool particlesWarm_ = false;
  // GL textures the cube shader has been drawn with (one warm-up a frame, so that no frame
  // pays for them all); a fixed room, so a steady frame does not allocate: past it a texture is
  // simply not warmed. A cube without a texture (no picture file) is not warmed up: the game's
  // cubes always have their pictures by the time they show.
  static constexpr std::size_t kWarmTextures = 16;
  std::array<GLuint, kWarmTextures> warmTextures_{};
  std::size_t warmTextureCount_ = 0;
  GLuint emptyVao_ = 0;
  GLuint cubeVao_ = 0;
  GLuint faceVertices_ = 0;
  GLuint faceIndices_ = 0;
  std::size_t faceCapacity_ = 0;
  GLuint particleVao_ = 0;
  GLuint particleCorners_ = 0;
  GLuint particleInstances_ = 0;
  std::size_t particleCapacity_ = 0;

  struct {
    GLint top = -1, bottom = -1;
  } backgroundUniforms_;
  struct {
    GLint view = -1, projection = -1;
  } particleUniforms_;

  glm::vec3 backgroundTop_{0.149f, 0.2f, 0.369f};
  glm::vec3 backgroundBottom_{0.078f, 0.106f, 0.2f};
  std::array<const SceneObject*, kMaxHighlighted> highlighted_{};
  std::size_t highlightedCount_ = 0;

  std::vector<CubeInstance> cubes_;
  std::vector<CubeOrder> order_;
  std::vector<std::uint8_t> covered_;  // each cube's faces a solid cube is pressed against
  std::vector<FaceVertex> faces_;
  std::vector<FaceGroup> faceGroups_;
  std::vector<glm::mat4> solidPlacements_;
  std::vector<std::uint32_t> solidOrders_;  // where in order_ each solid placement is
  std::vector<std::uint8_t> solidCovered_;
  std::vector<std::int32_t> solidOf_;  // each cube's place among the solid placements, or -1
  EnclosedCubes enclosedCubes_;
  std::vector<ParticleInstance> particles_;
  GlTextureCache textures_;
  Stats stats_;
  // The worker's side; shared with the jobs it runs.
  std::shared_ptr<Elsewhere> elsewhere_;
};

}  // namespace engine::sdl
