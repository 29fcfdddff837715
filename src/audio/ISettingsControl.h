#pragma once
// What the settings store needs of a settings control: its object, its value and its default.

class GameObject;

/// A control of the settings window. Its object's name is the stem of its storage key, so two
/// controls on objects of the same name share one stored value.
class ISettingsControl {
public:
    virtual ~ISettingsControl() = default;

    /// The control's scene object.
    virtual GameObject& gameObject() const = 0;
    /// The value the control shows and applies.
    virtual float Value() const = 0;
    /// Shows and applies `value` without reporting a change.
    virtual void SetValue(float value) = 0;
    /// The value of a control that was never stored.
    virtual float DefaultValue() const = 0;
    /// Applies `value` to the sound channel the control drives.
    virtual void SetVolume(float value) = 0;
};
