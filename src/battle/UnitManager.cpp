/*
 * Keeps the lists of heroes, enemies and field weapons and decides from them how a battle goes on.
 * CheckEndGame is the centre: with no enemy alive it goes to WinLevel or NextWave, and with no
 * hero left to LoseLevel. These drive the saved data, screen, music, pools and level loading, and
 * spawnLose carries over from one loss to the next to choose between a plain defeat and an offer
 * to continue, which RefuseContinueLevelWithSuppoter turns down. The lists hold bare pointers:
 * clearing them deactivates units and weapons but deletes none.
 */
#include "battle/UnitManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "battle/FieldHandWeapon.h"
#include "battle/Unit.h"
#include "battle/UnitBehavior.h"
#include "core/EventEnums.h"
#include "core/EventManager.h"
#include "core/Saturating.h"
#include "core/UIEvent.h"
#include "core/UnitEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Log.h"
#include "fx/SoundManager.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "inventory/WeaponManager.h"
#include "levels/MapJson.h"
#include "levels/PoolManager.h"
#include "services/AnalyticsManager.h"
#include "ui/Tutorial.h"
#include "ui/UIManager.h"
#include "weapons/RangeWeapon.h"

namespace {

// Below this level a loss takes the plain ending whatever spawnLose says.
constexpr int kFirstLevelWithContinueOffer = 4;

bool Alive(const UnitBehavior* u) {
    return u->Health() > 0;
}
// Stricter than Alive: a unit with health that is not on stage keeps the battle going but is no
// target for GetNearest.
bool Fighting(const UnitBehavior* u) {
    return Alive(u) && u->onStage;
}

int CurrentLevel() {
    return DataManager::Instance()->GetCurrentLevel();
}

// The scene's screen; a bare battle field has none, and then nothing is shown.
UIManager* Hud() {
    // The cached screen is tried first and the scene is searched only when there is none. The
    // result can be null, so callers test it.
    if (UIManager* ui = UIManager::CachedInstance()) return ui;
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().GetScene().Find<UIManager>();
}

void StartLevelLoad(int popup, bool loseSpawnPopup) {
    PoolManager::Instance()->StartReadJsonAndLoadMap(popup, loseSpawnPopup);
}

} // namespace

void UnitManager::OnEnable() {
    UnitEvent::Instance()->OnBeginFight.Add(this, &UnitManager::OnSetBeginFight);
}

void UnitManager::OnDisable() {
    // CachedInstance can give null, and then there is no hub to unsubscribe from.
    if (UnitEvent* hub = UnitEvent::CachedInstance())
        hub->OnBeginFight.Remove(this, &UnitManager::OnSetBeginFight);
}

// ---------------------------------------------------------------------------------------------
// Counting

int UnitManager::CountPlayersAlive() const {
    // A hero still carried by a cast is a child of it and does not keep the battle going.
    return static_cast<int>(std::count_if(players.begin(), players.end(), [](const UnitBehavior* u) {
        return Alive(u) && u->Owner().Parent() == nullptr;
    }));
}

// Unlike the hero count, this one ignores parents, so an enemy attached to another object still
// counts.
int UnitManager::CountEnemiesAlive() const {
    return static_cast<int>(std::count_if(enemies.begin(), enemies.end(), Alive));
}

int UnitManager::CountFightingPlayers() const {
    return static_cast<int>(std::count_if(players.begin(), players.end(), Fighting));
}

int UnitManager::CountFightingEnemies() const {
    return static_cast<int>(std::count_if(enemies.begin(), enemies.end(), Fighting));
}

float UnitManager::SetEnemiesPercent() const {
    // Three living enemies against one hero give 0.75. The check for zero keeps an empty field
    // from dividing by zero.
    const int e = CountEnemiesAlive();
    const int total = e + CountPlayersAlive();
    if (total == 0) return 0.5f;
    return static_cast<float>(e) / static_cast<float>(total);
}

