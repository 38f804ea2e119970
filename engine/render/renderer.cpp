#include "engine/render/renderer.h"

#include "engine/core/runtime.h"
#include "engine/render/particle_system.h"

namespace engine {
namespace {

// A full block of cubes joins without the list growing in play.
constexpr std::size_t kReserved = 2048;

}  // namespace

// The runtime's live renderers of one kind.
template <class R>
struct LiveList {
  LiveList() { renderers.reserve(kReserved); }
  std::vector<R*> renderers;
};

template <class R>
std::vector<R*>& LiveRenderers<R>::list() {
  return Runtime::Current().Get<LiveList<R>>().renderers;
}

template <class R>
void LiveRenderers<R>::JoinLive(R* self) {
  if (liveIndex_ != kNotLive) return;
  std::vector<R*>& renderers = list();
  liveIndex_ = renderers.size();
  renderers.push_back(self);
}

template <class R>
void LiveRenderers<R>::LeaveLive(R* self) {
  std::vector<R*>& renderers = list();
  const std::size_t index = liveIndex_;
  liveIndex_ = kNotLive;
  if (index >= renderers.size() || renderers[index] != self) return;
  R* moved = renderers.back();
  renderers[index] = moved;
  renderers.pop_back();
  // The last one leaving must not take its old place back, or it could never join again.
  if (moved != self) static_cast<LiveRenderers<R>*>(moved)->liveIndex_ = index;
}

template class LiveRenderers<MeshRenderer>;
template class LiveRenderers<ParticleSystemRenderer>;

}  // namespace engine
