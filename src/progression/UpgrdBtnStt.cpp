/*
 * Maps both enums to their enumerator names, with a fixed fallback for values outside them.
 */
#include "progression/UpgrdBtnStt.h"

std::string UpgrdBtnSttName(UpgrdBtnStt s) {
    switch (s) {
    case UpgrdBtnStt::ClaimStt:
        return "ClaimStt";
    case UpgrdBtnStt::UpgradeStt:
        return "UpgradeStt";
    case UpgrdBtnStt::PresStt:
        return "PresStt";
    }
    // Reached only by a value cast from outside the enum, since every enumerator returns above.
    return "UpgradeStt";
}

std::string RarityName(Rarity r) {
    switch (r) {
    case Rarity::COMMON:
        return "COMMON";
    case Rarity::RARE:
        return "RARE";
    case Rarity::EPIC:
        return "EPIC";
    case Rarity::LEGENDARY:
        return "LEGENDARY";
    }
    return "COMMON";
}
