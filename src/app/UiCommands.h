#pragma once
class ScriptRunner;

// The queries popups (the back-key stack, newest last, by name) and hud.FIELD; the dump section "ui".
void AddUiCommands(ScriptRunner& runner);
