#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_world.h"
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
  world.Step();
  EXPECT_EQ(j, (Journal{"p:Create", "p:Enable", "p:Start", "p:Disable", "p:Enable", "p:Disable",
                        "p:Destroy"}));
}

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
      if (id == 1 && order.size() == 1) sceneObject().AddComponent<Ticker>(order, 3);
    }
  };
  SceneObject* o = SceneObject::Create("o");
  o->AddComponent<Ticker>(order, 1);
  SceneObject::Create("p")->AddComponent<Ticker>(order, 2);
  world.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  world.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 3}));
}

TEST(SceneTest, RefAnswersGoneOnlyAfterTheEndOfFrameDestroy) {
  Journal j;  // outlives the world, whose teardown still reports hooks
  HeadlessWorld world;
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* child = SceneObject::Create("child", parent);
  Ref<SceneObject> parentRef = parent;
  Ref<Probe> probe = child->AddComponent<Probe>(j, "c");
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

TEST(SceneTest, DestroyingOneComponentLeavesTheObject) {
  Journal j;  // outlives the world, whose teardown still reports hooks
  HeadlessWorld world;
  SceneObject* o = SceneObject::Create("o");
  Probe* a = o->AddComponent<Probe>(j, "a");
  o->AddComponent<Probe>(j, "b");
  World::Destroy(a);
  world.Step();
  EXPECT_EQ(o->components().size(), 1u);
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

  item->SetParent(pivot, true);
  const glm::vec3 p = item->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  EXPECT_NEAR(item->transform().lossyScale().x, 1, 1e-4);

  item->SetParent(nullptr, true);
  item->SetParent(pivot, false);
  EXPECT_NEAR(item->transform().localPosition().z, 3, 1e-4);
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
  EXPECT_EQ(ui->FindChild("PlayButton"), nullptr);
  EXPECT_EQ(menu->FindChild("PlayButton"), button);
  EXPECT_EQ(world.Find("Nothing"), nullptr);
}

}  // namespace
}  // namespace engine
