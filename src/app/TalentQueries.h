#pragma once
// The talent board's queries for brawlmore-sim scripts.
class ScriptRunner;

// `talent.T.level`, `talent.T.value` (T a TreeType name or index), `talent.cost`, `talent.level`,
// `talent.active`, `talent.rolling`, `talent.picked`.
void AddTalentQueries(ScriptRunner& runner);
