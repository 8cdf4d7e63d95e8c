#pragma once
// The world map screen: the six areas along a path over the sea, the location marker, the title and
// the close control; and the area progress bar the win and lose popups carry.
#include <string>

#include "engine/core/Math.h"
#include "rewards/ProcessWorldMap.h"

namespace engine {
class Scene;
class SceneObject;
class Button;
} // namespace engine

namespace WorldMapScreen {

// The areas the level files give (0: levels 1-10 ... 5: 51-60).
constexpr int kAreas = 6;

// The scene's WorldMap with its panel, hidden until a flow opens it.
void Build(engine::Scene& scene);

// A progress bar at `pos` in `parent`, registered as the map's bar of its kind. Its button (the map
// control `buttonName`, round, `buttonPos` in `parent`) runs `onButton`.
ProcessWorldMap* BuildBar(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                          engine::Vec2 pos, ProcessWorldMap::UI ui, const std::string& buttonName,
                          engine::Vec2 buttonPos, std::function<void()> onButton);

// The bar pictures of area k and a destination's three looks.
std::string AreaPicture(int area);
std::string AreaLockedPicture(int area);
std::string AreaWarPicture(int area);
std::string AreaOccupiedPicture(int area);

} // namespace WorldMapScreen
