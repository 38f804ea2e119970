#pragma once
// Base of every screen. A full screen (GameUI itself) replaces whatever is visible; a window
// (GameUIWindow) is drawn over it. Screens register with UIManager when created and start
// hidden; the manager shows and hides them, never another screen.
//
// The screen's object needs its Canvas before this component is added: the creation step takes
// the canvas that is there and adds the interaction group the manager toggles.

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class SceneObject;
}  // namespace engine

class GameUI : public engine::Component {
 public:
  // Objects outside the screen's own object that come and go with it.
  std::vector<engine::Ref<engine::SceneObject>> attachedSceneObjects;
  // Hiding always hides the attached objects; showing shows them only while this is set.
  bool autoShowAttachedObjects = true;
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::Canvas* canvas = nullptr;
  // What Return, keypad Enter and Space press on this screen while no button has the focus
  // (ScreenKeys); nothing when unset.
  engine::Ref<engine::Button> defaultButton;

  // True for a full screen: showing it hides every other screen.
  virtual bool hideOtherUIs() const { return true; }
  // Whether showing this as a window freezes the input of the screens below it.
  virtual bool disableOtherUIs() const { return true; }

  // The show hook. `callback` is what makes the screen visible: an override must call it, or
  // the screen stays hidden.
  virtual void DoShowActions(std::function<void()> callback);

  // The back key's answer (Escape, a phone's back, through ScreenKeys): each screen gives the
  // one its own controls give for leaving it (its close, its "no", its continue). The base
  // answers nothing.
  virtual void Back() {}

  void ShowThisUI(int sortOrder);
  // A window plays its exit first and is gone at its end; it takes no pointer on its way out.
  void HideThisUI();
  // Shown, and not on its way out.
  bool IsShown() const;

 protected:
  // Subclasses extend it: base step first, then they set their class's Instance.
  void OnCreate() override;

 private:
  void HideAtOnce();
};
