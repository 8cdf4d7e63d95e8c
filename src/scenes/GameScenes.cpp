#include "scenes/GameScenes.h"

#include "battle/UnitManager.h"
#include "battle/UnitTemplates.h"
#include "core/DataEvent.h"
#include "core/EventManager.h"
#include "core/GameEvent.h"
#include "core/UIEvent.h"
#include "core/UnitEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/platform/Log.h"
#include "engine/testing/Harness.h"
#include "fx/SoundManager.h"
#include "fx/VFXTemplates.h"
#include "game/ConfigAssets.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "levels/ArenaBuilder.h"
#include "levels/ArenaConfig.h"
#include "levels/LevelSet.h"
#include "levels/PoolManager.h"
#include "levels/Wave.h"
#include "scenes/Environments.h"
#include "scenes/LoadingScene.h"
#include "scenes/screens/BattleButtons.h"
#include "scenes/screens/BattleScreens.h"
#include "scenes/screens/DiceTable.h"
#include "scenes/screens/Hud.h"
#include "scenes/screens/InventoryScreen.h"
#include "scenes/screens/LootBoxScreens.h"
#include "scenes/screens/MainScreen.h"
#include "scenes/screens/RatingScreen.h"
#include "scenes/screens/SettingsPopup.h"
#include "scenes/screens/ShopPopup.h"
#include "scenes/screens/SpecialRewardScreen.h"
#include "scenes/screens/SpinWheelScreens.h"
#include "scenes/screens/TalentScreen.h"
#include "scenes/screens/TutorialScreens.h"
#include "scenes/screens/UpgradeScreen.h"
#include "scenes/screens/WorldMapScreen.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/NotificationManager.h"
#include "services/SocialManager.h"
#include "weapons/WeaponTemplates.h"

