#pragma once
// Match It's timer bar: a filled picture that shows the time left for the target, and the label
// among its children that counts the passes left.

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MatchItTimerFillBar : public engine::Component {
 public:
  static constexpr const char* kPassesSuffix = " Passes remaining";

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnFillUpdated(float fill);
  void OnPassesUpdated(int passes);

  engine::Ref<engine::Image> image_;
  engine::Ref<engine::Text> label_;
  std::string passesText_;
  engine::Subscription fillUpdated_;
  engine::Subscription passesUpdated_;
};
