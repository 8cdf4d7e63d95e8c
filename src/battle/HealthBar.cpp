/*
 * Shows a unit's health as the fill of an image and writes the stored world rotation back late in
 * each frame.
 */
#include "battle/HealthBar.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

void HealthBar::SetActive(bool active) {
    Owner().SetActive(active);
}

void HealthBar::SetHealthBarSize(float current) {
    float r = current / health;
    // With a full bar of 200, 9 gives 0.045 and hides the bar, while 10 still shows.
    if (static_cast<double>(r) < kHideBelow) {
        SetActive(false);
        return;
    }
    if (img_BarSize) img_BarSize->SetFillAmount(r);
}

float HealthBar::FillAmount() const {
    return img_BarSize ? img_BarSize->FillAmount() : 0.0f;
}

void HealthBar::OnCreate() {
    rotation = transform().Rotation();
}

void HealthBar::OnLateUpdate() {
    transform().SetRotation(rotation);
}

void HealthBar::OnCloned(const engine::CloneMap& map) {
    // Points the clone at its own image instead of the template's.
    img_BarSize = map.Remap(img_BarSize);
}
