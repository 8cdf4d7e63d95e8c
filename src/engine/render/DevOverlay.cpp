#include "engine/render/DevOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <numeric>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Screen.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

const char* ShapeName(MeshShape s) {
    switch (s) {
    case MeshShape::Box:
        return "Box";
    case MeshShape::Sphere:
        return "Sphere";
    case MeshShape::Capsule:
        return "Capsule";
    case MeshShape::Plane:
        return "Plane";
    case MeshShape::Cylinder:
        return "Cylinder";
    case MeshShape::UnitBody:
        return "UnitBody";
    case MeshShape::Die:
        return "Die";
    case MeshShape::Cone:
        return "Cone";
    }
    return "?";
}

SceneObject* FindById(Scene& scene, uint64_t id) {
    if (!id) return nullptr;
    for (auto& o : scene.Objects())
        if (o->InstanceId() == id && o->IsAlive()) return o.get();
    return nullptr;
}

void ComponentFields(Component& c) {
    if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
        ImGui::Text("shape %s", ShapeName(r->shape));
        ImGui::DragFloat3("size", &r->size.x, 0.01f);
        ImGui::DragFloat3("offset", &r->offset.x, 0.01f);
        ImGui::ColorEdit4("colour", &r->color.x);
        for (const std::string& m : r->materials)
            ImGui::BulletText("material %s", m.c_str());
    } else if (auto* a = dynamic_cast<Animator*>(&c)) {
        ImGui::Text("controller %s", a->Controller() ? a->Controller()->Name().c_str() : "(none)");
        ImGui::Text("state %s  t %.2f  loops %d", a->CurrentStateName().c_str(), a->NormalizedTime(),
                    a->Loops());
        ImGui::DragFloat("speed", &a->speed, 0.01f, 0.0f, 10.0f);
    } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
        ImGui::DragFloat("field of view", &cam->fieldOfView, 0.1f, 1.0f, 170.0f);
        ImGui::Text("clip %.2f .. %.1f  main %s", cam->nearClip, cam->farClip, cam->isMain ? "yes" : "no");
    } else if (auto* t = dynamic_cast<Text*>(&c)) {
        ImGui::TextWrapped("\"%s\"", t->text.c_str());
        ImGui::DragFloat("font size", &t->fontSize, 0.5f, 1.0f, 400.0f);
        ImGui::ColorEdit4("colour", &t->color.x);
    } else if (auto* i = dynamic_cast<Image*>(&c)) {
        ImGui::Text("sprite \"%s\"", i->sprite.c_str());
        float fill = i->FillAmount();
        if (ImGui::SliderFloat("fill", &fill, 0.0f, 1.0f)) i->SetFillAmount(fill);
        ImGui::ColorEdit4("colour", &i->color.x);
        ImGui::Checkbox("pointer hit", &i->raycastTarget);
    } else if (auto* b = dynamic_cast<Button*>(&c)) {
        ImGui::Checkbox("interactable", &b->interactable);
        ImGui::Text("%zu click actions", b->onClick.size());
    } else if (auto* g = dynamic_cast<Group*>(&c)) {
        ImGui::SliderFloat("opacity", &g->opacity, 0.0f, 1.0f);
        ImGui::Checkbox("interactable", &g->interactable);
        ImGui::Checkbox("blocks pointer", &g->blocksPointer);
    } else if (auto* rt = dynamic_cast<RectTransform*>(&c)) {
        ImGui::DragFloat2("anchor min", &rt->anchorMin.x, 0.01f);
        ImGui::DragFloat2("anchor max", &rt->anchorMax.x, 0.01f);
        ImGui::DragFloat2("pivot", &rt->pivot.x, 0.01f);
        ImGui::DragFloat2("size delta", &rt->sizeDelta.x, 1.0f);
    } else if (auto* cv = dynamic_cast<Canvas*>(&c)) {
        ImGui::Text("%s canvas %.0f x %.0f, order %d", cv->mode == CanvasMode::Screen ? "screen" : "world",
                    cv->size.x, cv->size.y, cv->sortOrder);
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(&c)) {
        ImGui::Text("%zu particles, %s", ps->ParticleCount(), ps->IsPlaying() ? "playing" : "stopped");
        ImGui::DragFloat("emission", &ps->emissionRate, 0.1f, 0.0f, 1000.0f);
    }
}

} // namespace

