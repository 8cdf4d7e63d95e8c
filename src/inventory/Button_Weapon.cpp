/*
 * Runs one weapon slot in battle: it shows a weapon and its mana price and lets the player drag it
 * out. A press moves the slot from Ready to Drag; a release either casts and moves it to Fall, or
 * cancels back to Ready. After a cast the slot takes over the next weapon from WeaponManager, and
 * a scheduled call makes it usable again. SetData fixes the price that the mana checks, the
 * payment and the reload display all use.
 */
#include "inventory/Button_Weapon.h"

#include <string>

#include "core/EventEnums.h"
#include "core/EventManager.h"
#include "core/UIEvent.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "inventory/DragDropWeapon.h"
#include "inventory/TypeInventory.h"
#include "inventory/WeaponInventory.h"
#include "inventory/WeaponManager.h"
#include "inventory/WeaponReload.h"
#include "ui/UIManager.h"

namespace {
DragDropWeapon* Drop() {
    // Press, release and cancel all get the drag object here, so they act on the same one. The
    // wired object wins over the singleton.
    WeaponManager* wm = WeaponManager::Instance();
    return wm->dropWeapon ? wm->dropWeapon : DragDropWeapon::Instance();
}
} // namespace

bool Button_Weapon::IsPreview() const {
    return WeaponManager::Instance()->slot_Next == this;
}

void Button_Weapon::SetAlpha(float a) {
    if (canvasGroup) canvasGroup->opacity = a;
}

void Button_Weapon::InitializeWeapon() {
    WeaponInventory* slot = WeaponManager::Instance()->RandomItem();
    if (!slot) {
        // An id of -1 marks an empty slot: ClickDown refuses it and its mana display is hidden.
        SetData(-1, -1);
        return;
    }
    SetData(slot->GetId(), slot->GetLevel());
}

void Button_Weapon::SetData(int id, int level, int /*slotIndex*/) {
    WeaponManager* wm = WeaponManager::Instance();
    id_Weapon = id;
    level_Weapon = level;
    manaCast = wm->GetManaCast(id, level);
    if (g_mana) g_mana->SetActive(id != -1);
    if (txt_mana) txt_mana->text = std::to_string(manaCast);
    if (weaponReload) weaponReload->SetIdWeapon(id);
    if (g_number) {
        if (WeaponManager::IsCharacter(id)) {
            // A hero's surcharge grows with its level, and level 0 adds nothing. The label was
            // filled with the price before the surcharge, so it is written again. The number shown
            // counts from 1, hence level + 1.
            manaCast += kHeroCostPerLevel * level;
            if (txt_mana) txt_mana->text = std::to_string(manaCast);
            g_number->SetActive(true);
            if (txt_number) txt_number->text = std::to_string(level + 1);
        } else {
            g_number->SetActive(false);
        }
    }
    // Reads id_Weapon and level_Weapon, so it has to follow their assignment above.
    UpdateAvt();
}

void Button_Weapon::SetSprite(int id, int level, int slotIndex) {
    SetData(id, level, slotIndex);
}

void Button_Weapon::UpdateAvt() {
    WeaponManager* wm = WeaponManager::Instance();
    if (img_Icon) {
        img_Icon->sprite = wm->GetSprite(id_Weapon, level_Weapon, false);
        img_Icon->color = engine::Vec4(1.0f);
    }
    if (img_BG) img_BG->sprite = wm->GetColor(id_Weapon, level_Weapon, TypeInventory::Slot);
}

void Button_Weapon::ClickDown() {
    GameManager* gm = GameManager::Instance();
    // Mana is only checked here; it is taken on release, so a cancelled drag costs nothing.
    if (!IsPreview() && id_Weapon != -1 && gm->IsEnoughMana(manaCast) && state == State::Ready) {
        WeaponManager* wm = WeaponManager::Instance();
        // No free copy of the weapon: nothing is shown and the button stays ready.
        if (Drop()->InitWeaponGamePlay(id_Weapon, level_Weapon)) {
            SetAlpha(0.0f);
            wm->CheckSlotHaveCharacter(index);
            state = State::Drag;
        }
    }
    // Sent after a refused press as well; ClickUp sends the opposite on every release, so the two
    // stay paired.
    UIEvent::Instance()->ActivateWeaponBtn(false);
}

