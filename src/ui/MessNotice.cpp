/*
 * Puts a short text on the scene's one notice panel and takes it down again by a timed call.
 * Callers come in through ShowNotice, which records and logs the text before it looks for a panel,
 * so LastNotice answers even in a scene without one.
 */
#include "ui/MessNotice.h"

#include "core/FindOnly.h"
#include "engine/platform/Log.h"

namespace {
constexpr const char* kHide = "CloseMess";

std::string& Newest() {
    static std::string text;
    return text;
}
} // namespace

void MessNotice::OnCreate() {
    if (g_Mess) g_Mess->SetActive(false);
}

void MessNotice::Mess(const std::string& text) {
    if (Showing()) {
        // The pending hide belongs to the old text; left running, it would cut the new one short.
        CancelScheduled(kHide);
        g_Mess->SetActive(false);
    }
    if (txt_Mess) txt_Mess->text = text;
    if (g_Mess) g_Mess->SetActive(true);
    Schedule(kHide, kShowTime, [this] { CloseMess(); });
}

void MessNotice::CloseMess() {
    CancelScheduled(kHide);
    if (g_Mess) g_Mess->SetActive(false);
}

bool MessNotice::Showing() const {
    return g_Mess && g_Mess->ActiveSelf();
}

MessNotice* MessNotice::Find() {
    return FindOnly<MessNotice>::Get();
}

void MessNotice::ShowNotice(const std::string& text) {
    Newest() = text;
    engine::Log::Info("notice: " + text);
    if (MessNotice* panel = Find()) panel->Mess(text);
}
const std::string& MessNotice::LastNotice() {
    return Newest();
}
void MessNotice::Reset() {
    Newest().clear();
}