// Only what goes wrong from now on: earlier runs in the same process are not this window's business.
DevOverlay::DevOverlay() {
    Log::ProblemsSince(problemCursor_);
}

void DevOverlay::DrawProblems(double realNow) {
    constexpr double kShownSeconds = 12.0;
    for (std::string& text : Log::ProblemsSince(problemCursor_))
        problems_.emplace_back(std::move(text), realNow + kShownSeconds);
    std::erase_if(problems_, [&](const auto& p) { return p.second <= realNow; });
    if (problems_.empty()) return;
    // Drawn straight onto the foreground (a window would only appear on its second frame).
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const float pad = 8.0f, wrap = vp->Size.x - 4 * pad;
    float height = 0;
    for (const auto& p : problems_)
        height += ImGui::CalcTextSize(p.first.c_str(), nullptr, false, wrap).y + 4;
    ImVec2 min(vp->Pos.x + pad, vp->Pos.y + vp->Size.y - pad - height - 2 * pad);
    ImVec2 max(vp->Pos.x + vp->Size.x - pad, vp->Pos.y + vp->Size.y - pad);
    dl->AddRectFilled(min, max, IM_COL32(20, 20, 24, 220), 6.0f);
    float y = min.y + pad;
    for (const auto& p : problems_) {
        dl->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(min.x + pad, y),
                    IM_COL32(255, 216, 115, 255), p.first.c_str(), nullptr, wrap);
        y += ImGui::CalcTextSize(p.first.c_str(), nullptr, false, wrap).y + 4;
    }
}

void DevOverlay::RecordFrame(double frameSeconds, double renderSeconds) {
    frames_[next_] = static_cast<float>(frameSeconds * 1000.0);
    renders_[next_] = static_cast<float>(renderSeconds * 1000.0);
    next_ = (next_ + 1) % frames_.size();
    count_ = std::min(count_ + 1, frames_.size());
}

void DevOverlay::Draw(Engine& engine) {
    if (panel && panelVisible) panel(engine);
    if (!visible) return;
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360, 520), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.88f);
    if (!ImGui::Begin("Developer (F1)", &visible)) {
        ImGui::End();
        return;
    }
    float avg = std::accumulate(frames_.begin(), frames_.end(), 0.0f) / static_cast<float>(frames_.size());
    float avgRender =
        std::accumulate(renders_.begin(), renders_.end(), 0.0f) / static_cast<float>(renders_.size());
    float worst = *std::max_element(frames_.begin(), frames_.end());
    ImGui::Text("frame %.2f ms (%.0f fps), worst %.1f ms; drawing %.2f ms", avg,
                avg > 0 ? 1000.0f / avg : 0.0f, worst, avgRender);
    if (!info.empty()) ImGui::TextWrapped("%s", info.c_str());
    ImGui::PlotLines("##frames", frames_.data(), static_cast<int>(frames_.size()), static_cast<int>(next_),
                     nullptr, 0.0f, 40.0f, ImVec2(-1, 40));
    auto& t = engine.TimeData();
    Resolution screen = Screen::Size();
    ImGui::Text("scene %s  frame %llu  game %.2f s  scale %.2f", engine.ActiveSceneName().c_str(),
                static_cast<unsigned long long>(t.frameCount), t.gameTime, t.timeScale);
    ImGui::Text("screen %d x %d", screen.width, screen.height);

    if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) {
        ImGui::BeginChild("tree", ImVec2(0, 200), true);
        for (SceneObject* root : engine.GetScene().Roots())
            DrawTree(*root);
        ImGui::EndChild();
    }
    if (ImGui::CollapsingHeader("Selected", ImGuiTreeNodeFlags_DefaultOpen)) DrawSelection(engine);
    if (ImGui::CollapsingHeader("Store")) DrawStore(engine);
    ImGui::End();
}

