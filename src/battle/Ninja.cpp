/*
 * Turns one hero attack into a fan of kunai bullets. FireBullet reads the target, KunaiFan builds
 * one BulletInfo per kunai with the damage the hero has at that moment, and the pool launches
 * them.
 */
#include "battle/Ninja.h"

#include "battle/UnitAbility.h"
#include "fx/SoundManager.h"
#include "levels/PoolManager.h"
#include "weapons/BULLET_TYPE.h"

void NinjaBehaviour::OnCreate() {
    P_Behaviour::OnCreate();
    m_Ability = GetComponent<NinjaAbility>();
}

float NinjaBehaviour::AbilityValue() const {
    return m_Ability ? static_cast<float>(m_Ability->m_KunaiNumber) : 0;
}

std::vector<BulletInfo> NinjaBehaviour::KunaiFan(const engine::Vec3& targetPos) const {
    const int n = (m_Ability ? std::max(0, m_Ability->m_KunaiNumber) : 0) + 1;
    // An odd fan skips entry 0 of the gap list. With m_KunaiNumber 2, n is 3 and entries 1, 2 and
    // 3 are used; with 1, n is 2 and entries 0 and 1 are used.
    const int i0 = n % 2;
    std::vector<BulletInfo> out;
    for (int k = 0; k < n; ++k) {
        const size_t g = static_cast<size_t>(i0 + k);
        // An offset list too short for the fan aims the rest straight at the target.
        const float dx = g < m_KunaiGapDistance.size() ? static_cast<float>(m_KunaiGapDistance[g]) : 0.0f;
        out.emplace_back(Damage(), targetPos + engine::Vec3(dx, 0, 0), tf->Position(), UnitSide::Enemy);
    }
    return out;
}

void NinjaBehaviour::FireBullet() {
    UnitBehavior* target = ReadTarget();
    if (!target) return;
    PoolManager* pool = PoolManager::Existing();
    for (const BulletInfo& b : KunaiFan(target->tf->Position()))
        if (pool) pool->EnableBullet(BULLET_TYPE::KUNAI, b);
    sound::Play(Fx::Kunai1);
}
