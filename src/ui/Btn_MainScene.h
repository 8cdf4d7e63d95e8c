#pragma once
// The main screen's press-and-release buttons. A press clears the one shared flag and the first
// release that finds it clear acts and sets it, so two fingers on buttons act once.
#include "engine/ui/PointerHandler.h"

class Btn_MainScene : public engine::PointerHandler {
public:
    static inline bool m_Clicked = false;

    void OnCreate() override;
    void OnPointerDown(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override;
    unsigned HandledEvents() const override { return engine::kPointerDown | engine::kPointerUp; }

protected:
    virtual void Action() {}
};

class Btn_Fight : public Btn_MainScene {
protected:
    void Action() override;
};
class Btn_InventPopup : public Btn_MainScene {
protected:
    void Action() override;
};
class Btn_LootBox : public Btn_MainScene {
protected:
    void Action() override;
};
class Btn_Shop : public Btn_MainScene {
protected:
    void Action() override;
};
class Btn_SpinMain : public Btn_MainScene {
protected:
    void Action() override;
};
class Btn_UpgradePopup : public Btn_MainScene {
protected:
    void Action() override;
};

// The pause control's press stops a weapon drag in progress; its click opens the pause popup.
class Btn_Pause : public engine::PointerHandler {
public:
    void OnPointerDown(engine::PointerEvent& e) override;
    unsigned HandledEvents() const override { return engine::kPointerDown; }
};
