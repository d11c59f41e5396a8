// Scene pieces for tests that need the level panels: the LevelSystem object on an overlay
// canvas with its four children (return panel and button, next-level panel and button, level
// panel with body and label, tap-to-start). Both buttons sit at the screen centre.
#pragma once
#include <string>

namespace level_panels {

// Screen centre of the default 1080 x 1920 screen, where both buttons are.
inline constexpr float kButtonX = 540.0f;
inline constexpr float kButtonY = 960.0f;

// The panels object as one JSON object; extra is appended to the LevelSystem entry.
inline std::string object(const std::string& extra = "") {
    return R"({"name":"Panels","id":"panels","components":[{"class":"Canvas"},{"class":"LevelSystem")" +
        (extra.empty() ? "" : "," + extra) + R"(}],
      "children":[
        {"name":"Return","active":false,"components":[{"class":"RectTransform"}],"children":[
          {"name":"ReturnButton","components":[{"class":"RectTransform","size":[300,120]},
            {"class":"Button","onClick":[{"target":"panels","component":"LevelSystem","operation":"ReturnBtnClick"}]}]}]},
        {"name":"NextLevel","active":false,"components":[{"class":"RectTransform"}],"children":[
          {"name":"NextButton","components":[{"class":"RectTransform","size":[300,120]},
            {"class":"Button","onClick":[{"target":"panels","component":"LevelSystem","operation":"NextBtnClick"}]}]}]},
        {"name":"LevelPanel","active":false,"components":[{"class":"RectTransform"}],"children":[
          {"name":"Body","components":[{"class":"RectTransform"}],"children":[
            {"name":"Frame","components":[{"class":"RectTransform"}],"children":[
              {"name":"Label","components":[{"class":"RectTransform"},{"class":"Text"}]}]}]}]},
        {"name":"TapToStart","active":false,"components":[{"class":"RectTransform"}]}]})";
}

// A scene holding the panels and whatever further objects are given (comma-separated JSON).
inline std::string scene(const std::string& extra = "", const std::string& moreObjects = "") {
    return R"({"objects":[)" + object(extra) + (moreObjects.empty() ? "" : "," + moreObjects) + "]}";
}

} // namespace level_panels
