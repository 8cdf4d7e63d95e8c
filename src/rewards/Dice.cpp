/*
 * Reads a die's face on the shared event and adds it to the list in Dices. Listening lasts only
 * while the die is enabled, so a disabled one contributes nothing.
 */
#include "rewards/Dice.h"

#include "core/EventEnums.h"
#include "core/EventManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/DiceKit.h"
#include "rewards/Dices.h"

int Dice::ReadValue() const {
    if (!rigidbody) return 0;
    return engine::DiceKit::ReadFace(*rigidbody, layerMask);
}

void Dice::CalculateValue() {
    const int value = ReadValue();
    // No body or no face adds no entry, rather than a zero.
    if (value <= 0) return;
    if (Dices* dices = Dices::Existing()) dices->m_DiceValues.push_back(value);
}

void Dice::OnCreate() {
    initPos = transform().Position();
    // A body assigned beforehand is kept.
    if (!rigidbody) rigidbody = GetComponent<engine::RigidBody>();
}

void Dice::OnEnable() {
    EventManager::StartListening(ToString(GameEvents::CALCULATETOTALDICEVALUE), this, &Dice::CalculateValue);
}

void Dice::OnDisable() {
    EventManager::StopListening(ToString(GameEvents::CALCULATETOTALDICEVALUE), this, &Dice::CalculateValue);
}
