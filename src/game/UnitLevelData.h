#pragma once
// One hero class's upgrade record; "unitUpgrade" holds a list of these, members in Visit order.
#include <string>

struct UnitLevelData {
    std::string name;
    int presLv = 0; // 0: the class is still locked
    int level = 0;  // within the current prestige level
    int videoClaim = 0;

    bool CheckUnlockedUnit() const { return presLv > 0; }

    template <class V> void Visit(V& v) {
        v("name", name);
        v("presLv", presLv);
        v("level", level);
        v("videoClaim", videoClaim);
    }
};