int UnitManager::GetNearest(const std::vector<UnitBehavior*>& list, const engine::Vec3& pos,
                            const std::vector<int>& exclude) {
    float best = std::numeric_limits<float>::infinity();
    // Index 0 also stands for nobody found, even with an empty list, so a caller has to check the
    // list and the unit before relying on it.
    int result = 0;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (std::find(exclude.begin(), exclude.end(), i) != exclude.end()) continue;
        const UnitBehavior* u = list[static_cast<size_t>(i)];
        const float d = engine::math::Distance(pos, u->transform().Position());
        // The strict comparison makes the earlier unit win a tie. The agent is tested for null
        // before it is asked whether it is enabled.
        if (d < best && Fighting(u) && u->agent && u->agent->Enabled()) {
            best = d;
            result = i;
        }
    }
    return result;
}

int UnitManager::GetNearestEnemy(const engine::Vec3& pos, const std::vector<int>& exclude) const {
    return GetNearest(enemies, pos, exclude);
}

int UnitManager::GetNearestPlayer(const engine::Vec3& pos, const std::vector<int>& exclude) const {
    return GetNearest(players, pos, exclude);
}

// ---------------------------------------------------------------------------------------------
// The battle decision

void UnitManager::CheckEndGame() {
    // The bar is refreshed before the gameStart test, so it follows the unit counts even when no
    // battle is being judged.
    if (UIManager* ui = Hud()) ui->SetVersusBarStatus(SetEnemiesPercent());
    GameManager* gm = GameManager::Instance();
    // WinLevel and the plain defeat clear gameStart, so deaths reported after the decision do not
    // decide the battle a second time.
    if (!gm->gameStart) return;

    // Enemies are tested first: when the last enemy and the last hero are both dead, the wave
    // counts as beaten.
    if (CountEnemiesAlive() < 1) {
        PoolManager::Instance()->ClearAllPools();
        if (Tutorial* tutorial = Tutorial::Instance()) tutorial->End_Tutor(1);
        if (gm->IsLastWave()) {
            WinLevel();
        } else {
            NextWave();
        }
    } else if (CountPlayersAlive() <= 0) {
        LoseLevel();
    }
}

void UnitManager::CancelCastsInTheAir() {
    UIEvent::Instance()->ActivateWeaponBtn(false);
    EventManager::TriggerEvent(ToString(EVENTS_WEAPON::CANCEL_WHEN_SPAWN_NEWWAVE));
}

void UnitManager::WinLevel() {
    GameManager* gm = GameManager::Instance();
    DataManager* data = DataManager::Instance();
    sound::Music(Sound::BGMMainMenu, SoundManager::kMenuFadeIn);
    // Reported before m_CurWave is reset and the level advances, so the entry carries the level
    // and wave that were won.
    if (AnalyticsManager* a = AnalyticsManager::Instance()) a->LevelWon(CurrentLevel(), gm->m_CurWave);
    UIManager* ui = Hud();
    if (ui) UIManager::ExecuteAnim(ui->gamePlayAnim.Get(), "WatchComeOut");
    CancelCastsInTheAir();
    UnitEvent::Instance()->SetUnitAnimWin();

    // Kept in a local because PassLevel below moves the current level on, while the reward and the
    // screen need the level just won.
    const int level = CurrentLevel();
    const int gold = SaturatingAdd(gm->goldWin, ConfigManager::Instance()->levelConfig->GetGoldLevel(level));
    gm->m_CurWave = 1;
    data->ClaimGold(gold);
    if (ui) {
        ui->SetLevelGoldWin(std::to_string(gold));
        ui->m_WinGold = gold;
        ui->m_WonLevel = level;
        if (ui->go_PauseBtn) ui->go_PauseBtn->SetActive(false);
    }
    gm->ResetCoolDown();
    // After a win the next loss is a plain one again; the offer can come only with the loss after
    // that.
    spawnLose = false;

    // On the last level the progress stays where it is, so the same level is current again after
    // the win.
    if (level < gm->maxLevel) {
        data->PassLevel();
        // Asks for the current level again, as PassLevel has just changed it.
        if (WeaponManager* wm = WeaponManager::Instance()) wm->CheckUnSimpleLock(data->GetCurrentLevel());
    }
    StartLevelLoad(1, false);
    gm->gameStart = false;
}

