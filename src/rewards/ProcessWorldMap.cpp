/*
 * Drives a fill bar and the marker that travels along it. Updates go straight to the bar or, for
 * the win popup, into tarFill, which the routine started by OnEnable then fills up to. An update
 * for that popup must therefore come before it is shown.
 */
#include "rewards/ProcessWorldMap.h"

#include <algorithm>

#include "engine/core/Transform.h"

void ProcessWorldMap::UpdateUI(const std::string& beginPicture, const std::string& endPicture, float fill) {
    if (begin) begin->sprite = beginPicture;
    if (end) end->sprite = endPicture;
    curFill = fill;
    // A target left from the last area would fill this one up on the next showing.
    tarFill = fill;
    SetFill(fill);
}

void ProcessWorldMap::UpdateProcess(float fill) {
    if (ui == UI::Win) {
        tarFill = fill;
        return;
    }
    SetFill(fill);
}

float ProcessWorldMap::Fill() const {
    return process ? process->FillAmount() : curFill;
}

bool ProcessWorldMap::Filling() const {
    return IsRunning(filling_);
}

void ProcessWorldMap::OnEnable() {
    if (ui == UI::Win) filling_ = StartRoutine(IEFill());
}

void ProcessWorldMap::SetFill(float fill) {
    if (process) process->SetFillAmount(fill);
    if (!point) return;
    // Maps the fill to a track centred on 0: with length 250, a fill of 0 gives -250, 0.5 gives 0
    // and 0.75 gives 125.
    const float x = std::clamp(fill * length * 2.0f - length, -lengthPoint, lengthPoint);
    point->transform().SetLocalPosition({x, kPointHeight, 0.0f});
}

engine::Routine ProcessWorldMap::IEFill() {
    const float from = curFill;
    const float to = tarFill;
    // Sets 41 values with 40 waits between them, about 0.68 seconds; the last step lands on the
    // target.
    for (int i = 0; i <= kSteps; ++i) {
        SetFill(from + static_cast<float>(i) / kSteps * (to - from));
        if (i < kSteps) co_await engine::Wait(kStepTime);
    }
    // The next showing starts from the fill reached here.
    curFill = Fill();
}
