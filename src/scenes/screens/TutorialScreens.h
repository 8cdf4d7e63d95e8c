#pragma once
// The tutorial's five step panels over the real screens: a dimmed layer, highlighted copies of the real
// controls that follow those controls' places and looks, hint bubbles and a pointing hand. Every copy is
// bound to its tutorial operation and named after it (btn_Button_Fight, btn_Merge_Start, ...).
#include "engine/core/Scene.h"

namespace TutorialScreens {
// Build it after every screen whose controls it copies.
void Build(engine::Scene& scene);
} // namespace TutorialScreens
