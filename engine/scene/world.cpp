#include "engine/scene/world.h"

#include <bit>

#include <algorithm>
#include <cassert>

#include "engine/core/runtime_reset.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/delay.h"

namespace engine {
namespace {
World* g_world = nullptr;

// Every living World, oldest first.
std::vector<World*>& Living() {
  static std::vector<World*> living;
  return living;
}

}  // namespace

void World::MakeCurrent(World* world) {
  g_world = world;
  Runtime::SetCurrent(world ? &world->runtime_ : nullptr);
  Time::Use(world ? &world->clock_ : nullptr);
  // Without a World a template is built straight under its parent, as before the first World.
  Resources::SetTemplateBuilder(world ? &World::BuildTemplate : nullptr);
}

World* World::LivingOrNewest(World* world) {
  const std::vector<World*>& living = Living();
  if (world && std::find(living.begin(), living.end(), world) != living.end()) return world;
  return living.empty() ? nullptr : living.back();
}

World::Use::Use(World& world) : previous_(g_world) {
  MakeCurrent(&world);
}

World::Use::~Use() {
  MakeCurrent(LivingOrNewest(previous_));
}

World::World() {
  Living().push_back(this);
  MakeCurrent(this);
  // What the resets put back is the process's (the wall clock, the quit request, ...): a World
  // made beside another leaves it to the one already running.
  if (Living().size() == 1) RuntimeReset::RunLayerResets();
  // What every frame uses is made now, so that no frame pays for making it.
  tasks().Reserve(64);
  Delay::Reserve(64);
  components_.reserve(1024);
  live_.Reserve(1024);
  startQueue_.reserve(256);
  destroyQueue_.reserve(256);
}

World::~World() {
  World* const before = g_world == this ? nullptr : g_world;
  MakeCurrent(this);
  Teardown();
  if (Living().size() == 1) RuntimeReset::RunLayerResets();
  runtime_.Clear();
  std::erase(Living(), this);
  MakeCurrent(LivingOrNewest(before));
  // The loose clock reads zero again once no World is left.
  if (!g_world) Time::Reset();
}

World& World::Current() {
  assert(g_world && "No World exists: create one first");
  return *g_world;
}

bool World::Exists() {
  return g_world != nullptr;
}

// DestroyNow takes the object out of roots_, so the loop moves on by itself and also sweeps up
// roots that hooks create on the way. Destroy requests still queued can be dropped, as their
// objects have gone with the roots.
void World::Teardown() {
  tasks().StopAll();
  while (!roots_.empty()) DestroyNow(roots_.back());
  components_.clear();
  live_.Resize(0);
  startQueue_.clear();
  destroyQueue_.clear();
}

SceneObject* World::BuildTemplate(const Resources::TemplateFactory& factory, SceneObject* parent) {
  World& world = Current();
  SceneObject* staging = world.templateStaging_.Get();
  if (!staging) {
    staging = SceneObject::Create("TemplateStaging");
    // Must be off before the factory runs, so that nothing built beneath it wakes half finished.
    staging->SetActive(false);
    world.templateStaging_ = staging;
  }
  SceneObject* top = factory(staging);
  // Leaving the staging object is what lets the components wake. Passing false keeps the
  // template's local placement, now relative to the new parent.
  if (top) top->SetParent(parent, false);
  return top;
}

void World::Tick(float deltaSeconds) {
  const Use current(*this);
  Time::Advance(deltaSeconds);
  if (inputHook_) inputHook_(Time::deltaTime());
  RunStarts();
  RunTicks();
  tasks().ResumeDue(Time::timeAsDouble(), Time::frameCount());
  Delay::RunDue(Time::timeAsDouble(), Time::frameCount());
  if (tweenHook_) tweenHook_(Time::deltaTime());
  RunDestroys();
}

void World::RunStarts() {
  // OnStart may enable further components; they start in this same pass.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c) continue;
    // Cleared before the checks, so a component that is off at this moment can be queued again
    // when it next comes on.
    c->startQueued_ = false;
    if (c->live_ && !c->started_ && !c->destroyed_) {
      c->started_ = true;
      c->OnStart();
    }
  }
  startQueue_.clear();
}

void World::RunTicks() {
  // Components added during the ticks wait for their OnStart in the next frame.
  const std::size_t count = components_.size();
  for (std::size_t word = 0; word * 64 < count; ++word) {
    // Read the word afresh after each tick: a tick may switch later components on or off.
    for (std::uint64_t bits = live_.Word(word); bits != 0; bits = live_.WordFrom(word, bits)) {
      const std::size_t i = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      // A component added during this pass can have its bit in the same word; its index is at or
      // past count, so it waits.
      if (i >= count) break;
      Component* c = components_[i];
      if (c && c->live_ && c->started_) c->OnTick();
    }
  }
}