namespace GameScenes {

const std::vector<std::string>& ExecutionOrder() {
    // DataManager must load the save before any other manager reads it; PoolManager is last
    // because its creation hook loads the first level and touches most of the others.
    static const std::vector<std::string> order = {
        "DataManager",   "ConfigManager",   "EventManager",     "GameEvent",           "UIEvent",
        "UnitEvent",     "DataEvent",       "SoundManager",     "NotificationManager", "MessNotice",
        "BackKey",       "MaterialManager", "SpriteManager",    "GOManager",           "TalentTree",
        "WorldMap",      "MapEnviManager",  "CameraController", "UnitManager",         "Dices",
        "WeaponManager", "DragDropWeapon",  "UIManager",        "UpgradeManager",      "Treasure",
        "VFXManager",    "GameManager",     "AnalyticsManager", "SocialManager",       "AdsManager",
        "PoolManager",
    };
    return order;
}

namespace {
template <class T> T* Manager(engine::Scene& scene, const char* name) {
    return scene.CreateObject(name)->AddComponent<T>();
}

// The arena with its navigation mesh, and the pools with the unit templates; PoolManager's creation
// hook (last in the order) then loads the current level onto it.
void BuildBattleField(engine::Scene& scene) {
    const ArenaConfig& arena = ArenaConfig::Get();
    auto outside = ArenaBuilder::Build(scene, arena);
    std::string navError;
    std::shared_ptr<engine::NavMesh> mesh = ArenaBuilder::BuildNavMesh(arena, &navError);
    if (!mesh) engine::Log::Error("the arena has no navigation mesh: " + navError);
    auto& nav = scene.GetEngine().System<engine::NavigationSystem>();
    // Units steer round each other with the cheapest avoidance: the crowd is most of a battle
    // frame, and a small arena needs no long look-ahead.
    engine::NavCrowdSettings crowd = nav.CrowdSettings();
    crowd.avoidance = engine::NavAvoidance::Low;
    crowd.collisionQueryRadii = 8.0f;
    // A level fields at most 30 heroes and a wave of enemies; a smaller crowd is cheaper to update.
    constexpr int kCrowdAgents = 128;
    static_assert(static_cast<int>(UnitGeneralInfor::kMaxUnitPos) + Wave::kMaxEnemies <= kCrowdAgents,
                  "the hero stands and a full wave must fit the crowd");
    crowd.maxAgents = kCrowdAgents;
    nav.SetCrowdSettings(crowd);
    nav.SetNavMesh(std::move(mesh));

    UnitTemplates::EnsureRegistered();
    auto* pool = Manager<PoolManager>(scene, "PoolManager");
    pool->m_PosOutsides = std::move(outside);
    pool->unitType = UnitTemplates::PlayerTemplates();
    pool->e_UnitType = UnitTemplates::EnemyTemplates();
    pool->g_light = engine::Templates::Load(UnitTemplates::kLightPath);
    WeaponTemplates::EnsureRegistered();
    pool->weaponTemplates = WeaponTemplates::Weapons();
    pool->lazyWeaponPool = true;
    pool->m_BulletTypes = WeaponTemplates::Bullets();
    pool->m_VFXTypes = VFXTemplates::AbilityEffects();
}
} // namespace

void BuildGameScene(engine::Scene& scene) {
    scene.GetEngine().SetExecutionOrder(ExecutionOrder());
    Manager<DataManager>(scene, "DataManager");
    Manager<ConfigManager>(scene, "ConfigManager");
    Manager<EventManager>(scene, "EventManager");
    Manager<GameEvent>(scene, "GameEvent");
    Manager<UIEvent>(scene, "UIEvent");
    Manager<UnitEvent>(scene, "UnitEvent");
    Manager<DataEvent>(scene, "DataEvent");
    Manager<SoundManager>(scene, "SoundManager");
    Manager<NotificationManager>(scene, "NotificationManager");
    // Both outlive a scene load: a reloaded scene keeps the ones it has.
    if (!AnalyticsManager::Instance()) Manager<AnalyticsManager>(scene, "AnalyticsManager");
    if (!scene.Find<SocialManager>()) Manager<SocialManager>(scene, "SocialManager");

    auto* game = Manager<GameManager>(scene, "GameManager");
    // Winning stops advancing the saved level beyond maxLevel: set it to the levels that ship.
    auto levels = LevelSet::Load();
    if (levels) {
        game->maxLevel = levels.value().maxLevel;
    } else {
        engine::Log::Warning(levels.error());
        game->maxLevel = LevelSet::BuiltIn().maxLevel;
    }

    Manager<UnitManager>(scene, "UnitManager");
    // The camera first: the battle controls aim through it.
    Environments::Build(scene);
    InventoryScreen::Build(scene);
    MainScreen::Build(scene);
    Hud::Build(scene);
    ShopPopup::Build(scene);
    SettingsPopup::Build(scene);
    UpgradeScreen::Build(scene);
    BattleButtons::Build(scene);
    DiceTable::Build(scene);
    // Before the result popups, which carry its progress bars.
    WorldMapScreen::Build(scene);
    BattleScreens::Build(scene);
    LootBoxScreens::Build(scene);
    SpinWheelScreens::Build(scene);
    SpecialRewardScreen::Build(scene);
    TalentScreen::Build(scene);
    RatingScreen::Build(scene);
    // Last: its panels copy the controls of the screens above.
    TutorialScreens::Build(scene);
    // After the HUD and the battle buttons: the coins fly to the gold counter, the swirl sits by the mana.
    VFXTemplates::Build(scene);
    // Before the pools: loading the first level offers an interstitial.
    Manager<AdsManager>(scene, "AdsManager");
    BuildBattleField(scene);
}

void Register() {
    engine::Engine::RegisterScene(kLoadingScene, "Loading", LoadingScene::Build);
    engine::Engine::RegisterScene(kGameScene, "Game", BuildGameScene);
}

void WaitUntilPlayable(engine::Harness& h) {
    h.RunUntil([&] { return h.GetEngine().ActiveSceneIndex() == kGameScene; }, 30.0);
}

} // namespace GameScenes
