#pragma once
// One slot of the inventory list: its item, its look (frame, background, icon, level or count label,
// marks and lock overlays) and its pointer handlers for the inventory drag.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTrigger.h"
#include "inventory/TipSimpleLock.h"
#include "inventory/TypeInventory.h"

class WeaponInventory;

// The slot's pointer-event receiver: switched off while a press on an empty slot is pending.
class InventoryTrigger : public engine::PointerHandler {
public:
    engine::Ref<WeaponInventory> slot;

    void OnPointerDown(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override;
    void OnDrop(engine::PointerEvent& e) override;
    unsigned HandledEvents() const override {
        return engine::kPointerDown | engine::kPointerUp | engine::kPointerDrop;
    }
};

// The merge-partner highlight: a gentle scale pulse of the slot while enabled.
class MergeHighlightPulse : public engine::Component {
public:
    void OnUpdate() override;
    void OnDisable() override;

private:
    float phase_ = 0.0f;
};

class WeaponInventory : public engine::Component, public engine::UiTriggerReceiver {
public:
    TypeInventory type = TypeInventory::Slot;
    engine::Ref<engine::SceneObject> g_Content;
    engine::Ref<engine::Image> img_State;
    engine::Ref<engine::Image> img_Background;
    engine::Ref<engine::Image> img_Weapon;
    int id = -1;
    int level = 0;
    engine::Ref<InventoryTrigger> trigger;
    engine::Ref<engine::SceneObject> g_level;
    engine::Ref<engine::Text> txt_level;
    engine::Ref<engine::SceneObject> g_number;
    engine::Ref<engine::Text> txt_number;
    int indexWeapon = -1;
    engine::Ref<engine::SceneObject> g_lock;
    engine::Ref<engine::SceneObject> g_lockFront;
    engine::Ref<TipSimpleLock> simpleLock;
    engine::Ref<engine::SceneObject> g_new;
    bool see = false;
    engine::Ref<engine::SceneObject> g_suggest;
    engine::Ref<MergeHighlightPulse> anim;
    engine::Ref<engine::SceneObject> g_mergeHighlight;

    bool IsCharacter() const;
    // The slot's position in WeaponManager.weaponInventories.
    int IndexInventory() const { return index_; }
    void SetIndexInventory(int index) { index_ = index; }

    void SetWeapon(int id, int level, bool isNew);
    // Load only: nothing is stored.
    void SetData(int id, int level);
    void UpdateAvt();
    void Destroy();
    bool IsEmpty() const { return id == -1; }
    int GetId() const { return id; }
    int GetLevel() const { return level; }
    engine::Vec3 GetPosition() const;
    void SetState(int n);
    void SetState(const std::string& sprite);
    std::string GetState() const;
    bool IsStateEquip() const;
    void Unlock();
    bool GetLock() const;
    // The level-lock tip is shown.
    bool IsLevelLocked() const;
    // Row- or level-locked: no drag from it, no drop on it.
    bool IsLocked() const { return GetLock() || IsLevelLocked(); }
    void New();
    void RemoveNew();
    void SetSuggest(bool on);
    void ChangeAsset(int id);
    void MergeHighlightActive();
    void MergeHighlightDeactive();
    bool IsEquipment() const { return indexWeapon != -1; }

    // Inventory drag.
    void PointerDown();
    void PointerUp();
    void PointerDrop();

    void OnUiTriggerEnter(engine::UiTrigger& other) override;
    void OnUiTriggerExit(engine::UiTrigger& other) override;
    void OnDisable() override;

private:
    // The icon, background and labels from id and level.
    void ShowItem();

    int index_ = -1;
};
