#include "ui/Btn_MainScene.h"

#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "inventory/WeaponManager.h"
#include "ui/UIManager.h"

void Btn_MainScene::OnCreate() {
    // A new scene's buttons start with the flag clear.
    m_Clicked = false;
}

void Btn_MainScene::OnPointerDown(engine::PointerEvent&) {
    m_Clicked = false;
}

void Btn_MainScene::OnPointerUp(engine::PointerEvent&) {
    if (m_Clicked) return;
    // A control the screen has switched off (the fight button once the fight started) does nothing.
    if (auto* b = GetComponent<engine::Button>(); b && !b->IsInteractable()) return;
    m_Clicked = true;
    Action();
}

void Btn_Fight::Action() {
    if (GameManager* gm = GameManager::Instance()) gm->ClickFightBtn();
}
void Btn_InventPopup::Action() {
    UIManager::Instance()->OpenInvenpopup();
}
void Btn_LootBox::Action() {
    UIManager::Instance()->OpenLootBoxPopup();
}
void Btn_Shop::Action() {
    UIManager::Instance()->OpenShopPopup();
}
void Btn_SpinMain::Action() {
    UIManager::Instance()->OpenSpinMainScenePopup();
}
void Btn_UpgradePopup::Action() {
    UIManager::Instance()->OpenUpgradePopup2();
}

void Btn_Pause::OnPointerDown(engine::PointerEvent&) {
    if (WeaponManager* wm = WeaponManager::Instance()) wm->CancelDrop();
}
