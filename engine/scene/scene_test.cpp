/*
 * Checks how scene objects and components come to life, tick, move and die by stepping a
 * HeadlessWorld frame by frame. Small components write what happens to them into journals,
 * counters or flags that the test owns, and the expectations read those back. Components reach
 * that storage by reference or pointer, so it is declared before the world: locals die in reverse
 * order, and teardown may still run hooks. World::Destroy only files a request that the next step
 * carries out at its end, so raw pointers to destroyed things must not be read after that step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Records its hooks into a shared journal as "name:Hook".
class Probe : public Component {
 public:
  Probe(std::vector<std::string>& journal, std::string name)
      : journal_(journal), name_(std::move(name)) {}
  int ticks = 0;

 protected:
  void OnCreate() override { Note("Create"); }
  void OnEnable() override { Note("Enable"); }
  void OnStart() override { Note("Start"); }
  void OnTick() override { ++ticks; }
  void OnDisable() override { Note("Disable"); }
  void OnDestroy() override { Note("Destroy"); }

 private:
  void Note(const char* hook) { journal_.push_back(name_ + ":" + hook); }
  std::vector<std::string>& journal_;
  std::string name_;
};

using Journal = std::vector<std::string>;

// Create and Enable run inside AddComponent, before any frame. The first step runs Start and then
// the tick, so one step is enough to bring ticks to 1.
TEST(SceneTest, HooksRunInLifecycleOrder) {
  Journal j;  // outlives the world, whose teardown still reports hooks
  HeadlessWorld world;
  SceneObject* o = SceneObject::Create("o");
  Probe* p = o->AddComponent<Probe>(j, "p");
  EXPECT_EQ(j, (Journal{"p:Create", "p:Enable"}));
  world.Step();
  EXPECT_EQ(j.back(), "p:Start");
  EXPECT_EQ(p->ticks, 1);
  p->SetEnabled(false);
  world.Step();
  EXPECT_EQ(p->ticks, 1);
  p->SetEnabled(true);
  world.Step();
  EXPECT_EQ(p->ticks, 2);  // Start does not run again
  World::Destroy(o);
  EXPECT_EQ(j.back(), "p:Enable");  // deferred to the end of the frame
  // Ticks come before destroys within a frame, so the probe ticks once more here and is only then
  // disabled and destroyed.
  world.Step();
  EXPECT_EQ(j, (Journal{"p:Create", "p:Enable", "p:Start", "p:Disable", "p:Enable", "p:Disable",
                        "p:Destroy"}));
}

// Create is held back, not just Enable, while an ancestor is inactive: the step leaves the journal
// empty even though the child's own flag is on.
TEST(SceneTest, ComponentOnInactiveObjectIsCreatedAtFirstActivation) {
  Journal j;  // outlives the world, whose teardown still reports hooks
  HeadlessWorld world;
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child", parent);
  parent->SetActive(false);
  child->AddComponent<Probe>(j, "c");
  world.Step();
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  // No step is needed, as activation runs the held-back hooks inside the SetActive call.
  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"c:Create", "c:Enable"}));
  parent->SetActive(false);
  EXPECT_EQ(j.back(), "c:Disable");
}

TEST(SceneTest, SetActivePropagatesButRespectsChildrensOwnFlags) {
  Journal j;  // outlives the world, whose teardown still reports hooks
  HeadlessWorld world;
  SceneObject* root = SceneObject::Create("root");
  SceneObject* a = SceneObject::Create("a", root);
  SceneObject* b = SceneObject::Create("b", root);
  a->AddComponent<Probe>(j, "a");
  b->AddComponent<Probe>(j, "b");
  // b is off by its own flag before the root changes, and clearing the journal drops the setup
  // hooks, so what follows records only the effect of switching the root.
  b->SetActive(false);
  j.clear();
  root->SetActive(false);
  EXPECT_EQ(j, (Journal{"a:Disable"}));
  root->SetActive(true);
  EXPECT_EQ(j, (Journal{"a:Disable", "a:Enable"}));
  EXPECT_FALSE(b->activeInHierarchy());
}

TEST(SceneTest, TicksFollowCreationOrderAndNewComponentsWaitAFrame) {
  std::vector<int> order;
  HeadlessWorld world;
  struct Ticker : Component {
    Ticker(std::vector<int>& o, int n) : order(o), id(n) {}
    std::vector<int>& order;
    int id;
    void OnTick() override {
      order.push_back(id);
      // The size check limits this to the very first tick: in the second frame the component with
      // id 1 sees a size of 3 and adds nothing.
      if (id == 1 && order.size() == 1) sceneObject().AddComponent<Ticker>(order, 3);
    }
  };
  SceneObject* o = SceneObject::Create("o");
  o->AddComponent<Ticker>(order, 1);
  SceneObject::Create("p")->AddComponent<Ticker>(order, 2);
  world.Step();
  // Component 3 was added while 1 ticked, beyond the count the tick loop took at its start, so it
  // is absent here. In the next frame it is started first and then ticks last, having been
  // registered last.
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  world.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 3}));
}

// A component whose class never ticks stays out of the tick loop whatever happens to it (on,
// off, its neighbours destroyed and the list compacted), and the ones round it tick as before.
TEST(SceneTest, AComponentThatNeverTicksIsPassedByAndItsNeighboursTick) {
  HeadlessWorld world;
  struct Counts : Component {
    explicit Counts(bool ticking) {
      if (!ticking) NeverTicks();
    }
    int ticks = 0;
    void OnTick() override { ++ticks; }
  };
  std::vector<Counts*> counts;
  std::vector<SceneObject*> objects;
  // Even indexes tick and odd ones opt out in their constructor, so the two kinds alternate in the
  // world's list.
  for (int i = 0; i < 6; ++i) {
    objects.push_back(SceneObject::Create("o"));
    counts.push_back(objects.back()->AddComponent<Counts>(i % 2 == 0));
  }
  world.Step();
  objects[1]->SetActive(false);
  objects[1]->SetActive(true);
  // Object 4 still ticks in the second step and goes at its end. The list then closes up and
  // component 5 moves down one slot, which must not disturb anyone's ticking.
  Destroy(objects[4]);
  world.Step();
  objects[3]->SetActive(false);
  objects[3]->SetActive(true);
  world.Step();
  const int expected[] = {3, 0, 3, 0, 1, 0};
  // Index 4 is skipped because its component was freed with object 4, so the pointer must not be
  // followed. The other even ones ticked in all three steps, the odd ones in none.
  for (std::size_t i = 0; i < counts.size(); ++i)
    if (i != 4) {
      EXPECT_EQ(counts[i]->ticks, expected[i]) << i;
    }
}

TEST(SceneTest, RefAnswersGoneOnlyAfterTheEndOfFrameDestroy) {
  Journal j;  // outlives the world, whose teardown still reports hooks
  HeadlessWorld world;
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child", parent);
  Ref<SceneObject> parentRef = parent;
  Ref<Probe> probe = child->AddComponent<Probe>(j, "c");
  // Both references hold until the step ends, and the child's probe then goes with the parent
  // although only the parent was named.
  World::Destroy(parent);
  World::Destroy(parent);  // twice is harmless
  EXPECT_TRUE(parentRef);
  EXPECT_TRUE(probe);
  world.Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(probe);
  EXPECT_EQ(parentRef.Get(), nullptr);
  EXPECT_TRUE(world.roots().empty());
  // A new object may reuse the slot; the old reference still answers gone.
  SceneObject::Create("reuse");
  EXPECT_FALSE(parentRef);
}

// A template's components wake once the whole template is built: each one's first hook finds
// the siblings and children added after it, and under a switched-off parent none wakes yet.
TEST(SceneTest, TemplatesAreSwitchedOnOnlyOnceComplete) {
  struct Later : Component {};
  struct SeesTheRest : Component {
    bool sawSibling = false;
    bool sawChild = false;
    // This component is added first, so if it woke on being added it would find neither Later nor
    // the child.
    void OnCreate() override {
      sawSibling = sceneObject().GetComponent<Later>() != nullptr;
      sawChild = sceneObject().FindChild("child") != nullptr;
    }
  };
  HeadlessWorld world;
  Resources::RegisterTemplate("Probe", [](SceneObject* parent) {
    SceneObject* top = SceneObject::Create("Probe", parent);
    top->AddComponent<SeesTheRest>();
    top->AddComponent<Later>();
    SceneObject::Create("child", top);
    return top;
  });
  struct Case {
    const char* name;
    bool parentActive;
  };
  for (const Case c :
       {Case{"under an active parent", true}, Case{"under an inactive one", false}}) {
    SCOPED_TRACE(c.name);
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetActive(c.parentActive);
    // The template is built under the world's inactive staging object and then moved to parent;
    // that move is what wakes the components when the parent is active.
    SceneObject* top = Resources::Instantiate("Probe", parent);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->parent(), parent);
    const auto* probe = top->GetComponent<SeesTheRest>();
    EXPECT_EQ(probe->isActiveAndEnabled(), c.parentActive);
    // Changes nothing in the first case and wakes the template in the second, so both can check
    // the same flags.
    parent->SetActive(true);
    EXPECT_TRUE(probe->sawSibling);
    EXPECT_TRUE(probe->sawChild);
  }
}

#ifndef NDEBUG
// Following a gone Ref would be a null pointer in a release build; a debug build stops with a
// message that says what happened.
TEST(SceneDeathTest, GoingThroughAGoneRefStopsADebugBuildWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statement runs in a child process, so its world never exists in this one. The wildcard in
  // the pattern leaves room for what the message says about the object.
  EXPECT_DEATH(
      {
        HeadlessWorld world;
        Ref<SceneObject> gone = SceneObject::Create("gone");
        World::Destroy(gone.Get());
        world.Step();
        (void)gone->name();
      },
      "A Ref was dereferenced after its object .* was destroyed");
  EXPECT_DEATH((void)Ref<SceneObject>()->name(), "A Ref that names no object was dereferenced");
}
#endif

// Hooks that change the scene while their own object is being destroyed. Whatever they add
// under the dying object never comes to life and goes with it; nothing is left pointing at a
// freed object (the sanitizer build sees any use after free).
struct Ticks : Component {
  Ticks(int& ticks, int& creations) : count(ticks), created(creations) {}
  void OnCreate() override { ++created; }
  void OnTick() override { ++count; }
  int& count;
  int& created;
};

// One row of the table below: what to do to a dying object, and from which of its two closing
// hooks. A plain function pointer is enough because the lambdas capture nothing.
struct SceneChange {
  const char* name;
  // What the hook of a component on the dying object `dying` does; it may record an object
  // it made in `made`.
  void (*act)(SceneObject& dying, int& ticks, int& created, Ref<Object>& made);
  bool inOnDestroy;  // otherwise in OnDisable
};

void AddTicker(SceneObject& o, int& ticks, int& created, Ref<Object>& made) {
  made = o.AddComponent<Ticks>(ticks, created);
}

// The rows hit different stages of World::DestroyNow. A component added in OnDisable is caught by
// the first loop, which reads the size afresh; one added in OnDestroy is caught by the last loop;
// late children are caught by the second pass over the children.
const SceneChange kSceneChanges[] = {
    {"component added to its own dying object from OnDisable",
     [](SceneObject& o, int& t, int& c, Ref<Object>& m) { AddTicker(o, t, c, m); }, false},
    {"component added to its own dying object from OnDestroy",
     [](SceneObject& o, int& t, int& c, Ref<Object>& m) { AddTicker(o, t, c, m); }, true},
    {"child created under the dying parent in OnDestroy",
     [](SceneObject& o, int& t, int& c, Ref<Object>& m) {
       SceneObject* child = SceneObject::Create("late child", &o);
       m = child;
       // made already names the child, so the reference to the ticker goes into a throwaway.
       Ref<Object> ignored;
       AddTicker(*child, t, c, ignored);
     },
     true},
    {"child created under the dying parent in OnDisable",
     [](SceneObject& o, int& t, int& c, Ref<Object>& m) {
       SceneObject* child = SceneObject::Create("late child", &o);
       m = child;
       Ref<Object> ignored;
       AddTicker(*child, t, c, ignored);
     },
     false},
    {"grandchild created under a dying child in the parent's OnDestroy",
     [](SceneObject& o, int& t, int& c, Ref<Object>& m) {
       SceneObject* child = SceneObject::Create("late child", &o);
       SceneObject* grandchild = SceneObject::Create("late grandchild", child);
       m = grandchild;
       Ref<Object> ignored;
       AddTicker(*grandchild, t, c, ignored);
     },
     true},
};

// Runs the table row from the hook it names and does nothing in the other. The pointers are filled
// in after AddComponent, which is in time because only OnDisable and OnDestroy read them.
struct ChangesTheSceneWhileDying : Component {
  const SceneChange* change = nullptr;
  int* ticks = nullptr;
  int* created = nullptr;
  Ref<Object>* made = nullptr;
  void OnDisable() override {
    if (!change->inOnDestroy) change->act(sceneObject(), *ticks, *created, *made);
  }
  void OnDestroy() override {
    if (change->inOnDestroy) change->act(sceneObject(), *ticks, *created, *made);
  }
};

TEST(SceneTest, ChangesUnderAnObjectBeingDestroyedGoWithIt) {
  for (const SceneChange& change : kSceneChanges) {
    SCOPED_TRACE(change.name);
    int ticks = 0;
    int created = 0;
    Ref<Object> made;
    LogCapture log;
    HeadlessWorld world;
    SceneObject* root = SceneObject::Create("dying root");
    SceneObject* dying = SceneObject::Create("dying", root);
    SceneObject::Create("sibling child", dying);
    auto* hook = dying->AddComponent<ChangesTheSceneWhileDying>();
    hook->change = &change;
    hook->ticks = &ticks;
    hook->created = &created;
    hook->made = &made;
    world.Step();
    const std::size_t componentsBefore = world.componentCount();

    World::Destroy(root);
    // The first step destroys; the two after it would give a ticker that survived the chance to
    // start and tick.
    world.Steps(3);
    EXPECT_TRUE(world.roots().empty());
    EXPECT_FALSE(made) << "what the hook made outlived the object it was made under";
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(created, 0) << "what was made under a dying object came to life";
    // The hook component itself is gone, so a leaked ticker would bring the count back level and
    // fail this strict comparison.
    EXPECT_LT(world.componentCount(), componentsBefore);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is being destroyed")) << "nothing said";
  }
}

TEST(SceneTest, ReparentingIntoOrOutOfAnObjectBeingDestroyedIsRefused) {
  struct Case {
    const char* name;
    void (*act)(SceneObject& dying, SceneObject& survivor);
  };
  const Case cases[] = {
      {"a live object moved under the dying one",
       [](SceneObject& dying, SceneObject& survivor) { survivor.SetParent(&dying); }},
      {"a live object moved under a dying child",
       [](SceneObject& dying, SceneObject& survivor) {
         // The children are gone by OnDestroy; reach one from OnDisable instead.
         survivor.SetParent(dying.children().empty() ? &dying : dying.children().front());
       }},
      {"the dying object moved to the root",
       [](SceneObject& dying, SceneObject&) { dying.SetParent(nullptr); }},
  };
  // Tries the row's move from OnDisable, when the object is already marked as being destroyed.
  // Both pointers must be set before the object goes.
  struct Hook : Component {
    void (*act)(SceneObject&, SceneObject&) = nullptr;
    SceneObject* survivor = nullptr;
    void OnDisable() override { act(sceneObject(), *survivor); }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int ticks = 0;
    int created = 0;
    LogCapture log;
    HeadlessWorld world;
    SceneObject* holder = SceneObject::Create("holder");
    SceneObject* dying = SceneObject::Create("dying", holder);
    SceneObject::Create("dying child", dying);
    SceneObject* survivor = SceneObject::Create("survivor", holder);
    survivor->AddComponent<Ticks>(ticks, created);
    auto* hook = dying->AddComponent<Hook>();
    hook->act = c.act;
    hook->survivor = survivor;
    world.Step();
    World::Destroy(dying);
    world.Step();
    // The survivor ticked in both steps so far, the destroying one included, so before is 2 and
    // two more steps must give 4.
    const int before = ticks;
    world.Steps(2);
    EXPECT_EQ(ticks, before + 2) << "the survivor stopped ticking";
    EXPECT_EQ(survivor->parent(), holder);
    EXPECT_EQ(holder->children().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is being destroyed"));
  }
}

TEST(SceneTest, DestroyingOneComponentLeavesTheObject) {
  Journal j;  // outlives the world, whose teardown still reports hooks
  HeadlessWorld world;
  SceneObject* o = SceneObject::Create("o");
  Probe* a = o->AddComponent<Probe>(j, "a");
  o->AddComponent<Probe>(j, "b");
  World::Destroy(a);
  world.Step();
  EXPECT_EQ(o->components().size(), 1u);
  // GetComponent now finds b, which ticked in the one step; a has been freed.
  EXPECT_EQ(o->GetComponent<Probe>()->ticks, 1);
}

TEST(SceneTest, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
  HeadlessWorld world;
  SceneObject* pivot = SceneObject::Create("pivot");
  pivot->transform().SetLocalPosition({10, 0, 0});
  pivot->transform().SetLocalEulerAngles({0, 90, 0});
  pivot->transform().SetLocalScale(glm::vec3(2));
  SceneObject* item = SceneObject::Create("item");
  item->transform().SetLocalPosition({1, 2, 3});

  // Keeping the world placement makes the local values absorb the pivot: under its scale of 2 the
  // item's local scale must become 0.5 for the world scale to stay 1.
  item->SetParent(pivot, true);
  const glm::vec3 p = item->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  EXPECT_NEAR(item->transform().lossyScale().x, 1, 1e-4);

  // Leaving with the world placement kept puts the local values back to position (1, 2, 3) and
  // scale 1, ready for the second case.
  item->SetParent(nullptr, true);
  item->SetParent(pivot, false);
  EXPECT_NEAR(item->transform().localPosition().z, 3, 1e-4);
  // In numbers, (1, 2, 3) scales to (2, 4, 6), the turn takes z to x and x to -z giving (6, 4,
  // -2), and the shift gives (16, 4, -2).
  const glm::vec3 moved = item->transform().position();
  // Under the pivot: scaled by 2, turned 90 degrees about y, shifted by 10 on x.
  EXPECT_NEAR(moved.x, 10 + 2 * 3, 1e-4);
  EXPECT_NEAR(moved.y, 4, 1e-4);
  EXPECT_NEAR(moved.z, -2, 1e-4);
}

TEST(SceneTest, EulerAnglesRoundTrip) {
  HeadlessWorld world;
  SceneObject* o = SceneObject::Create("o");
  const glm::vec3 cases[] = {{320, 38.3f, 269.95f}, {0, 0, 0}, {10, 350, 5}, {45, 0, 90}};
  for (const glm::vec3& e : cases) {
    o->transform().SetLocalEulerAngles(e);
    // Rotations are compared, not angles, since several sets of angles can describe one rotation.
    // A quaternion and its negative are the same rotation too, hence the absolute value: 1 means
    // equal.
    const glm::quat back = Transform::FromEuler(o->transform().localEulerAngles());
    EXPECT_NEAR(std::abs(glm::dot(back, o->transform().localRotation())), 1.0f, 1e-5)
        << e.x << "," << e.y << "," << e.z;
  }
}

TEST(SceneTest, FindLooksThroughTheWholeScene) {
  HeadlessWorld world;
  SceneObject* ui = SceneObject::Create("UI");
  SceneObject* menu = SceneObject::Create("Menu", ui);
  SceneObject* button = SceneObject::Create("PlayButton", menu);
  EXPECT_EQ(world.Find("PlayButton"), button);
  // FindChild looks at direct children only, and PlayButton is a grandchild of UI.
  EXPECT_EQ(ui->FindChild("PlayButton"), nullptr);
  EXPECT_EQ(menu->FindChild("PlayButton"), button);
  EXPECT_EQ(world.Find("Nothing"), nullptr);
}

}  // namespace
}  // namespace engine
