// The list and distance helpers.
#include <gtest/gtest.h>

#include <vector>

#include "core/ListHelper.h"
#include "core/VectorHelper.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"

namespace {

TEST(ListHelper, AddCopyFindAndEmpty) {
    std::vector<int> list{1};
    // The list already holds 1, which shows that the new elements go behind it, in order and with
    // the repeated 4 kept.
    ListHelper::AddMany(list, std::vector<int>{4, 2, 4});
    EXPECT_EQ(list, (std::vector<int>{1, 4, 2, 4}));
    EXPECT_EQ(ListHelper::GetObjectIndex(list, 4), 1) << "the first equal element";
    EXPECT_EQ(ListHelper::GetObjectIndex(list, 9), -1);

    std::vector<int> work;
    EXPECT_TRUE(ListHelper::CheckEmpty(work));
    // Copying the four elements twice into an empty list gives eight.
    ListHelper::CopyList(work, list);
    ListHelper::CopyList(work, list);
    EXPECT_EQ(work.size(), 8u) << "copying appends, it does not replace";
    work.erase(work.begin());
    EXPECT_EQ(list.size(), 4u) << "consuming the copy leaves the configured list alone";
    // Source and target are the same vector. Appending may reallocate the storage being read and
    // moves its end, so the copy must be bounded by the original four elements; the result is
    // exactly eight.
    ListHelper::CopyList(list, list);
    EXPECT_EQ(list, (std::vector<int>{1, 4, 2, 4, 1, 4, 2, 4}));
    EXPECT_FALSE(ListHelper::CheckEmpty(list));
}

TEST(ListHelper, DisableGOInListSwitchesOffTheFirstObjects) {
    engine::Harness h;
    h.Launch();
    std::vector<engine::SceneObject*> objects;
    for (int i = 0; i < 4; ++i)
        objects.push_back(h.GetScene().CreateObject("o" + std::to_string(i)));
    ListHelper::DisableGOInList(objects, 2);
    EXPECT_FALSE(objects[0]->ActiveSelf());
    EXPECT_FALSE(objects[1]->ActiveSelf());
    EXPECT_TRUE(objects[2]->ActiveSelf());

    // Made while all four objects are alive, so the entry at index 2 refers to an object that is
    // destroyed afterwards.
    std::vector<engine::Ref<engine::SceneObject>> refs(objects.begin(), objects.end());
    objects[2]->Destroy();
    ListHelper::DisableGOInList(refs, 10); // more than the list holds, one destroyed: no crash
    // Index 3 lies behind the destroyed entry, so this shows that the loop skipped that entry
    // instead of stopping there.
    EXPECT_FALSE(refs[3]->ActiveSelf());
    ListHelper::DisableGOInList(refs, -1);
    h.Quit();
}

TEST(VectorHelper, DistancesIn2DAnd3D) {
    EXPECT_FLOAT_EQ(VectorHelper::CalDistance(glm::vec2(0, 0), glm::vec2(3, 4)), 5.0f);
    // The differences are 2, 3 and 6, and 4 + 9 + 36 is 49, whose root is 7.
    EXPECT_FLOAT_EQ(VectorHelper::CalDistance(glm::vec3(1, 2, 3), glm::vec3(3, 5, 9)), 7.0f);
    EXPECT_FLOAT_EQ(VectorHelper::CalDistance(glm::vec3(1, 1, 1), glm::vec3(1, 1, 1)), 0.0f);
    VectorHelper helper;
    // Differences of 12 in height and 5 in depth give 13; ignoring height would give 5.
    EXPECT_FLOAT_EQ(helper.CalDistance2(glm::vec3(0, 0, 0), glm::vec3(0, 12, 5)), 13.0f)
        << "height counts in 3D";
    EXPECT_FLOAT_EQ(helper.CalDistance2(glm::vec2(-1, -1), glm::vec2(2, 3)), 5.0f);
}

} // namespace
