#pragma once
// A launched engine with one screen canvas, and small builders for elements placed in canvas units.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using Trace = std::vector<std::string>;

// Writes "<object>.<event>" for every pointer event it takes.
class Recorder : public engine::PointerHandler {
public:
    Recorder() = default;
    explicit Recorder(Trace* t) : trace(t) {}
    Trace* trace = nullptr;
    unsigned kinds = engine::kPointerAll;

    void OnPointerDown(engine::PointerEvent&) override { Log("down"); }
    void OnPointerUp(engine::PointerEvent&) override { Log("up"); }
    void OnPointerClick(engine::PointerEvent&) override { Log("click"); }
    void OnDrop(engine::PointerEvent&) override { Log("drop"); }
    unsigned HandledEvents() const override { return kinds; }

private:
    void Log(const char* what) {
        if (trace) trace->push_back(Name() + "." + what);
    }
};

class UiTest : public ::testing::Test {
protected:
    engine::EngineConfig Config(int w, int h) {
        engine::EngineConfig c;
        c.screenWidth = w;
        c.screenHeight = h;
        return c;
    }
    void Start(int w = 540, int h = 960) {
        engine::Screen::Reset();
        harness = std::make_unique<engine::Harness>(Config(w, h));
        harness->Launch();
        root = Scene().CreateObject("canvas");
        canvas = root->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        harness.reset();
        engine::Screen::Reset();
    }

    engine::Scene& Scene() { return harness->GetScene(); }
    engine::Input& Input() { return harness->GetEngine().System<engine::Input>(); }

    // An image element centred at `center` (canvas units, relative to the parent's centre).
    engine::SceneObject* Box(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                             engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = Scene().CreateObject(name, parent ? parent : root);
        o->AddComponent<engine::RectTransform>()->Place(center, size);
        o->AddComponent<engine::Image>();
        return o;
    }
    // Screen pixels of a canvas point (canvas origin bottom-left).
    engine::Vec2 Px(engine::Vec2 canvasPoint) { return canvas->CanvasToScreen(canvasPoint); }
    // Screen pixels of a point given relative to the canvas centre, as Box places things.
    engine::Vec2 At(engine::Vec2 fromCenter) { return Px(engine::Vec2(540, 960) + fromCenter); }

    std::unique_ptr<engine::Harness> harness;
    engine::SceneObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
};

} // namespace uitest