void World::RunDestroys() {
  // Destroying may queue further destroys (OnDestroy of one object removing another).
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    // The queue holds ids, not pointers: an object that already went with its parent is simply not
    // found.
    Object* o = Object::Find(destroyQueue_[i]);
    if (!o) continue;
    if (auto* so = dynamic_cast<SceneObject*>(o)) {
      DestroyNow(so);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      DestroyComponentNow(c);
    }
  }
  destroyQueue_.clear();
  if (componentsHaveHoles_) {
    // Closing up keeps the order, and so the tick order. Slots shift, for example A, null, C
    // becomes A, C with C moving from 2 to 1, so indexes and bits are both rebuilt.
    std::erase(components_, nullptr);
    live_.Resize(components_.size());
    for (std::size_t i = 0; i < components_.size(); ++i) {
      components_[i]->worldIndex_ = i;
      live_.Set(i, components_[i]->live_ && components_[i]->ticks_);
    }
    componentsHaveHoles_ = false;
  }
}

void World::Destroy(Object* object) {
  if (!object || object->destroyRequested_ || !g_world) return;
  object->destroyRequested_ = true;
  g_world->destroyQueue_.push_back(object->id());
}

void World::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  // Set before Refresh, which then takes the component out of service, and before OnDestroy, so a
  // nested call for the same component returns at once.
  c->destroyed_ = true;
  c->Refresh();  // OnDisable and task stop, if it was live
  if (c->created_) c->OnDestroy();
  // The world's list and start queue must let go of the component before the erase below frees it.
  Unregister(c);
  SceneObject& owner = *c->owner_;
  std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
}

void World::DestroyChildrenNow(SceneObject* object) {
  while (!object->children_.empty()) DestroyNow(object->children_.back());
}

void World::DestroyNow(SceneObject* object) {
  // From here on whatever a hook adds to this object (components, children) never comes to
  // life; index loops and a second pass over the children sweep it up with the rest.
  object->beingDestroyed_ = true;
  // Children first, so that a component's OnDestroy still finds its parent.
  DestroyChildrenNow(object);
  const auto& components = object->components_;
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    c->Refresh();
  }
  // A separate loop, so that all components are disabled before the first OnDestroy runs. One that
  // was never created gets no OnDestroy.
  for (std::size_t i = 0; i < components.size(); ++i)
    if (components[i]->created_) components[i]->OnDestroy();
  DestroyChildrenNow(object);
  // Components added during OnDestroy missed the first loop and are marked here. All must be
  // unregistered before the delete frees them.
  for (std::size_t i = 0; i < components.size(); ++i) {
    components[i]->destroyed_ = true;
    Unregister(components[i].get());
  }
  if (object->parent_) {
    std::erase(object->parent_->children_, object);
  } else {
    RemoveRoot(object);
  }
  delete object;
}

SceneObject* World::Find(std::string_view name) const {
  for (SceneObject* root : roots_)
    if (SceneObject* found = root->FindInChildren(name)) return found;
  return nullptr;
}

void World::AddRoot(SceneObject* object) {
  roots_.push_back(object);
}
void World::RemoveRoot(SceneObject* object) {
  std::erase(roots_, object);
}
void World::RegisterComponent(Component* component) {
  component->worldIndex_ = components_.size();
  components_.push_back(component);
  live_.Resize(components_.size());
  live_.Set(component->worldIndex_, component->live_ && component->ticks_);
}

void World::Unregister(Component* component) {
  if (component->worldIndex_ < components_.size() &&
      components_[component->worldIndex_] == component) {
    // The slot is emptied, not erased, because RunTicks may be walking the list by index. Queued
    // starts are nulled below for the same reason.
    components_[component->worldIndex_] = nullptr;
    live_.Set(component->worldIndex_, false);
    componentsHaveHoles_ = true;
  }
  if (component->startQueued_)
    for (auto& queued : startQueue_)
      if (queued == component) queued = nullptr;
}

void World::SetLive(const Component* component) {
  if (component->worldIndex_ < components_.size() &&
      components_[component->worldIndex_] == component)
    live_.Set(component->worldIndex_, component->live_ && component->ticks_);
}

void World::QueueStart(Component* component) {
  // The flag keeps a component from standing in the queue twice when it is switched off and on
  // before its start.
  if (component->startQueued_) return;
  component->startQueued_ = true;
  startQueue_.push_back(component);
}

}  // namespace engine