void DevOverlay::DrawTree(SceneObject& obj) {
    ImGui::PushID(static_cast<int>(obj.InstanceId()));
    bool active = obj.ActiveSelf();
    if (ImGui::Checkbox("##active", &active)) {
        // Hooks run at the start of the next frame, not in the middle of drawing this one.
        Ref<SceneObject> ref(&obj);
        obj.GetScene()->GetEngine().MainThread().Post([ref, active] {
            if (SceneObject* o = ref.Get()) o->SetActive(active);
        });
    }
    ImGui::SameLine();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (obj.Children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (obj.InstanceId() == selected_) flags |= ImGuiTreeNodeFlags_Selected;
    if (!obj.ActiveInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
    bool open = ImGui::TreeNodeEx("node", flags, "%s", obj.Name().c_str());
    if (!obj.ActiveInHierarchy()) ImGui::PopStyleColor();
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = obj.InstanceId();
    if (open) {
        // The children may change while the overlay runs: walk a copy.
        std::vector<SceneObject*> children = obj.Children();
        for (SceneObject* c : children)
            DrawTree(*c);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DevOverlay::DrawSelection(Engine& engine) {
    SceneObject* obj = FindById(engine.GetScene(), selected_);
    if (!obj) {
        ImGui::TextDisabled("click an object in the tree");
        return;
    }
    ImGui::Text("%s  (id %llu, tag %s, layer %d)", obj->Name().c_str(),
                static_cast<unsigned long long>(obj->InstanceId()), obj->Tag().c_str(), obj->Layer());
    Transform& t = obj->transform();
    Vec3 p = t.LocalPosition(), e = t.LocalEulerAngles(), s = t.LocalScale();
    if (ImGui::DragFloat3("position", &p.x, 0.01f)) t.SetLocalPosition(p);
    if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) t.SetLocalEulerAngles(e);
    if (ImGui::DragFloat3("scale", &s.x, 0.01f)) t.SetLocalScale(s);
    for (const auto& c : obj->Components()) {
        ImGui::PushID(c.get());
        std::string label = std::string(c->TypeName());
        bool enabled = c->Enabled();
        if (ImGui::Checkbox("##enabled", &enabled)) {
            Ref<Component> ref(c.get());
            engine.MainThread().Post([ref, enabled] {
                if (Component* comp = ref.Get()) comp->SetEnabled(enabled);
            });
        }
        ImGui::SameLine();
        if (ImGui::TreeNodeEx("component", ImGuiTreeNodeFlags_DefaultOpen, "%s", label.c_str())) {
            ComponentFields(*c);
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
}

void DevOverlay::DrawStore(Engine& engine) {
    KeyValueStore& store = engine.Store();
    std::vector<std::string> keys = store.Keys();
    ImGui::Text("%zu keys%s", keys.size(), store.IsPersistent() ? "" : " (memory only)");
    if (ImGui::BeginTable("store", 2,
                          ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders | ImGuiTableFlags_ScrollY,
                          ImVec2(0, 180))) {
        for (const std::string& k : keys) {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            ImGui::TextUnformatted(k.c_str());
            ImGui::TableSetColumnIndex(1);
            switch (store.TypeOf(k)) {
            case StoreType::Int:
                ImGui::Text("%d", store.GetInt(k));
                break;
            case StoreType::Float:
                ImGui::Text("%g", static_cast<double>(store.GetFloat(k)));
                break;
            case StoreType::Text:
                ImGui::TextUnformatted(store.GetText(k).c_str());
                break;
            default:
                ImGui::TextDisabled("-");
                break;
            }
        }
        ImGui::EndTable();
    }
}

} // namespace engine
