/*
 * Refreshes the cards through the upgrade manager on enable, doing nothing without one.
 */
#include "progression/PanelUpgrade.h"

#include "progression/UpgradeManager.h"

void PanelUpgrade::OnEnable() {
    if (UpgradeManager* m = UpgradeManager::Instance()) m->RefreshAll();
}
