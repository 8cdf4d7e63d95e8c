#pragma once
// The services in scripts: `ads available|unavailable|fail` (what the house adverts answer from now
// on), the queries ads.interstitials (shown), ads.rewarded (videos paid), ads.showing ("none",
// "interstitial" or "rewarded"), ads.remaining (seconds left of the panel's countdown) and notifications
// (the scheduled list, earliest first, "CD_FREEGEM@14400,..." with the seconds still to wait); and the
// subcommand `brawlmore-sim analytics [--data-dir DIR] [--json]`.
#include <CLI/CLI.hpp>

class ScriptRunner;

void AddServiceCommands(ScriptRunner& runner);
void AddAnalyticsCommand(CLI::App& app);
