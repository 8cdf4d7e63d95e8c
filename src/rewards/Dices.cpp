/*
 * Runs the dice bonus as a chain of scheduled steps: RollDices throws the dice, Pause has them
 * read and shows the panel, and Result turns the values into heroes and begins the battle. The
 * unlock flags, set from the formation just before the throw, decide which dice take part.
 * IndexCharacter carries the next free stand through the whole result, and rolling_ blocks another
 * throw until the chain has ended.
 */
#include "rewards/Dices.h"

#include "battle/UnitManager.h"
#include "core/EventEnums.h"
#include "core/EventManager.h"
#include "core/FindOnly.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/DiceKit.h"
#include "engine/platform/Random.h"
#include "engine/ui/RectTransform.h"
#include "fx/SoundManager.h"
#include "game/DataManager.h"
#include "game/LightSpawn.h"
#include "inventory/TypeInventory.h"
#include "inventory/WeaponInventory.h"
#include "inventory/WeaponManager.h"
#include "levels/PoolManager.h"
#include "rewards/Dice.h"
#include "ui/UIManager.h"

namespace {
constexpr int kHeroSlots = 4;

// The tutorial's faces and the turns that bring them to the top.
engine::Vec3 TutorEuler(int face) {
    // A throw asks for 4, 5 or 6; 4 takes the default, no turn at all.
    switch (face) {
    case 5:
        return {270.0f, 90.0f, 0.0f};
    case 6:
        return {0.0f, 180.0f, 270.0f};
    default:
        return {0.0f, 0.0f, 0.0f};
    }
}
} // namespace

Dices* Dices::Existing() {
    // The cached instance spares the scene search whenever there is one.
    if (Dices* d = CachedInstance()) return d;
    return FindOnly<Dices>::Get();
}

std::vector<WeaponInventory*> Dices::Formation() const {
    if (!weaponInventories.empty()) return weaponInventories;
    std::vector<WeaponInventory*> out;
    if (WeaponManager* wm = WeaponManager::CachedInstance()) {
        for (int i = 0; i < kHeroSlots; ++i)
            if (WeaponInventory* s = wm->Slot(i)) out.push_back(s);
    }
    return out;
}

void Dices::UnlockCharacter(int classIndex, bool flag) {
    if (classIndex < 0 || static_cast<size_t>(classIndex) >= dices.size()) return;
    if (Dice* d = dices[static_cast<size_t>(classIndex)]) d->unlock = flag;
}

void Dices::CheckDices() {
    // All flags are cleared first, so a class that has left the formation does not keep its die.
    for (Dice* d : dices)
        if (d) d->unlock = false;
    for (const WeaponInventory* slot : Formation()) {
        // Hero ids start at MIN_ID_CHARACTER, so the difference is the class index. A lower id
        // gives a negative index, which UnlockCharacter ignores.
        if (slot && !slot->IsEmpty()) UnlockCharacter(slot->GetId() - WeaponManager::MIN_ID_CHARACTER, true);
    }
}

int Dices::OnlyHaveOneCharacter() const {
    int found = -1, count = 0;
    const std::vector<WeaponInventory*> formation = Formation();
    for (size_t i = 0; i < formation.size(); ++i) {
        const WeaponInventory* s = formation[i];
        if (s && s->type == TypeInventory::Character && s->IsCharacter()) {
            found = static_cast<int>(i);
            ++count;
        }
    }
    // The position of the last hero found counts only when it is also the sole one.
    return count == 1 ? found : -1;
}

int Dices::CalculateDiceAmount() const {
    int n = 0;
    // Counts the dice whose objects are switched on, whatever their unlock flag says; Result
    // switches the dice it has used off.
    for (const Dice* d : dices)
        if (d && d->Owner().ActiveSelf()) ++n;
    return n;
}

