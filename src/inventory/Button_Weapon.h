#pragma once
// One battle weapon button: shows a dealt item with its mana cost; pressing it with enough mana starts the
// battle drag, releasing casts (or withdraws over the cancel zone). After a cast the button takes the
// preview's item and the preview draws the next one from the deal queue.
#include <array>

#include "engine/ui/PointerHandler.h"

namespace engine {
class Group;
class Image;
class SceneObject;
class Text;
} // namespace engine

class WeaponReload;

class Button_Weapon : public engine::PointerHandler {
public:
    enum class State { Ready = 0, Drag = 1, Fall = 2 };
    static constexpr double kTakeNewWeaponDelay = 0.32;
    static constexpr int kHeroCostPerLevel = 5;

    int index = 0;
    engine::Image* img_Icon = nullptr;
    engine::Image* img_BG = nullptr;
    WeaponReload* weaponReload = nullptr;
    int id_Weapon = -1;
    int level_Weapon = -1;
    int manaCast = 0;
    engine::SceneObject* g_mana = nullptr;
    engine::Text* txt_mana = nullptr;
    engine::SceneObject* g_number = nullptr;
    engine::Text* txt_number = nullptr;
    engine::Group* canvasGroup = nullptr;
    State state = State::Ready;
    std::array<int, 2> tempWeapon{-1, -1};

    void InitializeWeapon();
    void SetData(int id, int level, int slotIndex = 0);
    void SetSprite(int id, int level, int slotIndex = 0);
    void UpdateAvt();
    void ClickDown();
    void ClickUp();
    void CancelDropWeapon();
    void CancelDropWeapon2();
    void TakeNewWeapon();
    void ReloadMana(float mana);
    void OnActivateWeaponBtn(bool active);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override;
    unsigned HandledEvents() const override { return engine::kPointerDown | engine::kPointerUp; }

private:
    // The preview shows what comes next; it is not cast from.
    bool IsPreview() const;
    void SetAlpha(float a);
};
