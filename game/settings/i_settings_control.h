#pragma once
// A player setting that drives one volume of the audio mixer and is kept in the preference
// store under its scene object's name followed by "_value".

namespace engine {
class SceneObject;
}

class ISettingsControl {
 public:
  virtual engine::SceneObject& controlObject() const = 0;
  virtual float DefaultValue() const = 0;
  virtual float Value() const = 0;
  // Sets the value and applies it to the mixer.
  virtual void SetValue(float value) = 0;
  virtual void SetVolume(float value) = 0;

 protected:
  virtual ~ISettingsControl() = default;
};
