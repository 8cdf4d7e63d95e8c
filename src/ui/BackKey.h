#pragma once
// The stack of open popups and the device back key (Escape on desktop): closes the top popup from
// level 4 on; in the first levels it dismisses the in-battle offers and pauses or resumes the battle.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class BackKey : public Singleton<BackKey> {
public:
    static constexpr int kLevelClosesPopups = 4;

    // Newest last; the same popup may be on it more than once.
    std::vector<engine::Ref<engine::SceneObject>> go_Popups;
    // Off while a tutorial panel shows or the talent selection animates: the key does nothing.
    static inline bool m_CanBack = true;

    // Null popups are ignored.
    void AddPopup(engine::SceneObject* popup);
    // Takes the first occurrence off; an emptied stack restores the main screen. Not on it: nothing.
    void RemovePopup(engine::SceneObject* popup);
    // The key's own removal: hides the top popup, then removes it as above.
    void RemovePopup();
    // The scene's BackKey when there is one; never creates it.
    static BackKey* Existing();
    // Safe without a BackKey in the scene (nothing to add to or remove from).
    static void Add(engine::SceneObject* popup);
    static void Remove(engine::SceneObject* popup);

    bool Contains(const engine::SceneObject* popup) const;
    // The stack's popups by name, newest last (dead entries skipped).
    std::vector<std::string> PopupNames() const;

    // The key's action for this frame.
    void HandleBackKey();

    void OnCreate() override;
    void OnUpdate() override;
};