void UnitManager::NextWave() {
    GameManager* gm = GameManager::Instance();
    CancelCastsInTheAir();
    // Empties the enemy list before the spawn, so the indices of the new wave start at 0 with no
    // dead units in front.
    ClearAllEnemiesDieOnstage();

    const int level = CurrentLevel();
    auto map = MapJson::Load(level);
    // The wave number has not been raised yet, so a map that cannot be read leaves m_CurWave as it
    // was.
    if (!map) {
        engine::Log::Error("level " + std::to_string(level) + ": next wave not spawned: " + map.error());
        return;
    }
    gm->m_CurWave += 1;
    if (UIManager* ui = Hud()) ui->IEOpenWaveCaution("WAVE " + std::to_string(gm->m_CurWave));
    // m_CurWave counts from 1 and the spawner is given a number from 0: after wave 1 the caption
    // reads WAVE 2 and the spawner gets 1.
    PoolManager::Instance()->SpawnEnemiesByWave(map.value(), gm->m_CurWave - 1);

    UnitEvent* hub = UnitEvent::Instance();
    // Sent after the spawn call; any earlier, targets would be chosen while the enemy list was
    // still empty.
    hub->ChooseNearestTarget();
    hub->SetPlayersFightForNewWave();
}

void UnitManager::LoseLevel() {
    GameManager* gm = GameManager::Instance();
    sound::Music(Sound::BGMMainMenu, SoundManager::kMenuFadeIn);
    PoolManager::Instance()->ClearAllPools();
    if (AnalyticsManager* a = AnalyticsManager::Instance()) a->LevelLost(CurrentLevel(), gm->m_CurWave);
    UIManager* ui = Hud();
    if (ui) UIManager::ExecuteAnim(ui->gamePlayAnim.Get(), "WatchComeOut");
    gm->ResetCoolDown();
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->End_Tutor(1);

    // The flag flips at each loss. From level 4 on, a first loss with the flag false is plain, the
    // second brings the offer, and the third is plain again.
    if (CurrentLevel() >= kFirstLevelWithContinueOffer && spawnLose) {
        if (ui) {
            // No gold is claimed on this path and gameStart stays true;
            // RefuseContinueLevelWithSuppoter does both steps if the offer is turned down.
            ui->OpenContinueWithSupportersPopup();
        } else {
            // Without the screen the offer cannot be taken: the heroes leave and the game pauses.
            UnitEvent::Instance()->ClearUnitDie();
            gm->PauseGame(true);
        }
    } else {
        CancelCastsInTheAir();
        UnitEvent::Instance()->SetUnitAnimWin();
        // A defeat pays only the gold in goldWin, without the level reward that WinLevel adds.
        DataManager::Instance()->ClaimGold(gm->goldWin);
        if (ui) {
            ui->SetLevelGoldLose(std::to_string(gm->goldWin));
            if (ui->go_PauseBtn) ui->go_PauseBtn->SetActive(false);
        }
        StartLevelLoad(2, false);
        gm->gameStart = false;
    }
    // Runs after both endings and on the early levels too, so it has to stay outside the branches.
    spawnLose = !spawnLose;
}

