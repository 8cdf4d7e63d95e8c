/*
 * Plays weapon casts from a script by driving the pointer as a player would, instead of calling
 * the weapon code. A command turns its target, a field point or a UI object, into screen
 * coordinates and then moves the pointer there over several frames. "cast" does the whole press,
 * drag and release, while "move" only continues a press that is already held. The "button." query
 * reads a weapon button's contents and state without touching the pointer.
 */
#include "app/CastCommands.h"

#include <cmath>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiQuery.h"
#include "inventory/Button_Weapon.h"
#include "inventory/WeaponManager.h"

namespace {

// Steps in one drag, each followed by a frame, so the game sees the pointer travel instead of
// jump.
constexpr int kDragMoves = 8;

// Accepts only a whole word that is a finite number: "1.5" passes, while "1.5x", "nan", "inf" and
// values too large for a float do not. The output is written even on failure, so use it only after
// true.
bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

// Row buttons 0 ... 3, the preview as 4 or "next".
Button_Weapon* ButtonAt(const std::string& which) {
    WeaponManager* wm = WeaponManager::Instance();
    if (which == "next") return wm->slot_Next;
    char* end = nullptr;
    long i = std::strtol(which.c_str(), &end, 10);
    if (which.empty() || *end != '\0' || i < 0) return nullptr;
    // Tested before the row's bounds, so 4 means the preview however many buttons the row list
    // holds.
    if (i == 4) return wm->slot_Next;
    if (static_cast<size_t>(i) >= wm->buttonSlot_Weapons.size()) return nullptr;
    Button_Weapon* b = wm->buttonSlot_Weapons[static_cast<size_t>(i)];
    // The row list may contain the preview button itself; it is refused here so that it answers
    // only to 4 or "next".
    return b == wm->slot_Next ? nullptr : b;
}

std::optional<engine::Vec2> FieldToScreen(float x, float z) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return std::nullopt;
    engine::Resolution r = engine::Screen::Size();
    engine::Vec3 p =
        cam->WorldToScreenPoint({x, 0.0f, z}, {static_cast<float>(r.width), static_cast<float>(r.height)});
    // A point at or behind the camera has no usable screen position, even though x and y are
    // filled in.
    if (p.z <= 0) return std::nullopt;
    return engine::Vec2(p.x, p.y);
}

const char* StateName(Button_Weapon::State s) {
    switch (s) {
    case Button_Weapon::State::Ready:
        return "Ready";
    case Button_Weapon::State::Drag:
        return "Drag";
    case Button_Weapon::State::Fall:
        return "Fall";
    }
    return "";
}

} // namespace

void AddCastCommands(ScriptRunner& runner) {
    runner.AddCommand("cast", [&runner](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (a.size() != 2 && a.size() != 3) return "cast takes I X Z or I cancel";
        if (a.size() == 2 && a[1] != "cancel") return "cast takes I X Z or I cancel";
        if (a[0] == "4" || a[0] == "next") return "the preview button is not cast from";
        if (!ButtonAt(a[0])) return "there is no weapon button " + a[0];
        engine::Harness& h = runner.GetHarness();
        std::string name = "weapon_" + a[0];
        std::string msg;
        auto from = engine::UiPressPoint(h.GetScene(), name, &msg);
        if (!from) return msg;
        std::optional<engine::Vec2> to;
        // The field point is resolved before the press, so a bad argument returns with no pointer
        // left held down.
        if (a.size() == 3) {
            float x = 0, z = 0;
            if (!ParseFloat(a[1], x) || !ParseFloat(a[2], z))
                return "cast needs the field point as two numbers";
            to = FieldToScreen(x, z);
            if (!to) return "the field point is not in front of the camera";
        }
        h.PointerDown(*from);
        h.StepFrame();
        if (!to) {
            // The zone shows once the drag has started; a press that started none has no zone to aim at.
            engine::SceneObject* zone = engine::UiFind(h.GetScene(), "g_CancelZone");
            if (zone) to = engine::UiScreenCenter(*zone);
            // Without a zone the drag stays on the press point, and the release happens where the
            // press began.
            if (!to) to = *from;
        }
        for (int i = 1; i <= kDragMoves; ++i) {
            // The cast to float comes before the division, as an integer i / 8 would be 0 until
            // the last step. From x 100 to 180 the pointer visits 110, 120 and so on, ending
            // exactly on 180.
            h.PointerMove(*from + (*to - *from) * (static_cast<float>(i) / kDragMoves));
            h.StepFrame();
        }
        h.PointerUp(*to);
        // Gives the game a frame to handle the release before the next script line runs.
        h.StepFrame();
        return std::nullopt;
    });
    // Holds on to what press picked up and moves it, so a script can stop mid-drag (a screenshot of a
    // weapon held over the arena).
    runner.AddCommand("move", [&runner](const std::vector<std::string>& a) -> std::optional<std::string> {
        engine::Harness& h = runner.GetHarness();
        std::optional<engine::Vec2> to;
        // "field" is a keyword only with two numbers after it; as a single word it is looked up as
        // a UI name.
        if (a.size() == 3 && a[0] == "field") {
            float x = 0, z = 0;
            if (!ParseFloat(a[1], x) || !ParseFloat(a[2], z)) return "move field needs two numbers";
            to = FieldToScreen(x, z);
            if (!to) return "the field point is not in front of the camera";
        } else if (a.size() == 1) {
            std::string msg;
            engine::SceneObject* o = engine::UiFind(h.GetScene(), a[0], &msg);
            if (!o) return msg;
            to = engine::UiScreenCenter(*o);
            if (!to) return "'" + a[0] + "' is not on a canvas";
        } else {
            return "move takes NAME or field X Z";
        }
        engine::Input& input = h.GetEngine().System<engine::Input>();
        // The pointer is neither pressed nor released here, so it is still held when the command
        // returns and later moves start from where this one ended.
        if (!input.PointerHeld()) return "move needs a held pointer: press first";
        const engine::Vec2 from = input.PointerPosition();
        for (int i = 1; i <= kDragMoves; ++i) {
            h.PointerMove(from + (*to - from) * (static_cast<float>(i) / kDragMoves));
            h.StepFrame();
        }
        return std::nullopt;
    });
    runner.AddQuery("button.", [](const std::string& rest) -> std::optional<nlohmann::json> {
        // "2.mana" splits into button "2" and property "mana"; a bare "2" leaves the property
        // empty and gets id and level as one text, such as "3,1" for id 3 at level 1.
        std::string which = rest, what;
        if (auto dot = rest.find('.'); dot != std::string::npos) {
            which = rest.substr(0, dot);
            what = rest.substr(dot + 1);
        }
        Button_Weapon* b = ButtonAt(which);
        if (!b) return std::nullopt;
        if (what.empty()) return std::to_string(b->id_Weapon) + "," + std::to_string(b->level_Weapon);
        if (what == "mana") return b->manaCast;
        if (what == "state") return StateName(b->state);
        return std::nullopt;
    });
}
