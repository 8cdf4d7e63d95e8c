#pragma once
// The battle effects' queries for brawlmore-sim scripts.
class ScriptRunner;

// `vfx.active` (pooled effects showing: hits, melee, explosions and coins), `vfx.hit`, `vfx.melee`,
// `vfx.explode`, `vfx.coin` (showing copies of each kind), `vfx.claim` (UI coins flying to the gold
// counter), `vfx.manaBoost` and `vfx.upgrade` (1 while shown). Null without a game scene.
void AddVfxQueries(ScriptRunner& runner);
