#pragma once
// The floating combo texts: a pool of ten made at start-up from the template
// "ComboTextTemplate", one shown for every combo of a points game, with the combo sound. The
// pool only grows, when every text is still showing.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/instance_slot.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class SceneObject;
}
class ComboText;

class ComboTextManager : public engine::Component {
 public:
  static constexpr const char* kTemplateName = "ComboTextTemplate";
  static constexpr const char* kObjectName = "ComboTextManager";
  static constexpr const char* comboTextString = " x Combo!";
  static constexpr int kInitialPoolSize = 10;

  static ComboTextManager*& Instance() { return engine::InstanceOf<ComboTextManager>(); }

  std::string itemTemplate;
  std::vector<engine::Ref<ComboText>> poolItems;
  std::string textBuilder;
  glm::vec3 defaultLocalPosition{0.0f, 0.0f, 1.0f};

  // Start-up: makes the manager's object under `parent` (the combo layer of the interface) and
  // fills the pool.
  static void Init(engine::SceneObject* parent = nullptr);

  ComboText* GetComboText(int comboCount);
  void ReturnCombText(ComboText& item);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  ComboText* AddItem();

  engine::Subscription comboAchieved_;
};
