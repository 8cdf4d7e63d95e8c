#pragma once
class ScriptRunner;

// `give ID LEVEL`; the queries slot.I, inventory.size, inventory.lock, inventory.claim and notice; the
// dump section "inventory".
void AddInventoryCommands(ScriptRunner& runner);
