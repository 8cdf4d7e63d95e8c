#include "ui/PanelTutorial.h"

#include "core/UIEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "ui/BackKey.h"
#include "ui/Tutorial.h"

namespace {
// Where the hand points at the skill image, from the panel's centre.
const engine::Vec2 kSkillHand{-369.0f, 35.0f};
} // namespace

void PanelTutorial::SetupTut(TUTORIAL kind) {
    if (kind != TUTORIAL::TUT_UNITSKILL) return;
    if (rect_Hand) rect_Hand->SetAnchoredPosition(kSkillHand);
}

bool PanelTutorial::AnyShowing() {
    if (!engine::Engine::HasCurrent()) return false;
    for (const PanelTutorial* p : engine::Engine::Current().GetScene().FindAll<PanelTutorial>(false))
        if (p->IsActiveAndEnabled()) return true;
    return false;
}

void PanelTutorial::OnEnable() {
    // The list outlives scenes; a panel destroyed without its disable hook must not be called.
    engine::Ref<PanelTutorial> self(this);
    UIEvent::OnSetupTutorial.Add(engine::ListenerKey::Of(this, &PanelTutorial::SetupTut),
                                 [self](TUTORIAL kind) {
                                     if (PanelTutorial* p = self.Get()) p->SetupTut(kind);
                                 });
    BackKey::m_CanBack = false;
}

void PanelTutorial::OnDisable() {
    UIEvent::OnSetupTutorial.Remove(engine::ListenerKey::Of(this, &PanelTutorial::SetupTut));
    if (!engine::Engine::HasCurrent()) return;
    // This one no longer counts as showing.
    for (const PanelTutorial* p : engine::Engine::Current().GetScene().FindAll<PanelTutorial>(false))
        if (p != this && p->IsActiveAndEnabled()) return;
    Tutorial* steps = Tutorial::Instance();
    if (steps && steps->ShowingStep() != -1) return;
    BackKey::m_CanBack = true;
}
