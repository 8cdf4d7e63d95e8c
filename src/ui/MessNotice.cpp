#include "ui/MessNotice.h"

#include "engine/platform/Log.h"

namespace {
std::string& Newest() {
    static std::string text;
    return text;
}
} // namespace

void MessNotice::ShowNotice(const std::string& text) {
    Newest() = text;
    engine::Log::Info("notice: " + text);
}
const std::string& MessNotice::LastNotice() {
    return Newest();
}
void MessNotice::Reset() {
    Newest().clear();
}
