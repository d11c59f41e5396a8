// Heart pickups, on the object that carries the character's trigger: a heart touched leaves
// the track, the counter goes up, and an icon copied from a template appears over the heart,
// shrinks and flies to the counter, losing its image when it lands. Not a singleton.
#pragma once
#include "platform/Camera.hpp"
#include "platform/Canvas.hpp"
#include "platform/Component.hpp"
#include "platform/Easing.hpp"
#include "platform/Image.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Text.hpp"

class ObstacleController : public eng::Component {
    ENG_COMPONENT(ObstacleController)
public:
    static constexpr std::string_view kLoadChecks =
        "`targetPos`, `canvas`, `cam`, `imageCreate` and `_counterLabel` are set; every object tagged \"heart\" has a "
        "child 0 (hidden on pickup) and a `BoxCollider`.";
    eng::Ref<eng::RectTransform> targetPos; // where icons fly: the counter
    eng::Ref<eng::Canvas> canvas;           // parent of the icons
    eng::Ref<eng::Camera> cam;              // maps a heart's world position to the screen
    eng::Ref<eng::Image> imageCreate;       // template copied for every icon
    eng::Ease _ease = eng::Ease::Unset;
    int heartCount = 0;
    eng::Ref<eng::Text> _counterLabel;

    void fields(eng::FieldVisitor& f) override;
    void triggerEnter(eng::Collider& other) override;
    void checkScene(eng::SceneCheck& check) const override;

private:
    void flyIcon(const eng::GameObject& heart);
};
