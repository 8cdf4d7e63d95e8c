#pragma once
// What the upgrade control of a class card offers, and how rare a class card is.
#include <string>

enum class UpgrdBtnStt : int { ClaimStt = 0, UpgradeStt = 1, PresStt = 2 };
enum class Rarity : int { COMMON = 0, RARE = 1, EPIC = 2, LEGENDARY = 3 };

// "ClaimStt", "UpgradeStt", "PresStt".
std::string UpgrdBtnSttName(UpgrdBtnStt s);
// "COMMON" ... "LEGENDARY".
std::string RarityName(Rarity r);
