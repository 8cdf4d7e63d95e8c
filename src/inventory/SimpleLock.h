#pragma once
// One level lock: inventory slot `index` stays locked until the player reaches map level `level`.
struct SimpleLock {
    int level = 0;
    int index = 0;
    // Whether the slot is still locked in this run; not part of the configuration file.
    bool isLock = false;

    template <class V> void Visit(V& v) {
        v("level", level);
        v("index", index);
    }
};