void Button_Weapon::ClickUp() {
    GameManager* gm = GameManager::Instance();
    // A release counts only if this slot is still dragging. After CancelDropWeapon2 has reset it
    // to Ready, letting go neither casts nor pays.
    if (id_Weapon != -1 && state == State::Drag) {
        DragDropWeapon* drop = Drop();
        if (!gm->IsEnoughMana(manaCast) || drop->Cancel()) {
            // A held cast the pool can no longer pay for is withdrawn like a cancelled one.
            CancelDropWeapon();
        } else {
            WeaponManager* wm = WeaponManager::Instance();
            state = State::Fall;
            // The cast weapon's id, level and price must be used before SetData below overwrites
            // them with the next weapon's.
            wm->QueuePush(id_Weapon, level_Weapon);
            gm->ConsumeMana(manaCast);
            if (UIManager* ui = UIManager::Existing()) ui->NoticeManaConsume(std::to_string(manaCast));
            drop->DropWeaponGamePlay();
            // Copied once, ahead of RandomNewWeapon, so the animation and the slot show the same
            // weapon whatever that call changes.
            tempWeapon = {wm->GetIdNext(), wm->GetLevelNext()};
            wm->AnimNewWeapon(tempWeapon[0], tempWeapon[1], index);
            wm->RandomNewWeapon();
            // Until this fires the slot stays in Fall and transparent, so ClickDown refuses it
            // although it already holds its new weapon.
            Schedule("TakeNewWeapon", kTakeNewWeaponDelay, [this] { TakeNewWeapon(); });
            SetData(tempWeapon[0], tempWeapon[1]);
        }
    }
    UIEvent::Instance()->ActivateWeaponBtn(true);
}

void Button_Weapon::CancelDropWeapon() {
    Drop()->DeactiveWeapon();
    SetAlpha(1.0f);
    state = State::Ready;
}

// Answers the new-wave event by resetting only the slot; unlike CancelDropWeapon it does not touch
// the drag object.
void Button_Weapon::CancelDropWeapon2() {
    SetAlpha(1.0f);
    state = State::Ready;
}

void Button_Weapon::TakeNewWeapon() {
    SetAlpha(1.0f);
    state = State::Ready;
}

void Button_Weapon::ReloadMana(float mana) {
    if (weaponReload) weaponReload->SetCooldown(mana, static_cast<float>(manaCast));
}

void Button_Weapon::OnActivateWeaponBtn(bool active) {
    // Without raycasts the background takes no pointer presses, which keeps other slots from being
    // pressed during a drag.
    if (img_BG) img_BG->raycastTarget = active;
}

void Button_Weapon::OnEnable() {
    // Every enabling draws a weapon afresh, replacing what the slot held before.
    InitializeWeapon();
    UIEvent::Instance()->OnActivateWeaponBtn.Add(this, &Button_Weapon::OnActivateWeaponBtn);
    EventManager::StartListening(ToString(EVENTS_WEAPON::CANCEL_WHEN_SPAWN_NEWWAVE), this,
                                 &Button_Weapon::CancelDropWeapon2);
}

void Button_Weapon::OnDisable() {
    if (UIEvent* hub = UIEvent::CachedInstance())
        hub->OnActivateWeaponBtn.Remove(this, &Button_Weapon::OnActivateWeaponBtn);
    // A slot disabled in the middle of a drag or a fall would otherwise come back transparent and
    // not Ready.
    TakeNewWeapon();
    EventManager::StopListening(ToString(EVENTS_WEAPON::CANCEL_WHEN_SPAWN_NEWWAVE), this,
                                &Button_Weapon::CancelDropWeapon2);
}

void Button_Weapon::OnPointerDown(engine::PointerEvent& /*e*/) {
    ClickDown();
}

void Button_Weapon::OnPointerUp(engine::PointerEvent& /*e*/) {
    ClickUp();
}
