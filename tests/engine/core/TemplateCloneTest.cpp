// Cloning a template re-points internal references at the clone's own parts and keeps outside ones.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Builds templates, clones them into a scene and checks where the clone's references lead, whether
// values are shared, and where the clone is placed. Holder has one field for each way of referring
// to another object: single and listed handles, a handle to something outside the template, and a
// raw pointer. Handles are remapped during cloning, while the raw pointer relies on the OnCloned
// hook.
class Part : public Component {
public:
    int value = 0;
};

class Holder : public Component {
public:
    Ref<SceneObject> healthBar;
    Ref<Part> part;
    std::vector<Ref<SceneObject>> models;
    Ref<SceneObject> outside;
    Part* raw = nullptr;
    bool sawOwnBarAtCreate = false;

    // True only if the handle already leads to a child of this very object; a handle still aimed
    // at the template's bar would have a different parent.
    void OnCreate() override { sawOwnBarAtCreate = healthBar && healthBar->Parent() == &Owner(); }
    // Looks up the clone's counterpart of the pointer copied from the template; without this call
    // raw would still point into the template.
    void OnCloned(const CloneMap& map) override { raw = map.Remap(raw); }
};

class TemplateClone : public ::testing::Test {
protected:
    void SetUp() override { h.Launch(); }
    // Templates are held statically, outside the harness, so they would outlive the test along
    // with builders that capture its locals.
    void TearDown() override { Templates::ClearAll(); }
    Harness h;
};

TEST_F(TemplateClone, InternalReferencesPointAtTheCloneOutsideOnesAreKept) {
    SceneObject* outside = h.GetScene().CreateObject("manager");
    SceneObject* tpl = Templates::Create("Unit");
    SceneObject* bar = tpl->CreateChild("HealthBar");
    SceneObject* m0 = tpl->CreateChild("Model0");
    SceneObject* m1 = tpl->CreateChild("Model1");
    Part* part = m1->AddComponent<Part>();
    part->value = 7;
    Holder* holder = tpl->AddComponent<Holder>();
    holder->healthBar = bar;
    holder->part = part;
    holder->models = {m0, m1};
    holder->outside = outside;
    holder->raw = part;

    SceneObject* clone = h.GetScene().Instantiate(*tpl);
    auto* ch = clone->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_NE(ch, holder);
    EXPECT_EQ(ch->healthBar.Get(), clone->FindChild("HealthBar"));
    // The part sits on a child, not on the cloned root, so remapping has to cover the whole
    // hierarchy.
    EXPECT_EQ(ch->part.Get(), clone->FindChild("Model1")->GetComponent<Part>());
    EXPECT_EQ(ch->part->value, 7);
    ASSERT_EQ(ch->models.size(), 2u);
    EXPECT_EQ(ch->models[0].Get(), clone->FindChild("Model0"));
    EXPECT_EQ(ch->models[1].Get(), clone->FindChild("Model1"));
    EXPECT_EQ(ch->outside.Get(), outside) << "references outside the template are kept";
    EXPECT_EQ(ch->raw, ch->part.Get()) << "raw pointers are fixed in OnCloned";
    EXPECT_TRUE(ch->sawOwnBarAtCreate) << "references are remapped before the clone's creation hook";
    EXPECT_EQ(holder->healthBar.Get(), bar) << "the template is untouched";
    EXPECT_TRUE(tpl->IsTemplate());
    EXPECT_FALSE(clone->IsTemplate());
}

TEST_F(TemplateClone, TemplatesByPathAreBuiltOnceAndClonesAreIndependent) {
    int builds = 0;
    // Registering only stores the builder. The first Load runs it and later ones reuse the result,
    // so two loads leave builds at 1.
    Templates::Register("Map/Map3", [&](SceneObject& root) {
        ++builds;
        root.AddComponent<Part>()->value = 3;
    });
    SceneObject* a = h.GetScene().Instantiate(*Templates::Load("Map/Map3"));
    SceneObject* b = h.GetScene().Instantiate(*Templates::Load("Map/Map3"));
    EXPECT_EQ(builds, 1);
    // The name comes from the last segment of the path.
    EXPECT_EQ(a->Name(), "Map3");
    // Changing one clone to 9 must leave the other at the 3 set by the builder.
    a->GetComponent<Part>()->value = 9;
    EXPECT_EQ(b->GetComponent<Part>()->value, 3);
    // An unregistered path yields null, so a caller has to check before dereferencing the result.
    EXPECT_EQ(Templates::Load("Map/Nope"), nullptr);

    // Checked before and after a frame: the handle empties as soon as Destroy returns and stays
    // empty.
    Ref<Part> ref = a->GetComponent<Part>();
    a->Destroy();
    EXPECT_FALSE(ref) << "a destroyed component reads as empty";
    h.StepFrame();
    EXPECT_FALSE(ref);
}

TEST_F(TemplateClone, AppendedUnderAParentAsTheLastChild) {
    SceneObject* row = Templates::Create("Row");
    SceneObject* grid = h.GetScene().CreateObject("grid");
    // Takes index 0, so an appended clone must report 1.
    h.GetScene().CreateObject("first", grid);
    SceneObject* clone = h.GetScene().Instantiate(*row, grid);
    EXPECT_EQ(clone->Parent(), grid);
    EXPECT_EQ(clone->SiblingIndex(), 1);
}

} // namespace
