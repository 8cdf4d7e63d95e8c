/*
 * Shows and hides the weapon models in a hero's hand by switching their scene objects on and off.
 * The weapon type decides which list is used, and an index with no model behind it is passed over
 * silently. Disabling the component hides all listed models, so the next use starts empty-handed.
 */
#include "weapons/UnitHandWeaponController.h"

namespace {
void HideAll(const std::vector<engine::Ref<engine::SceneObject>>& list) {
    for (const auto& go : list)
        if (go) go->SetActive(false);
}

void Show(const std::vector<engine::Ref<engine::SceneObject>>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size() || !list[index]) return;
    list[index]->SetActive(true);
}
} // namespace

// Does not hide the model shown before; unless a DisableAll method runs first, two can show at
// once.
void UnitHandWeaponController::EnableWeapon(WeaponType type, int index) {
    switch (type) {
    case WeaponType::Smash:
        Show(smashWeaGOs, index);
        break;
    case WeaponType::Slash:
    case WeaponType::Shoot:
        Show(weaponGOs, index);
        break;
    default:
        break;
    }
}

void UnitHandWeaponController::DisableAllWeapon() {
    DisableAllShootandSlashWeapon();
    DisableAllSmashWeapon();
}

void UnitHandWeaponController::DisableAllShootandSlashWeapon() {
    HideAll(weaponGOs);
}

void UnitHandWeaponController::DisableAllSmashWeapon() {
    HideAll(smashWeaGOs);
}

void UnitHandWeaponController::SetWeaponListToRightHand(int modelIndex) {
    if (!go_AllWeapons || modelIndex < 0 || static_cast<size_t>(modelIndex) >= tf_RightHandModel.size())
        return;
    engine::SceneObject* hand = tf_RightHandModel[modelIndex].Get();
    if (!hand) return;
    engine::Transform& t = go_AllWeapons->transform();
    go_AllWeapons->SetParent(hand, false);
    // Clears any offset left from the previous hand, so the container sits exactly at the new one.
    t.SetLocalPosition(engine::Vec3(0.0f));
    t.SetLocalRotation(engine::math::Identity());
    t.SetLocalScale(engine::Vec3(1.0f));
}

void UnitHandWeaponController::OnDisable() {
    DisableAllWeapon();
}
