#include "app/WheelQueries.h"

#include <map>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/platform/NumberText.h"
#include "rewards/Spinner.h"

namespace {

// The first wheel of that kind in the scene, kept while it lives: the bot asks every few frames and
// a scan of the whole scene cost more than the frames between.
Spinner* Wheel(Spinner::TypeSpin type) {
    if (!engine::Engine::HasCurrent()) return nullptr;
    engine::Scene& scene = engine::Engine::Current().GetScene();
    static std::map<Spinner::TypeSpin, engine::Ref<Spinner>> found;
    engine::Ref<Spinner>& slot = found[type];
    if (Spinner* s = slot.Get(); s && s->type == type && s->Owner().GetScene() == &scene) return s;
    slot = nullptr;
    for (Spinner* s : scene.FindAll<Spinner>())
        if (s->type == type) {
            slot = s;
            return s;
        }
    return nullptr;
}

// "KIND:NUMBER": the kind's member name and the number it pays (gold or gems, item id, 1 for the box).
std::string Prize(const SpinItem& item) {
    return std::string(TypeItemSpinName(item.type)) + ":" + engine::IntText(item.number);
}

// A missing wheel and a wheel without items both give "". Empty slots are skipped, so positions in
// the text can differ from those in spinItems.
std::string Slots(const Spinner* s) {
    if (!s) return "";
    std::string out;
    for (const auto& item : s->spinItems) {
        if (!item) continue;
        if (!out.empty()) out += ",";
        out += Prize(*item);
    }
    return out;
}

// What the wheel's claim panel offers, "" while it is hidden.
std::string Claim(const Spinner* s) {
    if (!s || !s->Claiming() || !s->targetItem) return "";
    std::string out = Prize(*s->targetItem);
    // The suffix follows the number without a space: a prize of 50 ends in ":50x2" while the x2
    // object is active, and in ":50" otherwise.
    if (s->x2 && s->x2->ActiveSelf()) out += "x2";
    return out;
}

// The wheel with the higher lastPrizeOrder gave the newer prize: with Popup at 3 and Win at 5,
// Win's is returned. Order 0 counts as no prize yet, and "" means neither wheel has one.
std::string LastPrize() {
    const Spinner* newest = nullptr;
    for (auto type : {Spinner::TypeSpin::Popup, Spinner::TypeSpin::Win}) {
        const Spinner* s = Wheel(type);
        if (s && s->lastPrizeOrder > 0 && (!newest || s->lastPrizeOrder > newest->lastPrizeOrder)) newest = s;
    }
    return newest ? newest->lastPrize : "";
}

nlohmann::json OneWheel(const Spinner* s) {
    if (!s) return nullptr;
    return {
        {"slots", Slots(s)},           {"spinning", s->spin}, {"angle", s->WheelAngle()},
        {"itemTarget", s->itemTarget}, {"claim", Claim(s)},   {"currentLevel", s->currentLevel},
        {"lastPrize", s->lastPrize},
    };
}

} // namespace

// The keys "main" and "win" are present even without a wheel, with null as their value.
nlohmann::json WheelJson() {
    return {
        {"main", OneWheel(Wheel(Spinner::TypeSpin::Popup))},
        {"win", OneWheel(Wheel(Spinner::TypeSpin::Win))},
        {"prize", LastPrize()},
    };
}

void AddWheelQueries(ScriptRunner& runner) {
    runner.AddQuery("wheel.", [](const std::string& what) -> std::optional<nlohmann::json> {
        const Spinner* main = Wheel(Spinner::TypeSpin::Popup);
        const Spinner* win = Wheel(Spinner::TypeSpin::Win);
        if (what == "slots") return Slots(main);
        if (what == "winSlots") return Slots(win);
        if (what == "prize") return LastPrize();
        // The main wheel goes first if it is claiming; otherwise the win wheel is asked, and Claim
        // gives "" when that one is absent or has nothing to claim.
        if (what == "claim") return Claim(main && main->Claiming() ? main : win);
        // True while either wheel spins; a missing wheel counts as still.
        if (what == "spinning") return (main && main->spin) || (win && win->spin);
        return std::nullopt;
    });
}
