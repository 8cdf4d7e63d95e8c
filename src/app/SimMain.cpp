// brawlmore-sim: the game headless, for tests, scripted play-throughs and authoring.
#include <cstdio>

int main() {
    std::puts("brawlmore-sim: the headless runner");
    return 0;
}
