#pragma once
// Small list utilities shared by the game. Lists are std::vector; scene-object lists may hold raw
// pointers or Refs (empty ones are skipped).
#include <algorithm>
#include <cstddef>
#include <vector>

class ListHelper {
public:
    template <class T, class Range> static void AddMany(std::vector<T>& list, const Range& elements) {
        for (const auto& e : elements)
            list.push_back(e);
    }

    // Appends targetList to copyList: a working copy of a configured list that can be consumed.
    template <class T> static void CopyList(std::vector<T>& copyList, const std::vector<T>& targetList) {
        if (&copyList == &targetList) {
            std::vector<T> snapshot = targetList;
            copyList.insert(copyList.end(), snapshot.begin(), snapshot.end());
            return;
        }
        copyList.insert(copyList.end(), targetList.begin(), targetList.end());
    }

    template <class T> static bool CheckEmpty(const std::vector<T>& list) { return list.empty(); }

    template <class T, class U> static int GetObjectIndex(const std::vector<T>& list, const U& unit) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == unit) return static_cast<int>(i);
        }
        return -1;
    }

    // Switches off the first `amount` objects (fewer when the list is shorter).
    template <class T> static void DisableGOInList(const std::vector<T>& list, int amount) {
        size_t n = amount <= 0 ? 0 : std::min(list.size(), static_cast<size_t>(amount));
        for (size_t i = 0; i < n; ++i) {
            if (list[i]) list[i]->SetActive(false);
        }
    }
};
