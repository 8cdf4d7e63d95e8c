/*
 * Finds which UI triggers overlap in each physics step and tells their receivers what changed. A
 * step collects the rectangles of the active triggers, builds the set of overlapping pairs, and
 * compares it with the set kept from the previous step. Callbacks run last, after the new set is
 * stored, because they may disable or destroy triggers.
 */
#include "engine/ui/UiTriggerSystem.h"

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void UiTriggerSystem::Add(UiTrigger& t) {
    triggers_[t.InstanceId()] = Ref<UiTrigger>(t);
}

void UiTriggerSystem::Remove(UiTrigger& t) {
    uint64_t id = t.InstanceId();
    triggers_.erase(id);
    // Forgetting the pairs means that a trigger enabled again while still overlapping gets a new
    // enter.
    std::erase_if(contacts_, [id](const Pair& p) { return p.first == id || p.second == id; });
}

bool UiTriggerSystem::Touching(const UiTrigger& a, const UiTrigger& b) const {
    return contacts_.count(Key(a.InstanceId(), b.InstanceId())) > 0;
}

UiTrigger* UiTriggerSystem::Live(uint64_t id) const {
    auto it = triggers_.find(id);
    if (it == triggers_.end()) return nullptr;
    UiTrigger* t = it->second.Get();
    return t && t->IsActiveAndEnabled() ? t : nullptr;
}

void UiTriggerSystem::Tell(UiTrigger& receiver, UiTrigger& other, bool enter) {
    // Callbacks may add or remove components, so the loop runs over a copied list of references
    // and checks each one again before its call.
    std::vector<Ref<Component>> comps;
    for (auto& c : receiver.Owner().Components())
        comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<UiTriggerReceiver*>(c)) {
            if (enter) {
                r->OnUiTriggerEnter(other);
            } else {
                r->OnUiTriggerExit(other);
            }
        }
    }
}

void UiTriggerSystem::OnPhysicsStep(double) {
    // Must come first: the loop below dereferences each reference without a null test.
    std::erase_if(triggers_, [](const auto& kv) { return kv.second.Get() == nullptr; });

    struct Shape {
        uint64_t id;
        const Canvas* canvas;
        UiRect rect;
    };
    std::vector<Shape> shapes;
    for (const auto& [id, ref] : triggers_) {
        const UiTrigger* t = ref.Get();
        if (!t->IsActiveAndEnabled()) continue;
        if (std::optional<UiNode> n = UiLayout::Node(t->Owner()))
            shapes.push_back({id, n->canvas, n->CanvasRect()});
    }
    std::set<Pair> now;
    for (size_t i = 0; i < shapes.size(); ++i) {
        for (size_t j = i + 1; j < shapes.size(); ++j) {
            // Rectangles are in the units of their own canvas, so they can be compared only within
            // one canvas.
            if (shapes[i].canvas == shapes[j].canvas && shapes[i].rect.Overlaps(shapes[j].rect)) {
                now.insert(Key(shapes[i].id, shapes[j].id));
            }
        }
    }

    // Both sets are ordered by pair, so one merge gives every change in pair order.
    std::vector<std::pair<Pair, bool>> changes;
    // With contacts (1,2), (1,3) and now (1,3), (2,4), the merge gives exit (1,2), nothing for
    // (1,3), then enter (2,4).
    auto a = now.begin();
    auto b = contacts_.begin();
    while (a != now.end() || b != contacts_.end()) {
        if (b == contacts_.end() || (a != now.end() && *a < *b)) {
            changes.push_back({*a++, true});
        } else if (a == now.end() || *b < *a) {
            changes.push_back({*b++, false});
        } else {
            ++a;
            ++b;
        }
    }
    // Stored before the callbacks, so Touching already answers for this step and a Remove made by
    // a callback edits the new set.
    contacts_ = std::move(now);

    for (const auto& [pair, enter] : changes) {
        // A pair one of whose triggers an earlier callback dropped is gone; a pair that starts is told
        // to both sides, each only while it is still active.
        UiTrigger* first = Live(pair.first);
        UiTrigger* second = Live(pair.second);
        if (!first || !second) continue;
        Ref<UiTrigger> firstRef(first), secondRef(second);
        Tell(*first, *second, enter);
        // The second side must still be active, but the first only has to exist: the second is
        // told even if the first was just disabled.
        if (Live(pair.second) && firstRef.Get()) Tell(*secondRef.Get(), *firstRef.Get(), enter);
    }
}

} // namespace engine