void Dices::RollDices() {
    // A second press while the dice roll would start a second battle-begin sequence.
    if (rolling_) return;
    rolling_ = true;
    sound::Play(Fx::DiceRoll);
    CheckDices();
    // Works on a copy, because each pick below is erased from the list and tf_Dices must stay
    // whole for the next throw.
    tf_RollingDices = tf_Dices;
    m_DiceValues.clear();
    // Extra heroes stand after those already on the field: with 3 players the first one takes
    // unitPos[3].
    IndexCharacter = static_cast<int>(UnitManager::Instance()->players.size());
    engine::Random& rng = engine::Random::Global();
    const bool tutorLevel = DataManager::Instance()->GetCurrentLevel() < kTutorLevels;
    for (Dice* d : dices) {
        if (!d || !d->unlock || !d->rigidbody) continue;
        engine::Vec3 at = d->initPos;
        if (!tf_RollingDices.empty()) {
            const int pick = rng.Index(tf_RollingDices.size());
            if (engine::SceneObject* p = tf_RollingDices[static_cast<size_t>(pick)].Get())
                at = p->transform().Position();
            // A used spot leaves the list, so no two dice start from the same entry. Once the list
            // is empty, the remaining dice start from their own initPos.
            tf_RollingDices.erase(tf_RollingDices.begin() + pick);
        }
        engine::DieThrow t;
        if (d->tutor && tutorLevel) {
            // All three faces are high, so a tutorial die is meant to bring at least 4 heroes.
            const int face = rng.RangeInclusive(4, 6);
            t.position = at;
            t.eulerDegrees = TutorEuler(face);
        } else {
            t = engine::DiceKit::RandomThrow(rng, at);
        }
        // Set after both branches, so preset and random throws alike go straight down at the same
        // speed.
        t.velocity = {0.0f, kThrowSpeed, 0.0f};
        engine::DiceKit::Throw(*d->rigidbody, t);
    }
    Schedule("Pause", kFlyTime, [this] { Pause(); });
}

void Dices::Pause() {
    m_DiceValues.clear();
    // The listening dice add their values to m_DiceValues during this event, and ShowPanel needs
    // them there. The list is cleared first so that no value is counted twice.
    EventManager::TriggerEvent(ToString(GameEvents::CALCULATETOTALDICEVALUE));
    ShowPanel();
    Schedule("Result", kReadTime, [this] { Result(1); });
}

void Dices::ShowPanel() {
    // With no die read, the panel stays as it is, but Result still follows and the battle begins.
    if (m_DiceValues.empty()) return;
    int heroes = 0;
    for (size_t i = 0; i < img_DiceValues.size(); ++i) {
        engine::Image* img = img_DiceValues[i].Get();
        if (!img) continue;
        const bool shown = i < m_DiceValues.size();
        img->Owner().SetActive(shown);
        if (!shown) continue;
        img->sprite = "img_DiceValue" + std::to_string(m_DiceValues[i]);
        // The faces read stand centred in the panel, whatever their number.
        if (auto* rect = img->GetComponent<engine::RectTransform>()) {
            // Pictures stand 1.25 widths apart around the middle. With three values the centre is
            // 1, so they sit at -1.25, 0 and 1.25 widths; with two, at -0.625 and 0.625.
            const float step = rect->Size().x * 1.25f;
            const float centre = (static_cast<float>(m_DiceValues.size()) - 1.0f) * 0.5f;
            rect->SetAnchoredPosition({(static_cast<float>(i) - centre) * step, rect->AnchoredPosition().y});
        }
    }
    for (int v : m_DiceValues)
        heroes += v;
    if (txt_DiceHeroes)
        txt_DiceHeroes->text = "+" + std::to_string(heroes) + (heroes == 1 ? " HERO" : " HEROES");
    if (g_DicePanel) {
        g_DicePanel->SetActive(true);
        Schedule("HidePanel", kPanelShown, [this] {
            if (g_DicePanel) g_DicePanel->SetActive(false);
        });
    }
}

void Dices::Result(int ratio) {
    // A direct call takes the place of the scheduled one, which would otherwise apply the throw a
    // second time.
    CancelScheduled("Result");
    PoolManager* pool = PoolManager::Existing();
    const std::vector<glm::vec3>& stands = DataManager::Instance()->unitConfigInfor->unitPos;
    for (Dice* d : dices) {
        if (!d || !d->unlock) continue;
        // Each die is read again, because m_DiceValues does not tell which die, and so which
        // class, a value came from.
        const int value = d->ReadValue();
        const engine::Vec3 from = d->transform().Position();
        for (int k = 0; k < value * ratio && pool; ++k) {
            // When the stands run out, the heroes left over are dropped; the die is still hidden
            // and the battle still begins.
            if (IndexCharacter < 0 || static_cast<size_t>(IndexCharacter) >= stands.size()) break;
            engine::SceneObject* light = pool->EnableLight();
            LightSpawn* flight = light ? light->GetComponent<LightSpawn>() : nullptr;
            const engine::Vec3 to = stands[static_cast<size_t>(IndexCharacter)];
            // Advances for every hero sent, by light or directly, so that two heroes never share a
            // stand.
            ++IndexCharacter;
            if (flight) {
                flight->SetTargetLight(from, to, d->idCharacter, 1.0f, 0.0f, true, false);
            } else {
                // With no light to carry the hero, it is placed on its stand at once.
                pool->SpawnUnitWithInfo(d->idCharacter, to, true);
            }
        }
        // Hidden only after its value and position have been used.
        d->Owner().SetActive(false);
    }
    rolling_ = false;
    if (UIManager* ui = UIManager::Instance()) ui->SetupLevelBegin();
}
