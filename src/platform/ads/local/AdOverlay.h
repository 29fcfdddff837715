#pragma once
// The full-screen advert of the local network: a picture, a line, a countdown and a close
// control that appears after a few seconds.

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Button;
class GameObject;
class LocalAdNetwork;
class Text;

/// Lives on the advert screen's root object; destroys it when closed.
class AdOverlay final : public Component {
public:
    /// Object names of the advert screen's parts (for automation).
    static constexpr const char* kRootName = "HouseAdvertScreen";
    static constexpr const char* kCloseButtonName = "HouseAdvertClose";

    std::string placementId;
    double lengthSeconds = 15;
    double closeAfterSeconds = 5;
    std::weak_ptr<LocalAdNetwork> network;
    Ref<Text> countdown;
    Ref<GameObject> closeButton;

    /// Seconds the advert has been on screen (real time).
    double elapsed() const { return _elapsed; }
    /// Whether it has run to its end.
    bool finished() const { return _elapsed >= lengthSeconds; }
    /// Whether the close control is there.
    bool canClose() const { return _elapsed >= closeAfterSeconds || finished(); }
    /// Closes the advert: watched to the end, or skipped when closed before.
    void Close();

    void Start() override;
    void Update() override;

private:
    void Refresh();

    double _elapsed = 0;
    bool _closed = false;
};
