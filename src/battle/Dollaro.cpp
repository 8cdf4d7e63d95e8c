/*
 * Runs the hero's throws off a charge clock: OnUpdate fills it, and FireBullet either spends it on
 * a rain or throws a single bullet. OnEnable copies the numbers from the ability that OnCreate
 * found, so a later change to the ability counts only from the next enable.
 */
#include "battle/Dollaro.h"

#include "battle/UnitAbility.h"
#include "battle/states/UnitStates.h"
#include "engine/time/Time.h"
#include "fx/SoundManager.h"
#include "levels/PoolManager.h"
#include "weapons/BULLET_TYPE.h"

void DollaroBehaviour::OnCreate() {
    P_Behaviour::OnCreate();
    m_Ability = GetComponent<DollaroAbility>();
}

void DollaroBehaviour::OnEnable() {
    P_Behaviour::OnEnable();
    m_AbilityTime = 0;
    m_AbilityCdTime = m_Ability ? m_Ability->m_MoneyRainCdTimePercent : 0;
    m_DamageBoost = m_Ability ? m_Ability->m_MoneyRainDmgPercent : 0;
}

void DollaroBehaviour::OnUpdate() {
    P_Behaviour::OnUpdate();
    // Growth stops once the cool-down is reached, so a long wait still buys one rain, not several.
    if (m_AbilityTime < m_AbilityCdTime) m_AbilityTime += engine::Time::DeltaTime();
}

std::vector<BulletInfo> DollaroBehaviour::MoneyRain(const engine::Vec3& p) const {
    // Each bill carries the full boosted damage: 10 with a boost of 0.5 makes 15 per bill, not 15
    // shared.
    const float r = Damage() + Damage() * m_DamageBoost;
    std::vector<BulletInfo> out;
    for (float dx : {-kRainSpacing, 0.0f, kRainSpacing}) {
        // Each bill starts 13 above its own landing point, so it comes straight down.
        for (float dz : {-kRainSpacing, 0.0f, kRainSpacing})
            out.emplace_back(r, p + engine::Vec3(dx, 0, dz), p + engine::Vec3(dx, kRainHeight, dz),
                             UnitSide::Enemy);
    }
    return out;
}

void DollaroBehaviour::FireBullet() {
    UnitBehavior* target = ReadTarget();
    // Leaving before the clock is touched keeps a full charge for the next throw.
    if (!target) return;
    sound::Play(Fx::Kunai1);
    const engine::Vec3 p = target->tf->Position();
    PoolManager* pool = PoolManager::Existing();
    if (m_AbilityTime >= m_AbilityCdTime) {
        SetUnitState(CallMoneyRainState::Instance());
        for (const BulletInfo& b : MoneyRain(p))
            if (pool) pool->EnableBullet(BULLET_TYPE::DOLLARO, b);
        m_AbilityTime = 0;
    } else if (pool) {
        pool->EnableBullet(BULLET_TYPE::DOLLARO, BulletInfo(Damage(), p, tf->Position(), UnitSide::Enemy));
    }
}

void DollaroBehaviour::OnCallMoneyRainEnter() {
    unitState = State::CallMoneyRain;
    SetTriggerAnim("CallMoneyRain");
}
