// platform/engine/scene.h — scenes by name: the builder registry and asynchronous loads.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

class Game;

// A scene builder creates the scene's objects and components (as a scene editor would lay them out).
using SceneBuilderFn = std::function<void(Game&)>;

// Scenes are added by name when the program (or a test) starts: App::addScene, never by static initialisers.
class SceneRegistry {
public:
    static void add(std::string name, SceneBuilderFn build);
    static const SceneBuilderFn* find(std::string_view name);
    static std::vector<std::string> names();
};

// The handle of an asynchronous load. Progress runs from 0 to 0.9 while the scene loads; with
// `allowSceneActivation` false it stops there and `isDone` stays false. Once activation is allowed and the
// load has finished, the new scene replaces the current one at the end of that frame, progress becomes 1
// and `isDone` true.
struct SceneLoad {
    std::string scene;
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    double elapsed = 0;   // real seconds since the load began
    bool failed = false;  // unknown scene: never completes
};

}  // namespace gb