// Finishes the defeat that LoseLevel left open for the offer: it lifts the pause, pays the gold,
// loads the level and swaps the offer for the lose popup.
void UnitManager::RefuseContinueLevelWithSuppoter() {
    GameManager* gm = GameManager::Instance();
    gm->PauseGame(false);
    UIEvent::Instance()->ActivateWeaponBtn(false);
    UnitEvent::Instance()->SetUnitAnimWin();
    DataManager::Instance()->ClaimGold(gm->goldWin);
    UIManager* ui = Hud();
    if (ui) ui->SetLevelGoldLose(std::to_string(gm->goldWin));
    StartLevelLoad(2, true);
    gm->gameStart = false;
    if (ui) {
        if (ui->losePopup) ui->losePopup->SetActive(true);
        if (ui->GameUI) ui->GameUI->SetActive(false);
        if (ui->pop_SpawnAfterLose) ui->pop_SpawnAfterLose->SetActive(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Field weapons

void UnitManager::AddHandWeaponToList(RangeWeapon* weapon) {
    atvHandWeapon.push_back(weapon);
}
void UnitManager::AddBombWeaponToList(RangeWeapon* weapon) {
    atvBombWeapon.push_back(weapon);
}

// Only takes the weapon off the list and leaves it active, unlike RemoveHandWeaponFromList. A
// weapon that is not listed is ignored.
void UnitManager::RemoveBombWeaponFromList(RangeWeapon* weapon) {
    auto it = std::find(atvBombWeapon.begin(), atvBombWeapon.end(), weapon);
    if (it != atvBombWeapon.end()) atvBombWeapon.erase(it);
}

void UnitManager::RemoveHandWeaponFromList(int index) {
    if (index < 0 || index >= static_cast<int>(atvHandWeapon.size())) return;
    if (RangeWeapon* w = atvHandWeapon[index]) w->ActiveWeapon(false);
    // Weapons behind this one move down by one, so an index kept from before the call may name
    // another weapon.
    atvHandWeapon.erase(atvHandWeapon.begin() + index);
}

void UnitManager::ClearHandWeaponList() {
    // Hiding runs hooks; walk a copy of an already emptied list.
    std::vector<RangeWeapon*> weapons;
    weapons.swap(atvHandWeapon);
    for (RangeWeapon* w : weapons)
        if (w) w->ActiveWeapon(false);
}

// Swaps the list out before hiding, for the same reason as ClearHandWeaponList.
void UnitManager::ClearBombWeaponList() {
    std::vector<RangeWeapon*> weapons;
    weapons.swap(atvBombWeapon);
    for (RangeWeapon* w : weapons)
        if (w) w->ActiveWeapon(false);
}

// Health and stage are not looked at, so a listed hero without health is returned as well.
std::vector<UnitBehavior*> UnitManager::GetAllUnitCanPickWeapon() const {
    std::vector<UnitBehavior*> out;
    for (UnitBehavior* u : players)
        if (u && u->m_CanPickWeapon) out.push_back(u);
    return out;
}

std::optional<FieldHandWeapon> UnitManager::GetHandWeapon(int index) const {
    if (index < 0 || index >= static_cast<int>(atvHandWeapon.size())) return std::nullopt;
    RangeWeapon* w = atvHandWeapon[index];
    if (!w) return std::nullopt;
    // The fields are copied, so the result stays readable after the weapon leaves the list but
    // does not follow later changes to it.
    FieldHandWeapon f;
    f.position = w->transform().Position();
    f.idThrow = w->m_IdThrow;
    f.levelThrow = w->m_LevelThrow;
    f.level = w->level;
    f.weaponType = static_cast<int>(w->weaponType);
    f.totalDamage = w->GetTotalDamage();
    return f;
}

// ---------------------------------------------------------------------------------------------
// Clearing units

void UnitManager::DisableAndClear(std::vector<UnitBehavior*>& list) {
    // Deactivating may run hooks that touch the lists; walk a copy and empty the list first.
    std::vector<UnitBehavior*> units;
    units.swap(list);
    for (UnitBehavior* u : units) {
        // The side is cleared first, so hooks run by the deactivation already see a unit that
        // belongs to neither side.
        u->unitSide = UnitSide::None;
        u->ResetUnitStatus();
        u->Owner().SetActive(false);
    }
}

void UnitManager::DisableAndClearPlayers() {
    DisableAndClear(players);
}
void UnitManager::DisableAndClearEnemies() {
    DisableAndClear(enemies);
}

// Differs from DisableAndClear in not calling ResetUnitStatus. It takes every listed enemy
// whatever its health; NextWave calls it when none is alive.
void UnitManager::ClearAllEnemiesDieOnstage() {
    std::vector<UnitBehavior*> units;
    units.swap(enemies);
    for (UnitBehavior* u : units) {
        u->unitSide = UnitSide::None;
        u->Owner().SetActive(false);
    }
}

// Only unlists the unit and does not deactivate it. The order of the others is kept, but those
// behind it move down by one, which shifts what a stored target index points to.
bool UnitManager::RemovePlayer(UnitBehavior* unit) {
    auto it = std::find(players.begin(), players.end(), unit);
    if (it == players.end()) return false;
    players.erase(it);
    return true;
}

bool UnitManager::RemoveEnemy(UnitBehavior* unit) {
    auto it = std::find(enemies.begin(), enemies.end(), unit);
    if (it == enemies.end()) return false;
    enemies.erase(it);
    return true;
}

// The index holds only until a unit in front of this one is removed.
int UnitManager::IndexOfPlayer(const UnitBehavior* unit) const {
    auto it = std::find(players.begin(), players.end(), unit);
    return it == players.end() ? -1 : static_cast<int>(it - players.begin());
}
